#pragma once
// Easing kinds of the tween library: the classic families, each In, Out and
// InOut, evaluated with tweeny's easing functions. An ease maps the linear
// progress t in [0, 1] to the eased progress; every kind gives exactly 0 at
// t = 0 and 1 at t = 1, and Back and Elastic leave [0, 1] in between (Back
// overshoots by 1.70158).

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

// Tweens start with this ease; sequences run their timeline linearly.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EvaluateEase(Ease ease, float t);

// The kind's name as written in configuration assets ("OutBack"), and back.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
