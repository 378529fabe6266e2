#pragma once
// Overlap tests of the contact pass, by separating axes. A 3D box is a
// centre and three half-edge vectors in world space, so it may be turned,
// scaled unevenly or sheared by its parents; a 2D box is four corners in
// the x-y plane. Touching counts as overlapping. On overlap the normal is
// the axis of least penetration, pointing from b towards a.

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct WorldBox {
  Vector3 center;
  std::array<Vector3, 3> halfAxes;

  static WorldBox FromBounds(const Bounds& bounds);
  std::array<Vector3, 8> Corners() const;
};

struct WorldQuad {
  std::array<Vector2, 4> corners;
};

bool BoxesOverlap(const WorldBox& a, const WorldBox& b, Vector3& normal);
bool QuadsOverlap(const WorldQuad& a, const WorldQuad& b, Vector2& normal);

}  // namespace engine
