/*
 * Turns mouse, Ctrl and wheel input into finger events on the Input's queue, keeping the ids of
 * the fingers it invents until they lift. Button and move calls queue at once, while a wheel turn
 * only sets a target that Pump, called once per frame, plays out. Reset forgets the fingers
 * without queueing a release, because the Input cancels them itself.
 */
#include "platform/input/desktop_gestures.h"

#include <cmath>

#include "platform/input/input.h"

namespace tw {

void DesktopGestures::MouseButton(int button, bool down, Vec2 pos) {
  pointer_ = pos;
  if (button != 0) return;
  using K = Input::Event::Kind;
  if (down) {
    if (leftId_ >= 0) return;
    press_ = pos;
    // The mouse is finger 0 unless a real finger already holds that id.
    leftId_ = input_.FreeFingerId();
    input_.QueueFinger(K::Down, leftId_, pos, Input::Origin::Mouse);
    if (ctrl_) {
      // The first Down must be queued before this call: FreeFingerId skips ids with a queued Down,
      // so the two fingers get different ids.
      mirrorId_ = input_.FreeFingerId();
      input_.QueueFinger(K::Down, mirrorId_, pos, Input::Origin::Synthetic);
    }
    return;
  }
  if (leftId_ < 0) return;
  input_.QueueFinger(K::Up, leftId_, pos, Input::Origin::Mouse);
  // Mirroring goes through the press point: pressed at (100, 200) and released at (130, 180), the
  // partner lifts at (70, 220).
  if (mirrorId_ >= 0) input_.QueueFinger(K::Up, mirrorId_, press_ * 2 - pos, Input::Origin::Synthetic);
  leftId_ = mirrorId_ = -1;
}

void DesktopGestures::MouseMove(Vec2 pos) {
  pointer_ = pos;
  using K = Input::Event::Kind;
  if (leftId_ >= 0) input_.QueueFinger(K::Move, leftId_, pos, Input::Origin::Mouse);
  if (mirrorId_ >= 0) input_.QueueFinger(K::Move, mirrorId_, press_ * 2 - pos, Input::Origin::Synthetic);
}

void DesktopGestures::KeyEvent(Key key, bool down) {
  if (key == Key::LeftControl) ctrl_ = down;
}

void DesktopGestures::Wheel(float notches) {
  if (notches == 0) return;
  const float factor = std::pow(kPinchPerNotch, notches);
  if (!pinch_.active) {
    pinch_ = Pinch{};
    pinch_.active = true;
    pinch_.centre = pointer_;
    pinch_.half = kPinchStartHalf;
    pinch_.target = kPinchStartHalf * factor;
  } else {
    // Turning on during a pinch keeps the same fingers going.
    pinch_.target *= factor;
  }
  pinch_.frames = kPinchFrames;
}

void DesktopGestures::Pump() {
  if (!pinch_.active) return;
  using K = Input::Event::Kind;
  auto place = [&](K kind) {
    const Vec2 off{pinch_.half, 0};
    input_.QueueFinger(kind, pinch_.ids[0], pinch_.centre - off, Input::Origin::Synthetic);
    input_.QueueFinger(kind, pinch_.ids[1], pinch_.centre + off, Input::Origin::Synthetic);
  };
  if (!pinch_.started) {
    pinch_.started = true;
    pinch_.ids[0] = input_.FreeFingerId();
    input_.QueueFinger(K::Down, pinch_.ids[0], pinch_.centre - Vec2{pinch_.half, 0},
                       Input::Origin::Synthetic);
    pinch_.ids[1] = input_.FreeFingerId();
    input_.QueueFinger(K::Down, pinch_.ids[1], pinch_.centre + Vec2{pinch_.half, 0},
                       Input::Origin::Synthetic);
    return;
  }
  if (pinch_.frames > 0) {
    // Dividing what is left by the frames left gives equal steps that end on the target: one notch
    // goes from 120 to 150 in six steps of 5.
    pinch_.half += (pinch_.target - pinch_.half) / static_cast<float>(pinch_.frames);
    --pinch_.frames;
    place(K::Move);
    return;
  }
  place(K::Up);
  pinch_.active = false;
}

void DesktopGestures::Reset() {
  leftId_ = mirrorId_ = -1;
  ctrl_ = false;
  pinch_ = Pinch{};
}

}  // namespace tw
