#include "foundation/geometry/Bresenham.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/math/Mathf.h"

namespace TarsinExtra {

using engine::Vector2Int;

namespace {

// 64-bit differences: the extent between two far-apart ints does not fit an int.
struct Walk {
  std::int64_t x, y;
  std::int64_t toX, toY;
  std::int64_t dx, dy;  // both magnitudes
  int sx, sy;

  Walk(Vector2Int from, Vector2Int to)
      : x(from.x), y(from.y), toX(to.x), toY(to.y),
        dx(std::llabs(toX - x)), dy(std::llabs(toY - y)),
        sx(from.x < to.x ? 1 : -1), sy(from.y < to.y ? 1 : -1) {}

  Vector2Int Cell() const { return {static_cast<int>(x), static_cast<int>(y)}; }
};

}  // namespace

std::vector<Vector2Int> Bresenham::SegmentCoordinates(Vector2Int from, Vector2Int to) {
  Walk walk(from, to);
  const std::int64_t dy = -walk.dy;
  std::int64_t err = walk.dx + dy;
  std::vector<Vector2Int> cells;
  cells.reserve(static_cast<std::size_t>(std::max(walk.dx, walk.dy)) + 1);
  cells.push_back(walk.Cell());
  while (walk.x != walk.toX || walk.y != walk.toY) {
    const std::int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      walk.x += walk.sx;
    }
    if (e2 <= walk.dx) {
      err += walk.dx;
      walk.y += walk.sy;
    }
    cells.push_back(walk.Cell());
  }
  return cells;
}

std::vector<Vector2Int> Bresenham::SegmentCoordinatesAA(Vector2Int from, Vector2Int to) {
  // dy is kept positive here: with a negative dy the error term only grows and
  // the walk would never step in y.
  Walk walk(from, to);
  const std::int64_t dx = walk.dx;
  const std::int64_t dy = walk.dy;
  std::int64_t err = dx - dy;
  // The length in single precision, truncated.
  const float fx = static_cast<float>(dx);
  const float fy = static_cast<float>(dy);
  const std::int64_t ed = dx + dy == 0 ? 1 : engine::Mathf::SaturatingToLong(std::sqrt(fx * fx + fy * fy));
  std::vector<Vector2Int> cells;
  cells.reserve(static_cast<std::size_t>(dx + dy) + 1);
  for (;;) {
    cells.push_back(walk.Cell());
    const std::int64_t e2 = err;
    const std::int64_t x2 = walk.x;
    if (2 * e2 >= -dx) {
      if (walk.x == walk.toX) break;
      if (e2 + dy < ed) cells.push_back({static_cast<int>(walk.x), static_cast<int>(walk.y + walk.sy)});
      err -= dy;
      walk.x += walk.sx;
    }
    if (2 * e2 <= dy) {
      if (walk.y == walk.toY) break;
      if (dx - e2 < ed) cells.push_back({static_cast<int>(x2 + walk.sx), static_cast<int>(walk.y)});
      err += dx;
      walk.y += walk.sy;
    }
  }
  return cells;
}

}  // namespace TarsinExtra
