#pragma once
// A canvas over everything the game draws, whatever cameras its scenes have: what the system
// itself shows over an app (a full-screen video, a toast) must never end up under a popup
// that a later camera draws.
#include <string>

namespace tw {

class Canvas;
class Engine;
class GameObject;

/// Every overlay camera draws after this depth; the game's own cameras stay below it.
inline constexpr float kOverlayCameraDepth = 1000;

struct OverlayCanvas {
  /// Holds the camera and the canvas; destroying it removes the overlay.
  GameObject* holder = nullptr;
  /// The overlay's content goes under this canvas's object.
  Canvas* canvas = nullptr;
};

/// Creates `name` under `parent` (null: a root of the active scene) holding a fitted canvas
/// with `sortingOrder` and a camera that draws only that canvas, after every other camera,
/// clearing nothing. The camera is the canvas's sibling: a fitted canvas scales its own
/// object, which would drag a child camera along.
OverlayCanvas CreateOverlayCanvas(Engine& engine, GameObject* parent, std::string name, int sortingOrder);

}  // namespace tw
