// Grid line walks: exact cells in every direction, and the anti-aliased walk
// stepping in y as well as in x.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/geometry/Bresenham.h"

namespace {

using engine::Vector2Int;
using TarsinExtra::Bresenham;

// Compares grid walks cell by cell. The plain walk is held to exact lists and, for longer
// segments, to general rules: its length, both ends, and steps of at most one cell per axis. The
// anti-aliased walk may hold extra cells, so beyond a few exact lists it only has to end at the
// target and contain the plain walk.
struct WalkCase {
  const char* name;
  Vector2Int from, to;
  std::vector<Vector2Int> cells;
};

TEST(BresenhamTest, SegmentCoordinatesWalksEveryOctant) {
  // Cells are those nearest the true line, in walking order with both ends included. From (0, 0)
  // to (3, 1), y is 0.33 at x = 1 and 0.67 at x = 2, giving 0 and then 1.
  const std::vector<WalkCase> cases = {
      {"shallow", {0, 0}, {3, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {"straight down", {0, 0}, {0, -2}, {{0, 0}, {0, -1}, {0, -2}}},
      {"single cell", {2, 2}, {2, 2}, {{2, 2}}},
      {"diagonal backwards", {2, 2}, {0, 0}, {{2, 2}, {1, 1}, {0, 0}}},
      {"steep leftwards", {0, 0}, {-1, 3}, {{0, 0}, {0, 1}, {-1, 2}, {-1, 3}}},
      {"shallow reversed", {3, 1}, {0, 0}, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Bresenham::SegmentCoordinates(c.from, c.to), c.cells);
  }
}

TEST(BresenhamTest, WalkLengthIsTheLongerExtentPlusOne) {
  const std::vector<std::pair<Vector2Int, Vector2Int>> ends = {{{-5, 4}, {7, -2}}, {{0, 0}, {-3, -11}}};
  for (const auto& [from, to] : ends) {
    const auto cells = Bresenham::SegmentCoordinates(from, to);
    // The first segment spans 12 by 6, so 13 cells. A fatal check, because front() and back() need
    // a walk that is not empty.
    ASSERT_EQ(static_cast<int>(cells.size()), std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) + 1);
    EXPECT_EQ(cells.front(), from);
    EXPECT_EQ(cells.back(), to);
    for (std::size_t i = 1; i < cells.size(); ++i) {
      EXPECT_LE(std::abs(cells[i].x - cells[i - 1].x), 1);
      EXPECT_LE(std::abs(cells[i].y - cells[i - 1].y), 1);
    }
  }
}

TEST(BresenhamTest, AntiAliasedWalkAddsNeighboursAndReachesTheEnd) {
  // At x = 1 the line passes at y = 0.5, halfway between two cells, so both are listed.
  EXPECT_EQ(Bresenham::SegmentCoordinatesAA({0, 0}, {2, 1}),
            (std::vector<Vector2Int>{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
  // A vertical segment steps in y all the way.
  EXPECT_EQ(Bresenham::SegmentCoordinatesAA({1, 0}, {1, -3}),
            (std::vector<Vector2Int>{{1, 0}, {1, -1}, {1, -2}, {1, -3}}));
  EXPECT_EQ(Bresenham::SegmentCoordinatesAA({4, 4}, {4, 4}), (std::vector<Vector2Int>{{4, 4}}));

  for (const auto& [from, to] : std::vector<std::pair<Vector2Int, Vector2Int>>{{{0, 0}, {5, 3}}, {{2, -1}, {-4, 6}}}) {
    const auto aa = Bresenham::SegmentCoordinatesAA(from, to);
    EXPECT_EQ(aa.back(), to);
    for (const Vector2Int cell : Bresenham::SegmentCoordinates(from, to))
      EXPECT_NE(std::find(aa.begin(), aa.end(), cell), aa.end()) << "missing " << cell;
  }
}

}  // namespace
