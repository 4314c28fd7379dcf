#pragma once
// The phone gestures a mouse cannot make: the left button is finger 0, Left Ctrl held at
// the press adds a second finger mirrored about the press point, and the wheel makes a
// short two-finger pinch around the pointer.
#include "platform/math/vec.h"

namespace tw {

class Input;
enum class Key;

/// Lifetime: owned by Input; turns raw mouse and key events into queued finger events.
class DesktopGestures {
 public:
  /// Half the finger spread a wheel pinch starts from, in screen pixels.
  static constexpr float kPinchStartHalf = 120;
  /// Spread factor per wheel notch, and the frames a notch takes to play out.
  static constexpr float kPinchPerNotch = 1.25f;
  static constexpr int kPinchFrames = 6;

  explicit DesktopGestures(Input& input) : input_(input) {}
  void MouseButton(int button, bool down, Vec2 pos);
  void MouseMove(Vec2 pos);
  void KeyEvent(Key key, bool down);
  void Wheel(float notches);
  /// One frame of a running wheel pinch.
  void Pump();
  /// Focus loss: the input cancels every finger, so forget them here too.
  void Reset();

 private:
  Input& input_;
  Vec2 pointer_;
  bool ctrl_ = false;
  int leftId_ = -1;    // finger of the held left button
  int mirrorId_ = -1;  // its mirrored partner while Ctrl was held at the press
  Vec2 press_;
  struct Pinch {
    bool active = false, started = false;
    Vec2 centre;
    float half = 0, target = 0;
    int frames = 0;
    int ids[2] = {-1, -1};
  } pinch_;
};

}  // namespace tw
