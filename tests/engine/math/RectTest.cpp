/*
 * Checks the float and integer rectangles as plain values: setters, containment, overlap,
 * normalized points, clamping and cell iteration. A rectangle is built from a corner and a size,
 * so its far corner is derived, and many expectations depend on which of the two a call holds
 * still. Each test builds its own rectangles and compares results with values worked out by hand.
 * Table-driven tests name the failing row through SCOPED_TRACE.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "tests/engine/math/MathExpect.h"

using engine::Rect;
using engine::RectInt;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// The whole rectangle is compared after apply, so a setter that also disturbs an unrelated field
// fails its row.
struct SetterCase {
  std::string name;
  std::function<void(Rect&)> apply;
  Rect expected;
};

// Start from (1, 2, 10, 20): x 1..11, y 2..22.
TEST(RectSetters, MinKeepsMaxAndMaxKeepsMin) {
  // The min setters hold the max corner at (11, 22): SetXMin(4) leaves a width of 11 - 4 = 7, and
  // SetXMin(15) gives 11 - 15 = -4, which is kept rather than clamped. SetCenter subtracts half
  // the size, so (0, 0) puts the corner at (-5, -10).
  const std::vector<SetterCase> cases = {
      {"SetXMin", [](Rect& r) { r.SetXMin(4); }, Rect(4, 2, 7, 20)},
      {"SetYMin", [](Rect& r) { r.SetYMin(-3); }, Rect(1, -3, 10, 25)},
      {"SetXMax", [](Rect& r) { r.SetXMax(5); }, Rect(1, 2, 4, 20)},
      {"SetYMax", [](Rect& r) { r.SetYMax(30); }, Rect(1, 2, 10, 28)},
      {"SetMin", [](Rect& r) { r.SetMin({0, 0}); }, Rect(0, 0, 11, 22)},
      {"SetMax", [](Rect& r) { r.SetMax({2, 3}); }, Rect(1, 2, 1, 1)},
      {"SetXMin past max", [](Rect& r) { r.SetXMin(15); }, Rect(15, 2, -4, 20)},
      {"SetX moves", [](Rect& r) { r.SetX(4); }, Rect(4, 2, 10, 20)},
      {"SetPosition moves", [](Rect& r) { r.SetPosition({-1, -1}); }, Rect(-1, -1, 10, 20)},
      {"SetCenter moves", [](Rect& r) { r.SetCenter({0, 0}); }, Rect(-5, -10, 10, 20)},
      {"SetSize keeps min", [](Rect& r) { r.SetSize({3, 4}); }, Rect(1, 2, 3, 4)},
      {"SetWidth keeps x", [](Rect& r) { r.SetWidth(6); }, Rect(1, 2, 6, 20)},
  };
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rect r(1, 2, 10, 20);
    c.apply(r);
    EXPECT_EQ(r, c.expected) << r;
  }
}

TEST(RectAccessors, CornersCenterAndMinMaxRect) {
  const Rect r = Rect::MinMaxRect(1, 2, 5, 10);
  EXPECT_EQ(r, Rect(1, 2, 4, 8));
  EXPECT_EQ(r.min(), Vector2(1, 2));
  EXPECT_EQ(r.max(), Vector2(5, 10));
  EXPECT_EQ(r.center(), Vector2(3, 6));
  EXPECT_EQ(r.size(), Vector2(4, 8));
  EXPECT_EQ(Rect(Vector2(1, 2), Vector2(4, 8)), r);
  EXPECT_EQ(Rect::zero, Rect());
}

struct ContainsCase {
  Vector2 point;
  bool inside;
};

// Min edges belong to the rectangle and max edges do not, so two rectangles side by side share no
// point.
TEST(RectContains, HalfOpen) {
  const Rect r(0, 0, 2, 1);
  const std::vector<ContainsCase> cases = {
      {{0, 0}, true},    {{1, 0.5f}, true}, {{2, 0.5f}, false}, {{1, 1}, false},
      {{1.999f, 0.999f}, true}, {{-0.001f, 0.5f}, false}, {{2, 1}, false},
  };
  for (const ContainsCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point);
    EXPECT_EQ(r.Contains(c.point), c.inside);
    EXPECT_EQ(r.Contains(Vector3(c.point.x, c.point.y, 99)), c.inside) << "z is ignored";
  }
  EXPECT_FALSE(Rect(0, 0, 0, 0).Contains(Vector2(0, 0))) << "an empty rect holds nothing";
}

TEST(RectContains, AllowInverseMirrorsNegativeSizes) {
  const Rect r(2, 1, -2, -1);  // covers x 0..2, y 0..1, stored from the max corner
  EXPECT_FALSE(r.Contains(Vector2(1, 0.5f)));
  // With the flag the half-open rule is mirrored along with the size: the stored corner (2, 1)
  // counts as inside and the derived corner (0, 0) does not.
  EXPECT_TRUE(r.Contains(Vector3(1, 0.5f, 0), true));
  EXPECT_TRUE(r.Contains(Vector3(2, 1, 0), true)) << "the stored corner is inside";
  EXPECT_FALSE(r.Contains(Vector3(0, 0, 0), true)) << "the far corner is outside";
  EXPECT_TRUE(Rect(0, 0, 2, 1).Contains(Vector3(0, 0, 0), true));
}

TEST(RectOverlaps, OpenAndWithInverse) {
  const Rect a(0, 0, 2, 2);
  EXPECT_TRUE(a.Overlaps(Rect(1, 1, 2, 2)));
  EXPECT_FALSE(a.Overlaps(Rect(2, 0, 2, 2))) << "touching edges do not overlap";
  EXPECT_FALSE(a.Overlaps(Rect(3, 3, 1, 1)));
  const Rect inverted(3, 3, -2, -2);  // covers 1..3
  // Without the flag the ends are taken as stored, x from 3 to 1, which meets nothing in 0..2.
  EXPECT_FALSE(a.Overlaps(inverted));
  EXPECT_TRUE(a.Overlaps(inverted, true));
}

TEST(RectNormalized, PointsAndBackClamped) {
  const Rect r(10, 20, 100, 50);
  // 10 + 0.5 * 100 = 60 and 20 + 0.2 * 50 = 30. The next check clamps (2, -1) to (1, 0) first.
  EXPECT_EQ(Rect::NormalizedToPoint(r, {0.5f, 0.2f}), Vector2(60, 30));
  EXPECT_EQ(Rect::NormalizedToPoint(r, {2, -1}), Vector2(110, 20));
  EXPECT_EQ(Rect::PointToNormalized(r, {35, 45}), Vector2(0.25f, 0.5f));
  // The raw results are -0.1 and 1.6, clamped to 0 and 1.
  EXPECT_EQ(Rect::PointToNormalized(r, {0, 100}), Vector2(0, 1));
  EXPECT_EQ(Rect::PointToNormalized(Rect(1, 1, 0, 0), {5, 5}), Vector2(0, 0)) << "empty rect does not divide by 0";
}

TEST(RectIntSetters, MinKeepsMaxAndMaxKeepsMin) {
  // One rectangle carries through all the steps, so each expectation builds on the one before:
  // SetYMax(5) leaves height 5 - 2 = 3, and SetMin then has to keep the max at (11, 5).
  RectInt r(1, 2, 10, 20);
  r.SetXMin(4);
  EXPECT_EQ(r, RectInt(4, 2, 7, 20));
  r.SetYMax(5);
  EXPECT_EQ(r, RectInt(4, 2, 7, 3));
  r.SetMin({0, 0});
  EXPECT_EQ(r.max(), Vector2Int(11, 5));
  r.SetMax({3, 3});
  EXPECT_EQ(r, RectInt(0, 0, 3, 3));
}

TEST(RectIntShape, NegativeSizeStillGivesOrderedMinMax) {
  // Here min and max are sorted, 5 - 3 = 2 and 5 - 2 = 3, and Contains follows them without an
  // inverse flag.
  const RectInt r(5, 5, -3, -2);
  EXPECT_EQ(r.min(), Vector2Int(2, 3));
  EXPECT_EQ(r.max(), Vector2Int(5, 5));
  EXPECT_TRUE(r.Contains({2, 3}));
  EXPECT_FALSE(r.Contains({5, 4}));
}

TEST(RectIntContains, HalfOpenAndOverlaps) {
  const RectInt r(0, 0, 3, 2);
  const std::vector<std::pair<Vector2Int, bool>> cases = {
      {{0, 0}, true}, {{2, 1}, true}, {{3, 1}, false}, {{2, 2}, false}, {{-1, 0}, false},
  };
  for (const auto& [p, inside] : cases) {
    SCOPED_TRACE(testing::Message() << p);
    EXPECT_EQ(r.Contains(p), inside);
  }
  EXPECT_TRUE(r.Overlaps(RectInt(2, 1, 5, 5)));
  EXPECT_FALSE(r.Overlaps(RectInt(3, 0, 5, 5)));
}

TEST(RectIntPositions, EveryCellOnceXFastest) {
  std::vector<Vector2Int> cells;
  for (const Vector2Int cell : RectInt(1, 2, 3, 2).allPositionsWithin()) cells.push_back(cell);
  const std::vector<Vector2Int> expected = {{1, 2}, {2, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}};
  EXPECT_EQ(cells, expected);
  int count = 0;
  for ([[maybe_unused]] const Vector2Int cell : RectInt(0, 0, 0, 5).allPositionsWithin()) ++count;
  EXPECT_EQ(count, 0) << "an empty rectangle yields nothing";
  // A negative height covers the row below y.
  cells.clear();
  for (const Vector2Int cell : RectInt(0, 0, 2, -1).allPositionsWithin()) cells.push_back(cell);
  EXPECT_EQ(cells, (std::vector<Vector2Int>{{0, -1}, {1, -1}}));
}

TEST(RectIntClamp, ClampToBoundsIntersects) {
  // The rectangle covers x -2..3 and y -2..8; cut to 0..4 on both axes that leaves x 0..3 and y
  // 0..4.
  RectInt r(-2, -2, 5, 10);
  r.ClampToBounds(RectInt(0, 0, 4, 4));
  EXPECT_EQ(r, RectInt(0, 0, 3, 4));
  RectInt apart(10, 10, 2, 2);
  apart.ClampToBounds(RectInt(0, 0, 4, 4));
  // Only the size is checked when nothing is shared; where the empty rectangle ends up is left
  // open.
  EXPECT_EQ(apart.size(), Vector2Int(0, 0));
}

}  // namespace
