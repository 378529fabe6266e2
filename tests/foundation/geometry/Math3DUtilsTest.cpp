// Space geometry: the spline's end points, barycentric coordinates and
// their degenerate case, segment crossings and projections.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/geometry/Math3DUtils.h"
#include "tests/engine/math/MathExpect.h"

namespace {

using engine::Vector3;
using TarsinExtra::Math3DUtils;

// Checks the space geometry helpers against small figures that can be worked out by hand, with a
// tolerance where rounding can creep in. Several helpers return a bool and write their results
// through reference arguments, so the tests check both, including what is written when the answer
// is false. Each test stands alone and calls static functions with its own values.
TEST(Math3DUtilsTest, CatmullRomPassesThroughTheInnerPointsAndBendsBetween) {
  const Vector3 p0{-1, 2, 0}, p1{0, 0, 1}, p2{3, 1, -2}, p3{5, -4, 2};
  EXPECT_TRUE(mathtest::Near(Math3DUtils::GetCatmullRomPosition(0, p0, p1, p2, p3), p1, 1e-6f));
  EXPECT_TRUE(mathtest::Near(Math3DUtils::GetCatmullRomPosition(1, p0, p1, p2, p3), p2, 1e-5f));
  // Midpoint: (-p0 + 9 p1 + 9 p2 - p3) / 16.
  EXPECT_TRUE(mathtest::Near(Math3DUtils::GetCatmullRomPosition(0.5f, p0, p1, p2, p3),
                             (-1.0f * p0 + 9.0f * p1 + 9.0f * p2 - p3) / 16.0f, 1e-5f));
  // With evenly spaced points the curve is a straight line: (0 + 9 + 18 - 3) / 16 = 1.5.
  EXPECT_TRUE(mathtest::Near(Math3DUtils::GetCatmullRomPosition(0.5f, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}),
                             Vector3(1.5f, 0, 0), 1e-6f));
  // t is not limited: beyond 1 the even spacing continues the line.
  EXPECT_TRUE(mathtest::Near(Math3DUtils::GetCatmullRomPosition(2, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}),
                             Vector3(3, 0, 0), 1e-5f));
}

// The weights u, v and w belong to corners a, b and c and add up to 1. A negative one puts the
// point outside.
struct BarycentricCase {
  const char* name;
  Vector3 p, a, b, c;
  bool inside;
  float u, v, w;
};

