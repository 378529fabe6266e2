/*
 * Intersects a ray with the box in local space by narrowing the range of t in which it lies
 * between each pair of faces.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) { size_ = {Mathf::Abs(size.x), Mathf::Abs(size.y), Mathf::Abs(size.z)}; }

Bounds BoxCollider::bounds() const { return WorldBounds(Bounds(center_, size_)); }

bool BoxCollider::IntersectLocal(const Vector3& origin, const Vector3& direction, float maxT, LocalHit& hit) const {
  const Vector3 lo = center_ - size_ * 0.5f;
  const Vector3 hi = center_ + size_ * 0.5f;
  float enter = -Mathf::Infinity;
  float exit = Mathf::Infinity;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis], d = direction[axis];
    // A parallel ray never crosses these faces: it misses if outside them, otherwise the axis sets
    // no limit.
    if (d == 0.0f) {
      if (o < lo[axis] || o > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o) / d;
    float t1 = (hi[axis] - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    // The latest entry decides the face hit; on a tie the lower axis is kept.
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
    }
    exit = Mathf::Min(exit, t1);
    if (enter > exit) return false;
  }
  // Starting inside (or on the far side) is no hit: the box is solid from outside only.
  if (enterAxis < 0 || enter < 0 || enter > maxT) return false;
  hit.t = enter;
  hit.normal = Vector3::zero;
  // The normal points against the ray.
  hit.normal[enterAxis] = direction[enterAxis] > 0 ? -1.0f : 1.0f;
  return true;
}

}  // namespace engine
