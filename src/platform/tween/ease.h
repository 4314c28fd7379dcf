#pragma once
// Easing curves: map a tween's linear progress (0..1) to the eased progress.
#include <cstdint>
#include <string_view>

namespace tw {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// How far the back eases swing past their ends.
constexpr float kDefaultOvershoot = 1.70158f;

/// Eased progress for linear progress t in 0..1. Every curve starts at 0 and ends at 1;
/// back and elastic curves leave 0..1 on the way.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

/// The curve's name as written in content ("OutQuad"), and back; false for an unknown name.
const char* EaseName(Ease ease);
bool ParseEase(std::string_view name, Ease& out);

}  // namespace tw
