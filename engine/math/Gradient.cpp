/*
 * Evaluates a gradient by sampling colour and alpha keys separately at the same time value and
 * joining the two. SetKeys sorts both lists, which the binary search in Sample depends on.
 * Evaluate first turns the time into a number in [0, 1] and skips an empty list.
 */
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Value of sorted keys at t: Blend interpolates between the keys around t,
// Fixed takes the first key at or after t.
template <typename Key, typename Get, typename Blend>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Blend blend) {
  // These two returns leave t strictly between the end keys, so the search below finds a key that
  // has one before it.
  if (t <= keys.front().time) return get(keys.front());
  if (t >= keys.back().time) return get(keys.back());
  const auto after = std::lower_bound(keys.begin(), keys.end(), t, [](const Key& key, float v) { return key.time < v; });
  if (mode == GradientMode::Fixed || after->time == t) return get(*after);
  const Key& before = *(after - 1);
  // before.time < t < after->time here, so the divisor is positive: keys at 0.2 and 0.6 with t 0.3
  // give 0.25.
  const float f = (t - before.time) / (after->time - before.time);
  return blend(get(before), get(*after), f);
}

}  // namespace

Gradient::Gradient()
    : colorKeys_{GradientColorKey(Color::white, 0.0f), GradientColorKey(Color::white, 1.0f)},
      alphaKeys_{GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)} {}

Color Gradient::Evaluate(float time) const {
  // NaN would pass every comparison and index before the first key.
  const float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
  Color result = Color::white;
  if (!colorKeys_.empty()) {
    result = Sample(
        colorKeys_, t, mode_, [](const GradientColorKey& key) { return key.color; },
        [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
  }
  // Drops the alpha of the colour keys; only alpha keys set it.
  result.a = 1.0f;
  if (!alphaKeys_.empty()) {
    result.a = Sample(
        alphaKeys_, t, mode_, [](const GradientAlphaKey& key) { return key.alpha; },
        [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
  }
  return result;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  // Order among equal times matters: with two inner keys at 0.5, the first answers at 0.5 and the
  // second starts the blend after it, a hard step.
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                   [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                   [](const GradientAlphaKey& a, const GradientAlphaKey& b) { return a.time < b.time; });
}

}  // namespace engine
