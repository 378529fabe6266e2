#pragma once
// Axis-aligned box as centre and extents (half the size). Contains and
// Intersects include the faces.

#include <iosfwd>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // Takes the full size, not the extents.
  constexpr Bounds(Vector3 boundsCenter, Vector3 size) : center(boundsCenter), extents(size * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr void SetSize(Vector3 value) { extents = value * 0.5f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetMin(Vector3 value) { SetMinMax(value, max()); }
  constexpr void SetMax(Vector3 value) { SetMinMax(min(), value); }
  constexpr void SetMinMax(Vector3 minPoint, Vector3 maxPoint) {
    extents = (maxPoint - minPoint) * 0.5f;
    center = minPoint + extents;
  }

  constexpr bool Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
  constexpr void Encapsulate(const Bounds& other) {
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
  }
  // Grows the size (not the extents) by amount on every axis.
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }
  constexpr bool Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
  }
  // Slab test. A ray starting inside hits at distance 0; on a miss distance
  // is set to 0.
  bool IntersectRay(const Ray& ray, float& distance) const;
  bool IntersectRay(const Ray& ray) const {
    float ignored = 0;
    return IntersectRay(ray, ignored);
  }
  // The point itself when inside.
  Vector3 ClosestPoint(Vector3 point) const { return Vector3::Max(min(), Vector3::Min(max(), point)); }
  // Squared distance to the box, 0 inside.
  float SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace engine