TEST(Math3DUtilsTest, BarycentricCoordinatesBelongToTheCornersInOrder) {
  // In the second case (1, 0, 1) is b + c - a, hence u = -1. A weight of exactly 0 still counts as
  // inside, as on the corner.
  const std::vector<BarycentricCase> cases = {
      {"inside", {0.25f, 0, 0.25f}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, true, 0.5f, 0.25f, 0.25f},
      {"outside past the long edge", {1, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, false, -1, 1, 1},
      {"on a corner", {1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, true, 0, 1, 0},
      {"above the plane projects down", {0.2f, 7, 0.6f}, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}, true, 0.2f, 0.2f, 0.6f},
  };
  for (const BarycentricCase& c : cases) {
    SCOPED_TRACE(c.name);
    float u = 0, v = 0, w = 0;
    EXPECT_EQ(Math3DUtils::Barycentric(c.p, c.a, c.b, c.c, u, v, w), c.inside);
    EXPECT_NEAR(u, c.u, 1e-6f);
    EXPECT_NEAR(v, c.v, 1e-6f);
    EXPECT_NEAR(w, c.w, 1e-6f);
  }
}

TEST(Math3DUtilsTest, DegenerateTriangleIsNeverInsideAndInverseGivesTheProjection) {
  float u = 0, v = 0, w = 0;
  // The corners lie on one line, so the weights have no defined value, even though the point is
  // itself a corner. False alone does not mean NaN: a point outside a proper triangle also gives
  // false, with usable weights.
  EXPECT_FALSE(Math3DUtils::Barycentric({1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, u, v, w));
  EXPECT_TRUE(std::isnan(u) && std::isnan(v) && std::isnan(w));

  const Vector3 a{0, 0, 0}, b{2, 0, 0}, c{0, 0, 2};
  ASSERT_TRUE(Math3DUtils::Barycentric({0.5f, 3, 0.5f}, a, b, c, u, v, w));
  // The height of 3 is lost on the way: the weights describe the foot of the point on the
  // triangle's plane.
  EXPECT_TRUE(mathtest::Near(Math3DUtils::InverseBarycentric(a, b, c, u, v, w), Vector3(0.5f, 0, 0.5f), 1e-6f));
}

TEST(Math3DUtilsTest, SegmentsPassingAtADistanceCrossAtTheMidpointOfTheirClosestPoints) {
  Vector3 hit{9, 9, 9};
  // The closest points are (0, 0, 0) and (0, 1, 0), so the reported crossing lies on neither
  // segment.
  EXPECT_TRUE(Math3DUtils::LineSegmentApproxIntersect({-1, 0, 0}, {1, 0, 0}, {0, 1, -1}, {0, 1, 1}, hit));
  EXPECT_TRUE(mathtest::Near(hit, Vector3(0, 0.5f, 0), 1e-6f));

  // Seeded again to show that a failed call overwrites the output with zero. These two segments
  // are parallel.
  hit = {9, 9, 9};
  EXPECT_FALSE(Math3DUtils::LineSegmentApproxIntersect({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, hit));
  EXPECT_EQ(hit, Vector3::zero);
  // The lines cross, but beyond the end of B.
  EXPECT_FALSE(Math3DUtils::LineSegmentApproxIntersect({-1, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 1, 3}, hit));
  EXPECT_EQ(hit, Vector3::zero);
}

TEST(Math3DUtilsTest, ProjectionOnASegmentIsNotClampedButReportsWhetherItLiesOnIt) {
  Vector3 proj;
  float factor = 0;
  // The factor is 3 / 2 = 1.5, past the end, so the result is false, but the projection is still
  // filled in.
  EXPECT_FALSE(Math3DUtils::ProjectPointOnSegment({3, 1, 0}, {0, 0, 0}, {2, 0, 0}, proj, factor));
  EXPECT_TRUE(mathtest::Near(proj, Vector3(3, 0, 0), 1e-6f));
  EXPECT_FLOAT_EQ(factor, 1.5f);
  EXPECT_TRUE(Math3DUtils::ProjectPointOnSegment({1, 5, 0}, {0, 0, 0}, {2, 0, 0}, proj, factor));
  EXPECT_FLOAT_EQ(factor, 0.5f);

  // The result is the vector from the point to its foot on the line, (1, 0, 0) - (1, 2, 0), not
  // the foot itself.
  EXPECT_TRUE(mathtest::Near(Math3DUtils::PointToLine({1, 2, 0}, {0, 0, 0}, {3, 0, 0}), Vector3(0, -2, 0), 1e-6f));
  EXPECT_TRUE(mathtest::Near(Math3DUtils::ProjectForward({1, 1, 0}, {1, 0, 0}), Vector3(1, 0, 0), 1e-5f));
  // A vector pointing against the direction gives zero, not a negative projection.
  EXPECT_LT(Math3DUtils::ProjectForward({-1, 1, 0}, {1, 0, 0}).Magnitude(), 1e-5f);
}

TEST(Math3DUtilsTest, TriangleTestIgnoresHeightAndCountsEdgesByWinding) {
  const Vector3 t1{0, 0, 0}, t2{1, 0, 0}, t3{0, 0, 1};
  EXPECT_TRUE(Math3DUtils::IsInTriangle({0.2f, 5, 0.2f}, t1, t2, t3));
  EXPECT_TRUE(Math3DUtils::IsInTriangle({0.2f, 5, 0.2f}, t1, t3, t2));
  // x + z is 1.6, beyond the long edge where it is 1.
  EXPECT_FALSE(Math3DUtils::IsInTriangle({0.8f, 0, 0.8f}, t1, t2, t3));
  // On an edge the side value is 0, which sides with the positive ones.
  EXPECT_TRUE(Math3DUtils::IsInTriangle({0.5f, 0, 0}, t1, t2, t3));
  // The reversed winding turns the other two side values negative, so the 0 on the edge no longer
  // agrees with them.
  EXPECT_FALSE(Math3DUtils::IsInTriangle({0.5f, 0, 0}, t1, t3, t2));
}

TEST(Math3DUtilsTest, BoundsOfPointListsAndBoxes) {
  const std::vector<engine::Vector3Int> cells = {{1, 2, 3}, {4, 0, 3}};
  const engine::BoundsInt box = Math3DUtils::GetBounds(cells);
  EXPECT_EQ(box.position, engine::Vector3Int(1, 0, 3));
  // The size is the plain difference of the corners, (4, 2, 3) - (1, 0, 3), without counting the
  // last cell, so a flat list has size 0 on that axis.
  EXPECT_EQ(box.size, engine::Vector3Int(3, 2, 0));
  EXPECT_EQ(Math3DUtils::GetBounds(std::vector<engine::Vector3Int>{}), engine::BoundsInt());

  const std::vector<Vector3> points = {{1, 2, 3}, {-1, 0, 5}};
  const engine::Bounds fbox = Math3DUtils::GetBounds(points);
  EXPECT_EQ(fbox.center, Vector3(0, 1, 4));
  EXPECT_EQ(fbox.size(), Vector3(2, 2, 2));
  EXPECT_EQ(Math3DUtils::AverageVectors(points), Vector3(0, 1, 4));
  EXPECT_EQ(Math3DUtils::AverageVectors({}), Vector3::zero);

  // The second argument is the full size, so the boxes reach from -1 to 1 and from 2 to 4 in x.
  // The union also covers the gap between them.
  const std::vector<engine::Bounds> boxes = {{{0, 0, 0}, {2, 2, 2}}, {{3, 0, 0}, {2, 2, 2}}};
  const engine::Bounds joined = Math3DUtils::UnionBounds(boxes);
  EXPECT_EQ(joined.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(joined.max(), Vector3(4, 1, 1));
  EXPECT_EQ(Math3DUtils::UnionBounds({}), engine::Bounds());
}

}  // namespace
