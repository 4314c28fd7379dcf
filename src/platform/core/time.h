#pragma once
// Frame time as components read it: scaled and unscaled, plus the fixed physics step.
#include <cstdint>

namespace tw {

struct Time {
  /// Scaled seconds of this frame; inside FixedUpdate it is the fixed step.
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  /// Scaled and real seconds since the engine started, at the start of this frame.
  double time = 0;
  double unscaledTime = 0;
  double fixedTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 1.0f / 60.0f;
  /// A long stall (a breakpoint, a dragged window) counts as at most this much game time.
  float maximumDeltaTime = 1.0f / 3.0f;
  std::int64_t frameCount = 0;
  bool inFixedStep = false;
};

}  // namespace tw
