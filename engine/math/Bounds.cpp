/*
 * Intersects a ray with a box by narrowing one interval of ray parameters axis by axis, and prints
 * boxes as text.
 */
#include "engine/math/Bounds.h"

#include <ostream>

namespace engine {

// The distance counts multiples of ray.direction: from x = 0 with direction 2, a box spanning 1 to
// 3 is entered at 0.5.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
  const Vector3 lo = min(), hi = max();
  float tNear = Mathf::NegativeInfinity;
  float tFar = Mathf::Infinity;
  for (int axis = 0; axis < 3; ++axis) {
    const float origin = ray.origin[axis];
    const float direction = ray.direction[axis];
    if (direction == 0.0f) {
      // Parallel to this slab: inside it everywhere or nowhere.
      if (origin < lo[axis] || origin > hi[axis]) {
        distance = 0.0f;
        return false;
      }
      continue;
    }
    float t1 = (lo[axis] - origin) / direction;
    float t2 = (hi[axis] - origin) / direction;
    // A negative direction meets the high face first, so the pair is put in order.
    if (t1 > t2) {
      const float swap = t1;
      t1 = t2;
      t2 = swap;
    }
    tNear = Mathf::Max(tNear, t1);
    tFar = Mathf::Min(tFar, t2);
  }
  // Starting inside counts as a hit at the origin.
  const float entry = Mathf::Max(tNear, 0.0f);
  // Also rejects a box wholly behind the origin, whose tFar is negative.
  if (tFar < entry) {
    distance = 0.0f;
    return false;
  }
  distance = entry;
  return true;
}

std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "center " << b.center << " extents " << b.extents;
}

}  // namespace engine
