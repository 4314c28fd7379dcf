#pragma once
// The UI event system: turns each frame's touches into pointer, click and drag events on the
// topmost UI element that blocks raycasts under each finger.
#include <functional>
#include <map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/pointer_event.h"

namespace tw {

class Input;

/// Lifetime: an engine system, owned by the Engine; one per engine, added on first use
/// by Of(), always after the Input system so it reads this frame's touches.
class EventSystem final : public EngineSystem {
 public:
  /// Finds what the finger is over: the topmost element that blocks raycasts, or null.
  using Raycaster = std::function<GameObject*(Engine&, Vec2 screen)>;

  explicit EventSystem(Engine& engine);
  ~EventSystem() override;
  /// The engine's event system, added (with Input before it) on first use.
  static EventSystem& Of(Engine& engine);

  void BeginFrame(Engine& engine) override;

  /// Screen pixels the finger must travel from its press before a drag begins.
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

  /// Replaces the canvas raycast (which stays the default) for special front ends.
  void SetRaycaster(Raycaster raycaster);
  /// The element a finger at this screen point would hit now.
  GameObject* Raycast(Vec2 screen) const;

  /// Whether the finger (or the mouse, for -1) is over a UI element that blocks raycasts.
  bool IsPointerOverGameObject(int fingerId = -1) const;
  /// The state of a finger that is down this frame, or null.
  const PointerEventData* pointer(int fingerId) const;

 private:
  struct Pointer {
    PointerEventData data;
    // The element entered and its ancestors: each got an enter and is owed an exit.
    std::vector<Ref<GameObject>> hovered;
    bool seen = false;
  };
  void Press(Pointer& p);
  void Move(Pointer& p, GameObject* target);
  void Drag(Pointer& p);
  void Release(Pointer& p, bool canceled);

  Engine& engine_;
  Input& input_;
  Raycaster raycaster_;
  float dragThreshold_ = 10.0f;
  std::map<int, Pointer> pointers_;
};

}  // namespace tw
