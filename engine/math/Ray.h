#pragma once
// Half-lines: an origin and a unit direction (normalized on construction;
// a zero direction stays zero).

#include <iosfwd>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  Vector3 direction;

  constexpr Ray() = default;
  Ray(Vector3 rayOrigin, Vector3 rayDirection) : origin(rayOrigin), direction(rayDirection.Normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Ray2D {
  Vector2 origin;
  Vector2 direction;

  constexpr Ray2D() = default;
  Ray2D(Vector2 rayOrigin, Vector2 rayDirection) : origin(rayOrigin), direction(rayDirection.Normalized()) {}

  constexpr Vector2 GetPoint(float distance) const { return origin + direction * distance; }
};

std::ostream& operator<<(std::ostream& os, const Ray& r);
std::ostream& operator<<(std::ostream& os, const Ray2D& r);

}  // namespace engine
