#include "platform/math/random.h"

namespace tw {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Inclusive of max: scale a draw over the whole 32-bit range.
  const double u = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(min + (max - min) * u);
}

}  // namespace tw
