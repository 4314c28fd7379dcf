#pragma once
// The game's random numbers: one seeded generator per device, so a seeded run repeats.
#include <cstdint>
#include <random>

namespace tw {

/// Lifetime: held by the Device; main thread only.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  /// An integer in [min, max); `min` when the range is empty.
  int Range(int min, int max);
  /// A number in [min, max].
  float Range(float min, float max);
  /// A number in [0, 1].
  float value() { return Range(0.0f, 1.0f); }

 private:
  std::mt19937 engine_;
};

}  // namespace tw
