#pragma once
// Plane as a unit normal and a distance, with Dot(normal, p) + distance = 0
// for its points (so distance = -Dot(normal, pointOnPlane)).

#include <iosfwd>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
  Vector3 normal;
  float distance = 0;

  constexpr Plane() = default;
  Plane(Vector3 inNormal, Vector3 inPoint);
  Plane(Vector3 inNormal, float d);
  // Through three points; normal = normalized Cross(b - a, c - a).
  Plane(Vector3 a, Vector3 b, Vector3 c);

  void SetNormalAndPosition(Vector3 inNormal, Vector3 inPoint) { *this = Plane(inNormal, inPoint); }
  void Set3Points(Vector3 a, Vector3 b, Vector3 c) { *this = Plane(a, b, c); }

  // Signed: positive on the side the normal points to.
  constexpr float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
  constexpr bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
  constexpr bool SameSide(Vector3 a, Vector3 b) const {
    const float da = GetDistanceToPoint(a), db = GetDistanceToPoint(b);
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
  }
  constexpr Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }

  // Distance along the ray to the plane in enter. Parallel: false, enter 0.
  // Behind the origin: false with enter negative.
  bool Raycast(const Ray& ray, float& enter) const;

  constexpr void Flip() { normal = -normal; distance = -distance; }
  constexpr Plane flipped() const { Plane p = *this; p.Flip(); return p; }
  // Moves the plane by translation: a point p on it ends up at p + translation.
  constexpr void Translate(Vector3 translation) { distance -= Vector3::Dot(normal, translation); }
  static constexpr Plane Translate(Plane plane, Vector3 translation) { plane.Translate(translation); return plane; }
};

std::ostream& operator<<(std::ostream& os, const Plane& p);

}  // namespace engine
