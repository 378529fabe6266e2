#pragma once
// Sweeps a cone of rays about an up axis and records each ray of the sweep.
// Rays are spaced so that neighbours are about arcLengthPerRay apart at the
// cone's full distance.
//
// Casting the rays against obstruction and target layers needs physics
// queries, which the engine does not have yet: every ray runs its full
// length unobstructed and hits no target.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "foundation/editor/LOSCastData.h"

namespace TarsinExtra {

class LOSCaster : public engine::Behaviour {
 public:
  using ConeData = LOSCastData::ConeData;

  ConeData cone;
  float arcLengthPerRay = 1;
  // Share of the cone's distance the rays fall short of, limited to [0, 1].
  float coneDistanceReduction = 0;

  // n + 1 rays, n = ceil(angle * distance * 0.0174533 / arcLengthPerRay)
  // and at least 1, turned from -angle/2 to +angle/2 about up, each
  // distance * (1 - reduction) long. A cone of angle or distance 0 still
  // gives its two (coinciding) edge rays. An arcLengthPerRay that is not
  // above 0 has no ray count: the error is logged and the cast has no lines.
  LOSCastData Cast(engine::Vector3 position, engine::Vector3 direction, engine::Vector3 up) const;
};

}  // namespace TarsinExtra
