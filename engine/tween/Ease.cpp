/*
 * Evaluates easing curves and translates between kinds and their names. EvaluateEase settles the
 * ends itself and hands Run only progress strictly between 0 and 1; Run picks the matching tweeny
 * function. The two name lookups search one shared constant table in opposite directions, so a
 * name written by one is read back by the other.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <utility>

#include <tweeny/easing.h>

namespace engine {
namespace {

using E = tweeny::easing;

// Linear plus ten families of three make 31 rows. A new kind needs a row and a larger count:
// without the row EaseName reports it as "Linear", and a count above the number of rows leaves a
// blank entry that makes an empty name match Linear.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

float Run(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return E::linear.run(t, 0.0f, 1.0f);
    case Ease::InSine: return E::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::OutSine: return E::sinusoidalOut.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return E::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuad: return E::quadraticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return E::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return E::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::InCubic: return E::cubicIn.run(t, 0.0f, 1.0f);
    case Ease::OutCubic: return E::cubicOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCubic: return E::cubicInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuart: return E::quarticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuart: return E::quarticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuart: return E::quarticInOut.run(t, 0.0f, 1.0f);
    case Ease::InQuint: return E::quinticIn.run(t, 0.0f, 1.0f);
    case Ease::OutQuint: return E::quinticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuint: return E::quinticInOut.run(t, 0.0f, 1.0f);
    case Ease::InExpo: return E::exponentialIn.run(t, 0.0f, 1.0f);
    case Ease::OutExpo: return E::exponentialOut.run(t, 0.0f, 1.0f);
    case Ease::InOutExpo: return E::exponentialInOut.run(t, 0.0f, 1.0f);
    case Ease::InCirc: return E::circularIn.run(t, 0.0f, 1.0f);
    case Ease::OutCirc: return E::circularOut.run(t, 0.0f, 1.0f);
    case Ease::InOutCirc: return E::circularInOut.run(t, 0.0f, 1.0f);
    case Ease::InElastic: return E::elasticIn.run(t, 0.0f, 1.0f);
    case Ease::OutElastic: return E::elasticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutElastic: return E::elasticInOut.run(t, 0.0f, 1.0f);
    case Ease::InBack: return E::backIn.run(t, 0.0f, 1.0f);
    case Ease::OutBack: return E::backOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBack: return E::backInOut.run(t, 0.0f, 1.0f);
    case Ease::InBounce: return E::bounceIn.run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return E::bounceOut.run(t, 0.0f, 1.0f);
    case Ease::InOutBounce: return E::bounceInOut.run(t, 0.0f, 1.0f);
  }
  // Reached only by a value that is no enumerator, such as a cast integer; it eases linearly.
  return t;
}

}  // namespace

// NaN fails the first comparison and gives 0, so Run never sees it.
float EvaluateEase(Ease ease, float t) {
  // The exponential curves only approach their ends (2^-10 short); the ends
  // are pinned so that a finished tween lands exactly on its end value.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Run(ease, t);
}

std::string_view EaseName(Ease ease) {
  for (const auto& [kind, name] : kNames)
    if (kind == ease) return name;
  // A kind without a row gets a valid name rather than an empty one.
  return "Linear";
}

// The match is exact, case included: "OutBack" is found, "outback" gives nullopt, and the caller
// decides on a fallback.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [kind, kindName] : kNames)
    if (kindName == name) return kind;
  return std::nullopt;
}

}  // namespace engine
