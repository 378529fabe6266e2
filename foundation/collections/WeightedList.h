#pragma once
// Random pickers: WeightedList picks a key with a chance proportional to its
// weight; EnumChanceDistribution picks by cumulative chances authored in
// order. Both draw from the engine's shared random generator.

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/resources/JsonReader.h"

namespace TarsinExtra {

// Keeps the caller's weights (a map, or any sequence of key and weight
// pairs) by reference, not a copy: later changes are seen, and the weights
// must outlive the list. Keys are walked in the weights' own order.
template <class T, class Weights = std::map<T, float>>
class WeightedList {
 public:
  explicit WeightedList(const Weights& w) : weights(&w) {}

  float SumWeight() const {
    float sum = 0;
    for (const auto& [key, weight] : *weights) sum += weight;
    return sum;
  }

  // None when the weights sum to 0 or less.
  std::optional<T> GetRandom() const {
    const float sum = SumWeight();
    if (!(sum > 0)) return std::nullopt;
    const float r = sum * engine::Random::value();
    float running = 0;
    for (const auto& [key, weight] : *weights) {
      running += weight;
      if (r <= running) return key;
    }
    return std::nullopt;
  }

  const Weights* weights;
};

template <class T>
struct EnumChanceDistribution {
  bool fulfill = false;
  std::vector<T> keys;
  std::vector<float> values;

  // The first key whose running total of chances reaches t; past the end
  // the last key when fulfill is set, else defaultValue.
  T Evaluate(float t, const T& defaultValue) const {
    const std::size_t n = std::min(keys.size(), values.size());
    float running = 0;
    for (std::size_t i = 0; i < n; ++i) {
      running += values[i];
      if (running >= t) return keys[i];
    }
    return fulfill && !keys.empty() ? keys.back() : defaultValue;
  }
  T GetRandom(const T& defaultValue) const { return Evaluate(engine::Random::value(), defaultValue); }
};

// Fields "fulfill", "keys" and "values".
template <class T>
void ReadAsset(engine::JsonReader& in, EnumChanceDistribution<T>& out) {
  in.Field("fulfill", out.fulfill);
  in.Field("keys", out.keys);
  in.Field("values", out.values);
}

}  // namespace TarsinExtra
