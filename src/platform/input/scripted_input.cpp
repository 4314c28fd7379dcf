/*
 * Turns gestures into a queue of frames, each a list of finger steps, and plays them back through
 * the Input. Gesture methods only append to the queue, so successive gestures run one after
 * another. Pump takes one frame per call and forwards its steps in order. Registration in the
 * constructor and removal in the destructor bracket the time the Input can call Pump.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>
#include <cmath>

namespace tw {

ScriptedInput::ScriptedInput(Input& input, float frameSeconds)
    : input_(input), frameSeconds_(frameSeconds > 0 ? frameSeconds : 1.0f / 60.0f) {
  input_.AddSource(this);
}

ScriptedInput::~ScriptedInput() { input_.RemoveSource(this); }

// Rounds to the nearest frame but gives at least 1, so a zero duration still yields one move and
// the divisions by n stay valid. At 1/60 s per frame, 0.5 s gives 30.
int ScriptedInput::FramesFor(float seconds) const {
  return std::max(1, static_cast<int>(std::lround(seconds / frameSeconds_)));
}

void ScriptedInput::Frame(std::vector<Step> steps) { frames_.push_back(std::move(steps)); }

void ScriptedInput::Idle(int frames) {
  for (int i = 0; i < frames; ++i) frames_.emplace_back();
}

void ScriptedInput::Tap(Vec2 at, int finger) {
  Down(finger, at);
  Up(finger, at);
}

void ScriptedInput::Drag(Vec2 from, Vec2 to, float seconds, int finger) {
  const int n = FramesFor(seconds);
  Down(finger, from);
  // The last step uses `to` itself, since Lerp at 1 can miss it by a rounding error.
  for (int i = 1; i <= n; ++i)
    Move(finger, i == n ? to : Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(n)));
  Up(finger, to);
}

void ScriptedInput::Hold(Vec2 at, float seconds, int finger) {
  Down(finger, at);
  // The up frame completes the count: for n = 30, 29 idle frames put the up 30 frames after the
  // down.
  Idle(FramesFor(seconds) - 1);
  Up(finger, at);
}

void ScriptedInput::Pinch(Vec2 centre, float scale, float seconds, int fingerA, int fingerB) {
  const int n = FramesFor(seconds);
  using K = Step::Kind;
  // Both fingers' steps share one frame, so they go down, move and lift together.
  auto both = [&](K kind, float half) {
    Frame({{kind, fingerA, centre - Vec2{half, 0}}, {kind, fingerB, centre + Vec2{half, 0}}});
  };
  both(K::Down, kPinchStartHalf);
  // A negative scale counts as 0, so the fingers meet at the centre rather than cross. Scale 0.5
  // ends at a half distance of 100.
  const float end = kPinchStartHalf * std::max(scale, 0.0f);
  for (int i = 1; i <= n; ++i)
    both(K::Move, kPinchStartHalf + (end - kPinchStartHalf) * static_cast<float>(i) / static_cast<float>(n));
  both(K::Up, end);
}

void ScriptedInput::Pump(Input& input) {
  if (frames_.empty()) return;
  // The frame leaves the queue before its steps are sent, so gestures queued during dispatch
  // cannot disturb this loop.
  std::vector<Step> steps = std::move(frames_.front());
  frames_.pop_front();
  for (const Step& s : steps) {
    switch (s.kind) {
      case Step::Kind::Down: input.FingerDown(s.finger, s.at); break;
      case Step::Kind::Move: input.FingerMove(s.finger, s.at); break;
      case Step::Kind::Up: input.FingerUp(s.finger, s.at); break;
      case Step::Kind::Cancel: input.FingerCancel(s.finger); break;
    }
  }
}

}  // namespace tw
