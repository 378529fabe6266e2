// Plane geometry: distances, line and segment intersections, parallel tests,
// point-in-polygon, outlines and self-crossing removal.

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/Math2DUtils.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector2Int;
using TarsinExtra::Math2DUtils;

// Listed clockwise with y pointing up. The winding and outline tests rely on this order.
const std::vector<Vector2> kUnitSquare = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

// The ASSERT leaves only this helper, not the calling test, but it does keep the loop from
// indexing past a shorter list.
void ExpectPoints(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "point " << i;
}

// ---- Parallel tests ----

TEST(Math2DUtilsParallelTest, IntegerVectorsUseTheExactCrossProduct) {
  struct Case {
    Vector2Int a, b;
    bool expected;
  };
  // The largest int makes the hardest near miss: kMax * (kMax - 2) - (kMax - 1) * (kMax - 1) = -1.
  // Both products are near 2^62, where a double can no longer hold a difference of one, so only
  // 64-bit integer arithmetic sees it.
  constexpr int kMax = std::numeric_limits<int>::max();
  // Parallel means a.x * b.y - a.y * b.x is 0. For (2, 1) and (3, 1) it is 2 - 3 = -1, although
  // the integer slopes 1/2 and 1/3 both truncate to 0.
  const std::vector<Case> cases = {
      {{1, 0}, {-3, 0}, true},
      {{0, 2}, {0, -1}, true},
      {{2, 4}, {-1, -2}, true},
      {{1, 1}, {1, 2}, false},
      // A truncating slope quotient would call these parallel.
      {{2, 1}, {3, 1}, false},
      {{3, 1}, {1, 0}, false},
      {{1, 0}, {0, 1}, false},
      // The zero vector has no direction to differ in.
      {{0, 0}, {0, 5}, true},
      {{0, 0}, {0, 0}, true},
      // Products beyond 32 bits.
      {{65536, 65537}, {131072, 131074}, true},
      {{65536, 65537}, {65537, 65538}, false},
      {{kMax, kMax - 1}, {kMax - 1, kMax - 2}, false},
      {{kMax, -kMax}, {-kMax, kMax}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Math2DUtils::AreParallel(c.a, c.b), c.expected) << c.a << " " << c.b;
    // Swapping the arguments only flips the sign of the cross product, so the answer must be the
    // same. It also puts the zero vector in second place.
    EXPECT_EQ(Math2DUtils::AreParallel(c.b, c.a), c.expected) << c.b << " " << c.a;
  }
}

