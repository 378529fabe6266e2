#pragma once
// A parametric 3D line, point + k * direction for real k. The direction is
// not normalised and may have zero components.

#include <optional>
#include <string>

#include "engine/math/Vector3.h"

namespace TarsinExtra {

struct LineEquation {
  engine::Vector3 point;
  engine::Vector3 direction;

  constexpr LineEquation() = default;
  constexpr LineEquation(engine::Vector3 linePoint, engine::Vector3 dir) : point(linePoint), direction(dir) {}

  constexpr engine::Vector3 Evaluate(float k) const { return point + direction * k; }
  // The point of the line with the first given coordinate, in the order x,
  // y, z, whose parameter is finite; the others are not checked against it,
  // so the result need not have them. Nothing when no parameter is usable
  // (a coordinate along which the line does not move, or none given).
  std::optional<engine::Vector3> EvaluateAt(std::optional<float> x, std::optional<float> y,
                                            std::optional<float> z) const;
  // "l : (px, py, pz) + k(dx, dy, dz)" in the engine's vector text.
  std::string ToString() const;
};

}  // namespace TarsinExtra
