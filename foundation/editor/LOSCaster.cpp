#include "foundation/editor/LOSCaster.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace TarsinExtra {

using engine::Mathf;
using engine::Vector3;

namespace {
constexpr float kDegreesToRadians = 0.0174533f;
}  // namespace

LOSCastData LOSCaster::Cast(Vector3 position, Vector3 direction, Vector3 up) const {
  LOSCastData data;
  data.position = position;
  data.direction = direction.Normalized();
  data.up = up.Normalized();
  data.coneData = cone;
  if (!(arcLengthPerRay > 0.0f)) {
    engine::Debug::LogError("LOSCaster.Cast: arcLengthPerRay must be above 0", this);
    return data;
  }

  const float reach = cone.distance * (1.0f - Mathf::Clamp01(coneDistanceReduction));
  const Vector3 far = data.direction * reach;
  // With an angle or distance of 0 the count would be 0 and the ratio i / n
  // would be 0 / 0.
  const int n = std::max(1, Mathf::CeilToInt(cone.angle * cone.distance * kDegreesToRadians / arcLengthPerRay));
  data.lines.reserve(static_cast<std::size_t>(n) + 1);
  for (std::int64_t i = 0; i <= n; ++i) {  // 64 bits: n may be the largest int
    LOSLine line;
    line.sweepRatio = static_cast<float>(i) / static_cast<float>(n);
    line.angle = (line.sweepRatio - 0.5f) * cone.angle;
    line.start = position;
    line.farEnd = position + engine::Quaternion::AngleAxis(line.angle, data.up) * far;
    line.nearEnd = line.farEnd;
    line.nearDistance = reach;
    data.lines.push_back(line);
  }
  return data;
}

}  // namespace TarsinExtra
