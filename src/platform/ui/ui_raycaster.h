#pragma once
// Finding the UI element under a screen point.
#include <optional>

#include "platform/math/vec.h"

namespace tw {

class Engine;
class GameObject;

/// The topmost element under the screen point that blocks raycasts: a Graphic with
/// raycastTarget in the canvas drawn last, not hidden by a CanvasGroup that lets rays
/// through. Null when the point is over no UI.
GameObject* UiRaycast(Engine& engine, Vec2 screen);

/// Where a finger must go to press this UI object: the centre of its rect on screen, seen
/// by the camera that draws its canvas. Nothing for an object outside any canvas.
std::optional<Vec2> ScreenCentreOf(const GameObject& object);

}  // namespace tw
