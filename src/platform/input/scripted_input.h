#pragma once
// Scripted fingers for headless runs: taps, drags, holds and pinches expanded into the
// per-frame events a real finger would have produced.
#include <deque>
#include <vector>

#include "platform/input/input.h"

namespace tw {

/// Lifetime: registers itself with the Input it is given and leaves it on destruction;
/// the Input must outlive it.
class ScriptedInput final : public InputSource {
 public:
  struct Step {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind;
    int finger = 0;
    Vec2 at;  // screen pixels, origin bottom left
  };
  /// Half the distance between the fingers at the start of a pinch, in screen pixels.
  static constexpr float kPinchStartHalf = 200;

  explicit ScriptedInput(Input& input, float frameSeconds = 1.0f / 60.0f);
  ~ScriptedInput() override;
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;

  /// Appends one frame holding these steps, after everything queued so far.
  void Frame(std::vector<Step> steps);
  /// Appends frames in which nothing happens.
  void Idle(int frames);
  void Down(int finger, Vec2 at) { Frame({{Step::Kind::Down, finger, at}}); }
  void Move(int finger, Vec2 at) { Frame({{Step::Kind::Move, finger, at}}); }
  void Up(int finger, Vec2 at) { Frame({{Step::Kind::Up, finger, at}}); }
  void Cancel(int finger) { Frame({{Step::Kind::Cancel, finger, {}}}); }

  /// Down on one frame, up on the next.
  void Tap(Vec2 at, int finger = 0);
  /// Down at `from`, then evenly spaced moves that reach `to` exactly on the last move
  /// frame after `seconds`, then up at `to` on the frame after.
  void Drag(Vec2 from, Vec2 to, float seconds, int finger = 0);
  /// Down, still for `seconds`, up.
  void Hold(Vec2 at, float seconds, int finger = 0);
  /// Two fingers either side of `centre` whose distance is multiplied by `scale` over
  /// `seconds` (below 1 pinches in, above 1 spreads), then both lift.
  void Pinch(Vec2 centre, float scale, float seconds, int fingerA = 0, int fingerB = 1);

  /// Frames still to play; zero once every gesture has been fed to the input.
  int pendingFrames() const { return static_cast<int>(frames_.size()); }
  bool idle() const { return frames_.empty(); }

  void Pump(Input& input) override;

 private:
  int FramesFor(float seconds) const;
  Input& input_;
  float frameSeconds_;
  std::deque<std::vector<Step>> frames_;
};

}  // namespace tw
