/*
 * Draws the positions one after another by rejection, with the result list serving both as output
 * and as the set that later candidates must keep away from.
 */
#include "foundation/geometry/BasicGenerator.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace TarsinExtra {

using engine::Vector3;

namespace {

bool TooClose(Vector3 candidate, std::span<const Vector3> points, float limitSqr) {
  return std::any_of(points.begin(), points.end(),
                     [&](Vector3 p) { return (p - candidate).SqrMagnitude() <= limitSqr; });
}

}  // namespace

std::vector<Vector3> BasicGenerator::GenerateSeparatedPositions(const std::function<Vector3()>& genAPos, int count,
                                                                float dist, int maxTries,
                                                                std::span<const Vector3> extraAvoid) {
  std::vector<Vector3> result;
  if (count <= 0) return result;
  if (!genAPos) {
    engine::Debug::LogError("BasicGenerator.GenerateSeparatedPositions: no position generator");
    return result;
  }
  result.reserve(static_cast<std::size_t>(count));
  const int tries = std::max(maxTries, 1);
  // Squared distances are compared, which avoids a square root per point. With dist 2 the limit is
  // 4, so a candidate 1.5 away (2.25) is rejected and one 3 away (9) passes.
  const float limitSqr = dist * dist;
  while (result.size() < static_cast<std::size_t>(count)) {
    // Declared outside the attempt loop so the last draw survives when no attempt breaks out.
    Vector3 candidate;
    for (int attempt = 0; attempt < tries; ++attempt) {
      candidate = genAPos();
      if (!TooClose(candidate, result, limitSqr) && !TooClose(candidate, extraAvoid, limitSqr)) break;
    }
    result.push_back(candidate);
  }
  return result;
}

}  // namespace TarsinExtra
