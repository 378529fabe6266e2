#pragma once
// Convex hull of points in the x-z plane (y is ignored), by gift wrapping.

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"

class ConvexHull {
 public:
  // Turn of p -> q -> r in the x-z plane: 0 collinear, 1 clockwise, 2
  // counter-clockwise.
  static int Orientation(engine::Vector3 p, engine::Vector3 q, engine::Vector3 r);

  // The hull's corners in counter-clockwise order, starting at the first
  // point in the array that has the smallest x and is a corner. Points on
  // an edge and repeated points are left out. Nothing for fewer than 3
  // points; fewer than 3 corners come back when all points lie on a line.
  static std::optional<std::vector<engine::Vector3>> Compute(std::span<const engine::Vector3> points);
};
