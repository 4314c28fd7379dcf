#pragma once
// What a drag-and-drop level shows when it is solved: a picture that appears (the night, the
// happy face, the hiding place) and one that goes (the sad face).
namespace tw {

class GameObject;

/// Shows `shown`. With `fadeSeconds` above 0 and a canvas group on it, it fades in from
/// clear over that time; the fade dies with the object. A null object does nothing.
void ShowSolved(GameObject* shown, float fadeSeconds = 0);

/// Hides `hidden`, when there is one.
void HideSolved(GameObject* hidden);

}  // namespace tw
