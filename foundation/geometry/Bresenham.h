#pragma once
// Integer walks over the cells of a straight segment between two grid cells.
// Each call makes a fresh walk; the cells come back in walking order.

#include <vector>

#include "engine/math/Vector2Int.h"

namespace TarsinExtra {

class Bresenham {
 public:
  // Every octant; both ends included, max(|dx|, |dy|) + 1 cells, a diagonal
  // step moving x and y together.
  static std::vector<engine::Vector2Int> SegmentCoordinates(engine::Vector2Int from, engine::Vector2Int to);
  // The same line drawn anti-aliased: besides the cells of the line, the
  // neighbouring cell the ideal line passes close to, just before the step
  // that leaves it. Covers every cell of SegmentCoordinates for the same ends.
  static std::vector<engine::Vector2Int> SegmentCoordinatesAA(engine::Vector2Int from, engine::Vector2Int to);
};

}  // namespace TarsinExtra
