#pragma once
// Random draws: positions that keep a distance from each other, and an item
// picked by weight.

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Vector3.h"

namespace TarsinExtra {

class BasicGenerator {
 public:
  // `count` positions from genAPos. Each position is the first of up to
  // max(maxTries, 1) candidates that has no earlier position and no point of
  // extraAvoid within dist (at exactly dist is too close); when every try was
  // too close the last candidate is taken anyway, so the list always reaches
  // `count` (empty for count <= 0).
  static std::vector<engine::Vector3> GenerateSeparatedPositions(const std::function<engine::Vector3()>& genAPos,
                                                                 int count, float dist = 2, int maxTries = 10,
                                                                 std::span<const engine::Vector3> extraAvoid = {});

  // The item of the first entry whose running weight sum reaches total * r,
  // with r uniform in [0, 1] from the engine's random generator; the empty
  // item for an empty list.
  template <class T>
  static T GetWeightedRandom(std::span<const std::pair<T, float>> entries) {
    return GetWeightedRandom(entries, engine::Random::value());
  }
  // The same with the random value given.
  template <class T>
  static T GetWeightedRandom(std::span<const std::pair<T, float>> entries, float r) {
    float total = 0;
    for (const auto& entry : entries) total += entry.second;
    const float target = total * r;
    float running = 0;
    for (const auto& entry : entries) {
      running += entry.second;
      if (target <= running) return entry.first;
    }
    return T{};
  }
};

}  // namespace TarsinExtra
