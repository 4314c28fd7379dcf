/*
 * Computes eased progress and converts eases to names and back. Linear and the quadratic eases are
 * written out; the others pick an out curve by enum position and derive the in and in-out forms
 * from it. The enum order is therefore shared by the curve table, the name table and the index
 * arithmetic, and a new family must go into all three at the same place, as in, out, in-out.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <iterator>

#include "platform/math/vec.h"

namespace tw {

namespace {

// Four parabolas of equal steepness, each shifted to its own lowest point. The last one lands
// exactly: at t = 1 it gives 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t) {
  // The ends are returned outright because the formula misses the last one: at t = 1 it gives
  // about 1.0005.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  constexpr float c = 2 * kPi / 3;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
}

// In and in-out variants are built from the out curve so each family is written once.
float FromOut(float (*out)(float, float), float t, float s, int mode) {
  switch (mode) {
    case 0: return 1 - out(1 - t, s);  // in
    case 1: return out(t, s);          // out
    default:
      // Each half is squeezed into half the time and half the height, and both meet at 0.5. With
      // the cubic curve, t = 0.25 gives (1 - 0.875) * 0.5 = 0.0625.
      return t < 0.5f ? (1 - out(1 - 2 * t, s)) * 0.5f : 0.5f + out(2 * t - 1, s) * 0.5f;
  }
}

float OutSineF(float t, float) { return std::sin(t * kPi * 0.5f); }
float OutQuadF(float t, float) { return 1 - (1 - t) * (1 - t); }
float OutCubicF(float t, float) { float u = 1 - t; return 1 - u * u * u; }
float OutQuartF(float t, float) { float u = 1 - t; return 1 - u * u * u * u; }
float OutQuintF(float t, float) { float u = 1 - t; return 1 - u * u * u * u * u; }
// Without the test the curve would stop at about 0.999, since 2^-10 is not zero.
float OutExpoF(float t, float) { return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t); }
float OutCircF(float t, float) { return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1))); }
float OutBackF(float t, float s) { float u = t - 1; return 1 + (s + 1) * u * u * u + s * u * u; }
float OutElasticF(float t, float) { return OutElastic(t); }
float OutBounceF(float t, float) { return OutBounce(t); }

constexpr const char* kNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
  if (ease == Ease::Linear) return t;
  // The hot cases are written out; they are most of what the game asks for.
  switch (ease) {
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    default: break;
  }
  using Out = float (*)(float, float);
  static constexpr Out kOut[] = {OutSineF,  OutQuadF, OutCubicF, OutQuartF,   OutQuintF,
                                 OutExpoF,  OutCircF, OutBackF,  OutElasticF, OutBounceF};
  // InOutCubic has enum value 9, so index is 8: 8 / 3 = 2 picks OutCubicF and 8 % 3 = 2 the in-out
  // form.
  const int index = static_cast<int>(ease) - 1;
  return FromOut(kOut[index / 3], t, overshoot, index % 3);
}

const char* EaseName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : "Linear";
}

bool ParseEase(std::string_view name, Ease& out) {
  for (std::size_t i = 0; i < std::size(kNames); ++i)
    if (name == kNames[i]) {
      out = static_cast<Ease>(i);
      return true;
    }
  // An unknown name leaves `out` untouched, so a caller can preset its fallback.
  return false;
}

}  // namespace tw