TEST(Math2DUtilsParallelTest, FloatVectorsCompareSlopes) {
  struct Case {
    Vector2 u1, u2;
    bool expected;
  };
  // Vertical vectors have no finite slope: two of them are parallel, and one against a sloped
  // vector is not. Opposite directions count too, as (2, 1) and (-4, -2) both have slope 0.5.
  const std::vector<Case> cases = {
      {{1, 0}, {0, 1}, false},
      {{0, 1}, {0, -3}, true},
      {{2, 1}, {-4, -2}, true},
      {{0, 1}, {1, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Math2DUtils::AreParallel(c.u1, c.u2), c.expected) << c.u1 << " " << c.u2;
}

// ---- Distances ----

TEST(Math2DUtilsDistanceTest, ClosestPoints) {
  // For a line the last argument is a direction, so the answer may lie past it: here (0, 4)
  // although the direction is (0, 2). For a segment the last argument is the second end.
  EXPECT_EQ(Math2DUtils::ClosestPointOnLine({3, 4}, {0, 0}, {0, 2}), Vector2(0, 4));
  EXPECT_EQ(Math2DUtils::ClosestPointOnLine({3, 4}, {0, 0}, {5, 0}), Vector2(3, 0));
  // A zero direction describes no line; the answer is then the line's own point, with no division
  // by the zero length.
  EXPECT_EQ(Math2DUtils::ClosestPointOnLine({3, 4}, {1, 1}, {0, 0}), Vector2(1, 1));
  EXPECT_EQ(Math2DUtils::ClosestPointOnLine({2, 0}, {0, 0}, {1, 1}), Vector2(1, 1));
  // The projection (0, 5) lies past the end and is pulled back to (0, 2). The next check does the
  // same at the start.
  EXPECT_EQ(Math2DUtils::ClosestPointOnSegment({5, 5}, {0, 0}, {0, 2}), Vector2(0, 2));
  EXPECT_EQ(Math2DUtils::ClosestPointOnSegment({-1, -3}, {0, 0}, {2, 2}), Vector2(0, 0));
  EXPECT_EQ(Math2DUtils::ClosestPointOnSegment({2, 0}, {0, 0}, {2, 2}), Vector2(1, 1));
  // With equal ends the segment is a single point, which is the answer for any query.
  EXPECT_EQ(Math2DUtils::ClosestPointOnSegment({7, 7}, {1, 1}, {1, 1}), Vector2(1, 1));
}

TEST(Math2DUtilsDistanceTest, SquaredDistances) {
  const Rect r(0, 0, 2, 1);
  EXPECT_FLOAT_EQ(Math2DUtils::PointToRectSquared({1, 0.5f}, r), 0);
  EXPECT_FLOAT_EQ(Math2DUtils::PointToRectSquared({2, 1}, r), 0);
  // The nearest corner is (0, 1), so the offsets are 3 and 4 and the result 9 + 16 = 25. Points
  // inside or on the border give 0.
  EXPECT_FLOAT_EQ(Math2DUtils::PointToRectSquared({-3, 5}, r), 25);
  EXPECT_FLOAT_EQ(Math2DUtils::PointToLineSquared({3, 4}, {0, 0}, {0, 1}), 9);
  // The nearest point is the end (0, 2), giving 3 * 3 + 2 * 2 = 13. The unbounded line above
  // reaches (0, 4) and gives just 9.
  EXPECT_FLOAT_EQ(Math2DUtils::PointToSegmentSquared({3, 4}, {0, 0}, {0, 2}), 13);
}

// Results are squared, so a gap of 2 along one line gives 4. Crossing or overlapping segments give
// 0, and otherwise the nearest pair may be an end and an inner point, as with (2, 1) above (2, 0).
TEST(Math2DUtilsDistanceTest, SegmentToSegment) {
  struct Case {
    std::string name;
    Vector2 s1a, s1b, s2a, s2b;
    float expected;
  };
  const std::vector<Case> cases = {
      {"parallel one apart", {0, 0}, {2, 0}, {0, 1}, {2, 1}, 1},
      {"crossing", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 0},
      {"on one line, overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, 0},
      {"end near a middle", {0, 0}, {4, 0}, {2, 3}, {2, 1}, 1},
      {"apart on one line", {0, 0}, {1, 0}, {3, 0}, {5, 0}, 4},
      {"a point and a segment", {1, 2}, {1, 2}, {0, 0}, {2, 0}, 4},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Math2DUtils::SegmentToSegmentSquared(c.s1a, c.s1b, c.s2a, c.s2b), c.expected) << c.name;
  }
}

// ---- Intersections ----

TEST(Math2DUtilsIntersectTest, Lines) {
  // Each line is a point p and a direction u. Coinciding lines set overlap and leave point empty,
  // as no single crossing exists; parallel lines that are apart set neither.
  struct Case {
    std::string name;
    Vector2 p1, u1, p2, u2;
    std::optional<Vector2> point;
    bool overlap;
  };
  // The vertical rows run in both argument orders because a vertical line has no finite slope.
  // There x is fixed at 1, and the other line, with slope 1/2 through the origin, gives y = 0.5.
  const std::vector<Case> cases = {
      {"sloped", {0, 0}, {1, 1}, {0, 2}, {1, -1}, Vector2(1, 1), false},
      {"first vertical", {1, 5}, {0, 3}, {0, 0}, {2, 1}, Vector2(1, 0.5f), false},
      {"second vertical", {0, 0}, {2, 1}, {1, 5}, {0, -3}, Vector2(1, 0.5f), false},
      {"parallel apart", {0, 0}, {1, 1}, {0, 1}, {2, 2}, std::nullopt, false},
      {"same line", {0, 0}, {1, 1}, {3, 3}, {-2, -2}, std::nullopt, true},
      {"same vertical line", {1, 0}, {0, 1}, {1, 4}, {0, 2}, std::nullopt, true},
      {"vertical apart", {1, 0}, {0, 1}, {2, 4}, {0, 2}, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const Math2DUtils::Intersection result = Math2DUtils::LinesIntersect(c.p1, c.u1, c.p2, c.u2);
    // Both must agree on having a point before either is read, since dereferencing an empty
    // optional is undefined.
    ASSERT_EQ(result.point.has_value(), c.point.has_value()) << c.name;
    if (c.point) {
      EXPECT_EQ(*result.point, *c.point) << c.name;
    }
    EXPECT_EQ(result.overlap, c.overlap) << c.name;
  }
}

TEST(Math2DUtilsIntersectTest, SegmentsKeepOnlyPointsInsideBoth) {
  // An optional compared with a plain value is unequal when empty, so a missing point fails the
  // check and needs no separate test.
  EXPECT_EQ(Math2DUtils::SegmentsIntersect({0, 0}, {2, 2}, {0, 2}, {2, 0}).point, Vector2(1, 1));
  // The lines cross at (3, 3), beyond the first segment.
  EXPECT_FALSE(Math2DUtils::SegmentsIntersect({0, 0}, {2, 2}, {3, 0}, {3, 5}).point.has_value());
  // The first pair is a line here, given as point and direction, so (3, 3) counts although it lies
  // beyond (1, 1). Only the second pair limits the result, which is why a segment from y = 4 to 5
  // finds nothing.
  EXPECT_EQ(Math2DUtils::LineSegmentIntersect({0, 0}, {1, 1}, {3, 0}, {3, 5}).point, Vector2(3, 3));
  EXPECT_FALSE(Math2DUtils::LineSegmentIntersect({0, 0}, {1, 1}, {3, 4}, {3, 5}).point.has_value());
  EXPECT_TRUE(Math2DUtils::SegmentsIntersect({0, 0}, {2, 0}, {1, 0}, {3, 0}).overlap);
}

TEST(Math2DUtilsIntersectTest, SegmentAcrossAPolygon) {
  const std::vector<Vector2> square = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
  // Edges in order: (2,0)-(0,0), (0,0)-(0,2), (0,2)-(2,2), (2,2)-(2,0).
  ExpectPoints(Math2DUtils::SegmentPolyIntersect({-1, 1}, {3, 1}, square), {{0, 1}, {2, 1}});
  // A segment wholly inside touches no edge, so an empty result does not mean that it lies
  // outside.
  EXPECT_TRUE(Math2DUtils::SegmentPolyIntersect({0.5f, 0.5f}, {1.5f, 1.5f}, square).empty());
  EXPECT_TRUE(Math2DUtils::SegmentPolyIntersect({-1, 1}, {3, 1}, std::vector<Vector2>{{0, 0}}).empty());
}

// ---- Points and polygons ----

TEST(Math2DUtilsPolygonTest, PointInPolyOnTheUnitSquare) {
  struct Case {
    Vector2 p;
    bool expected;
  };
  // The left and bottom edges belong to the square, the right and top ones do not. Two such
  // squares side by side therefore never both claim a point on the edge they share.
  const std::vector<Case> cases = {
      {{0.5f, 0.5f}, true},
      {{0, 0.5f}, true},   // left edge
      {{0.5f, 0}, true},   // bottom edge
      {{1, 0.5f}, false},  // right edge
      {{0.5f, 1}, false},  // top edge
      {{1.5f, 0.5f}, false},
      {{-0.1f, 0.5f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Math2DUtils::IsPointInPoly(c.p, kUnitSquare), c.expected) << c.p;
    // The extra bounds check may only save work. It must agree with the plain test on the borders
    // too, where a differently closed rectangle would change the answer.
    EXPECT_EQ(Math2DUtils::IsPointInPoly(c.p, kUnitSquare, true), c.expected) << c.p << " with bounds check";
  }
}

TEST(Math2DUtilsPolygonTest, PointInPolyWithFewVertices) {
  // Small inputs have their own meaning: no vertices contain nothing, one vertex contains only
  // itself, and two act as a segment, so (1, 0) between (0, 0) and (2, 0) is inside.
  EXPECT_FALSE(Math2DUtils::IsPointInPoly({0, 0}, std::vector<Vector2>{}));
  EXPECT_TRUE(Math2DUtils::IsPointInPoly({1, 1}, std::vector<Vector2>{{1, 1}}));
  EXPECT_FALSE(Math2DUtils::IsPointInPoly({1, 1.1f}, std::vector<Vector2>{{1, 1}}));
  EXPECT_TRUE(Math2DUtils::IsPointInPoly({1, 0}, std::vector<Vector2>{{0, 0}, {2, 0}}));
}

TEST(Math2DUtilsPolygonTest, PointOnSegment) {
  struct Case {
    std::string name;
    Vector2 p, sa, sb;
    bool expected;
  };
  // An offset of 0.01 from the line is already a miss, and both ends count as on the segment.
  // Equal ends leave no direction to test against, so only that very point matches.
  const std::vector<Case> cases = {
      {"diagonal middle", {1, 1}, {0, 0}, {2, 2}, true},
      {"horizontal middle", {1, 0}, {0, 0}, {2, 0}, true},
      {"vertical middle", {0, 1.5f}, {0, 0}, {0, 2}, true},
      {"an end", {2, 2}, {0, 0}, {2, 2}, true},
      {"beyond an end", {3, 0}, {0, 0}, {2, 0}, false},
      {"before the start", {-0.5f, -0.5f}, {0, 0}, {2, 2}, false},
      {"beside the middle", {1, 1.01f}, {0, 0}, {2, 2}, false},
      {"beside a horizontal", {1, 0.01f}, {0, 0}, {2, 0}, false},
      {"equal ends, on them", {1, 1}, {1, 1}, {1, 1}, true},
      {"equal ends, elsewhere", {1, 2}, {1, 1}, {1, 1}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Math2DUtils::IsPointOnSegment(c.p, c.sa, c.sb), c.expected) << c.name;
}

TEST(Math2DUtilsPolygonTest, VectorsRectAndAverage) {
  // Rect takes a corner and a size, not two corners: x runs from -1 to 4, giving width 5, and y
  // from 3 to 5, giving height 2.
  EXPECT_EQ(Math2DUtils::GetVectorsRect(std::vector<Vector2>{{2, 3}, {-1, 5}, {4, 4}}), Rect(-1, 3, 5, 2));
  EXPECT_EQ(Math2DUtils::GetVectorsRect(std::vector<Vector2Int>{{2, 3}, {-1, 5}, {4, 4}}), Rect(-1, 3, 5, 2));
  EXPECT_EQ(Math2DUtils::GetVectorsRect(std::vector<Vector2Int>{{7, -2}}), Rect(7, -2, 0, 0));
  // An empty list has no minimum or maximum, so the result is a zero rectangle at the origin. The
  // average of nothing is likewise zero, with no division by the count.
  EXPECT_EQ(Math2DUtils::GetVectorsRect(std::vector<Vector2>{}), Rect(0, 0, 0, 0));
  EXPECT_EQ(Math2DUtils::GetVectorsRect(std::vector<Vector2Int>{}), Rect(0, 0, 0, 0));
  EXPECT_EQ(Math2DUtils::AverageVectors(std::vector<Vector2>{{2, 3}, {-1, 5}, {5, 4}}), Vector2(2, 4));
  EXPECT_EQ(Math2DUtils::AverageVectors(std::vector<Vector2>{}), Vector2(0, 0));
}

TEST(Math2DUtilsPolygonTest, Clockwise) {
  const std::vector<Vector2> reversed(kUnitSquare.rbegin(), kUnitSquare.rend());
  EXPECT_TRUE(Math2DUtils::IsPolyClockwise(kUnitSquare));
  EXPECT_FALSE(Math2DUtils::IsPolyClockwise(reversed));
  // Two points enclose no area either, yet they give false, unlike the flat triple below. Too few
  // points must therefore be ruled out before the sum is judged.
  EXPECT_FALSE(Math2DUtils::IsPolyClockwise(std::vector<Vector2>{{0, 0}, {1, 1}}));
  // No area: the sum is 0, which counts as clockwise.
  EXPECT_TRUE(Math2DUtils::IsPolyClockwise(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}}));
}

// ---- Outlines ----

TEST(Math2DUtilsOutlineTest, OutwardsOfASquareAreUnitMiters) {
  // Each corner moves by 1 along both axes, so these vectors have length sqrt(2), not 1. Scaling
  // one by d shifts both adjoining edges outwards by exactly d.
  const std::vector<Vector2> expected = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
  const std::vector<Vector2> reversed(kUnitSquare.rbegin(), kUnitSquare.rend());
  // Reversing the winding reverses only the order: every vertex keeps its own outward vector, so a
  // fixed left or right side would not pass.
  const std::vector<Vector2> expectedReversed(expected.rbegin(), expected.rend());
  ExpectPoints(Math2DUtils::GetPolyOutwards(kUnitSquare), expected);
  ExpectPoints(Math2DUtils::GetPolyOutwards(reversed), expectedReversed);
}

TEST(Math2DUtilsOutlineTest, ExpandPolyline) {
  // The amount is the distance to each side, so the full width here is 2. The outline runs along
  // the right side first and returns along the left, forming one closed polygon.
  ExpectPoints(Math2DUtils::ExpandPolyline(std::vector<Vector2>{{0, 0}, {2, 0}}, 1),
               {{0, -1}, {2, -1}, {2, 1}, {0, 1}});
  // At the bend (2, 0) the sides meet in a miter: (2.5, -0.5) on the outside and (1.5, 0.5) on the
  // inside. The open ends are cut square.
  ExpectPoints(Math2DUtils::ExpandPolyline(std::vector<Vector2>{{0, 0}, {2, 0}, {2, 2}}, 0.5f),
               {{0, -0.5f}, {2.5f, -0.5f}, {2.5f, 2}, {1.5f, 2}, {1.5f, 0.5f}, {0, 0.5f}});
  ExpectPoints(Math2DUtils::ExpandPolyline(std::vector<Vector2>{{3, 4}}, 1), {{3, 4}});
}

TEST(Math2DUtilsOutlineTest, RemovePolygonIntersectionsCutsASmallLoop) {
  // The edge (4, 0)-(4, 2) crosses (5, 1)-(3, 1): the loop through (4, 2)
  // and (5, 1) is cut off at (4, 1).
  const std::vector<Vector2> knotted = {{0, 0}, {4, 0}, {4, 2}, {5, 1}, {3, 1}, {3, 4}, {0, 4}};
  ExpectPoints(Math2DUtils::RemovePolygonIntersections(knotted), {{0, 0}, {4, 0}, {4, 1}, {3, 1}, {3, 4}, {0, 4}});
}

TEST(Math2DUtilsOutlineTest, RemovePolygonIntersectionsLeavesCleanAndSmallPolygons) {
  // Neighbouring edges share a vertex, and that contact must not be taken for a crossing. A
  // triangle has only neighbouring edges, so it has nothing to remove.
  const std::vector<Vector2> pentagon = {{0, 0}, {2, -1}, {4, 0}, {3, 3}, {1, 3}};
  ExpectPoints(Math2DUtils::RemovePolygonIntersections(pentagon), pentagon);
  const std::vector<Vector2> triangle = {{0, 0}, {1, 0}, {0, 1}};
  ExpectPoints(Math2DUtils::RemovePolygonIntersections(triangle), triangle);
}

// Vertex 0 is collected twice in one pass (once as the crossing at it, once
// as the vertex after the last); it must be removed once.
TEST(Math2DUtilsOutlineTest, RemovePolygonIntersectionsRemovesEachIndexOnce) {
  // The edge (1, -1)-(0, 3) reaches y = 0 a quarter of the way along, at x = 0.75. Both edges
  // lying on that axis contain this point, and the expected result keeps it twice, so callers may
  // meet repeated vertices.
  const std::vector<Vector2> poly = {{0, 0}, {2, 0}, {-1, 0}, {1, -1}, {0, 3}};
  ExpectPoints(Math2DUtils::RemovePolygonIntersections(poly), {{2, 0}, {0.75f, 0}, {0.75f, 0}});
}

}  // namespace
