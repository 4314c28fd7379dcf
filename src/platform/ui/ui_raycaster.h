#pragma once
// Finding the UI element under a screen point.
#include "platform/math/vec.h"

namespace tw {

class Engine;
class GameObject;

/// The topmost element under the screen point that blocks raycasts: a Graphic with
/// raycastTarget in the canvas drawn last, not hidden by a CanvasGroup that lets rays
/// through. Null when the point is over no UI.
GameObject* UiRaycast(Engine& engine, Vec2 screen);

}  // namespace tw
