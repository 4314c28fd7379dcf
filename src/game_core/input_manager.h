#pragma once
// InputManager: hands the first touch of each frame to the level's input handler.
#include "game_core/input_handler.h"
#include "platform/core/component.h"

namespace tw {

/// Lifetime: a component on a world level's template; dies with the level instance.
/// Its handler is required content: the template check refuses a dispatcher without one.
class InputManager : public Component {
 public:
  static constexpr const char* ClassName = "InputManager";
  static constexpr const char* MOUSE_X = "Mouse X";
  static constexpr const char* MOUSE_Y = "Mouse Y";

  void SetHandle(Ref<InputHandler> h) { handle = std::move(h); }
  InputHandler* handler() const { return handle.get(); }

  void Update() override;
  /// The touch path: one call per frame at most, for the first touch only.
  void DeviceHandleInput();
  /// The mouse path, for a desktop build; the touch build never calls it.
  void EditorHandleInput();
  bool HasMouseMoved() const;
  std::string_view TypeName() const override { return ClassName; }

 private:
  Ref<InputHandler> handle;
};

}  // namespace tw
