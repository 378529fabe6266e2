/*
 * Exercises planes and rays. A plane keeps a unit normal n and a distance d, and the signed
 * distance of a point p is Dot(n, p) + d, positive on the side the normal points to; the side,
 * closest-point, flip and move checks follow from that. A ray normalizes its direction when built,
 * so the enter value from Raycast is a real length and can go straight into GetPoint.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Plane.h"
#include "tests/engine/math/MathExpect.h"

using engine::Plane;
using engine::Ray;
using engine::Vector3;
using mathtest::Near;

namespace {

TEST(PlaneConstruction, NormalIsUnitAndDistanceIsMinusNDotP) {
  // The normal must be normalized before the distance is taken: -Dot(up, p) is -2, while the raw
  // normal of length 3 would give -6.
  const Plane p(Vector3(0, 3, 0), Vector3(5, 2, -1));
  EXPECT_EQ(p.normal, Vector3::up);
  EXPECT_FLOAT_EQ(p.distance, -2.0f);
  // A distance passed in directly is kept as it is, not divided by the normal's length of 2.
  const Plane q(Vector3(0, 0, 2), 4.0f);
  EXPECT_EQ(q.normal, Vector3::forward);
  EXPECT_FLOAT_EQ(q.distance, 4.0f);
  // Cross(b - a, c - a) = Cross(right, forward) = down.
  const Plane r(Vector3(0, 1, 0), Vector3(1, 1, 0), Vector3(0, 1, 1));
  EXPECT_EQ(r.normal, Vector3::down);
  EXPECT_FLOAT_EQ(r.distance, 1.0f);
  EXPECT_FLOAT_EQ(r.GetDistanceToPoint(Vector3(7, 1, -3)), 0.0f);
}

TEST(PlaneQueries, SidesDistancesAndClosestPoint) {
  const Plane p(Vector3::up, Vector3(0, 2, 0));
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(1, 5, 1)), 3.0f);
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(1, -1, 1)), -3.0f);
  EXPECT_TRUE(p.GetSide(Vector3(0, 3, 0)));
  EXPECT_FALSE(p.GetSide(Vector3(0, 2, 0))) << "points on the plane count as behind";
  EXPECT_TRUE(p.SameSide(Vector3(0, 3, 0), Vector3(9, 4, 9)));
  // The first point lies on the plane, which counts as behind, so it shares a side with the point
  // below.
  EXPECT_TRUE(p.SameSide(Vector3(0, 2, 0), Vector3(0, -4, 0)));
  EXPECT_FALSE(p.SameSide(Vector3(0, 3, 0), Vector3(0, 1, 0)));
  // The signed distance is -7 - 2 = -9, and moving back by it along the normal gives y = 2.
  EXPECT_EQ(p.ClosestPointOnPlane(Vector3(4, -7, 5)), Vector3(4, 2, 5));
}

TEST(PlaneEdits, FlipAndTranslate) {
  Plane p(Vector3::up, Vector3(0, 2, 0));
  // Flipping negates both normal and distance, so the plane stays in place and signed distances
  // change sign.
  const Plane f = p.flipped();
  EXPECT_EQ(f.normal, Vector3::down);
  EXPECT_FLOAT_EQ(f.GetDistanceToPoint(Vector3(0, 5, 0)), -3.0f);
  // Moving the plane up by 1 puts y = 3 on it.
  p.Translate(Vector3(4, 1, 0));
  // Only the part of the offset along the normal moves the plane; the 4 along x slides it within
  // itself.
  EXPECT_FLOAT_EQ(p.GetDistanceToPoint(Vector3(0, 3, 0)), 0.0f);
  const Plane moved = Plane::Translate(Plane(Vector3::up, 0.0f), Vector3(0, -2, 0));
  EXPECT_FLOAT_EQ(moved.GetDistanceToPoint(Vector3(0, -2, 0)), 0.0f);
}

// The enter value matters on a miss too: 0 when the ray is parallel, a negative distance when the
// plane lies behind the origin.
struct RaycastCase {
  Vector3 origin;
  Vector3 direction;
  bool hit;
  float enter;
};

TEST(PlaneRaycast, HitsParallelAndBehind) {
  const Plane ground(Vector3::up, Vector3::zero);
  // In the slanted row the direction becomes 0, -0.6, 0.8, so falling 3 takes 3 / 0.6 = 5.
  const std::vector<RaycastCase> cases = {
      {{0, 5, 0}, {0, -1, 0}, true, 5},           // straight down
      {{0, 3, 0}, {0, -3, 4}, true, 5},           // slanted: 3-4-5
      {{0, 5, 0}, {1, 0, 0}, false, 0},           // parallel
      {{0, 0, 0}, {1, 0, 1}, false, 0},           // parallel, lying on the plane
      {{0, 5, 0}, {0, 1, 0}, false, -5},          // plane behind the origin
      {{0, -2, 0}, {0, -1, 0}, false, -2},        // below, looking further down
      {{0, -2, 0}, {0, 1, 0}, true, 2},           // below, looking up through it
  };
  for (const RaycastCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin << " direction " << c.direction);
    // No row expects 123, so a miss that leaves enter unwritten fails.
    float enter = 123.0f;
    EXPECT_EQ(ground.Raycast(Ray(c.origin, c.direction), enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-5f);
  }
  float enter = 0;
  // The unit direction drops 1 / sqrt(2) per unit, so enter is 4 * sqrt(2) and z gains as much as
  // y loses: 2 + 4 = 6.
  const Ray ray(Vector3(1, 4, 2), Vector3(0, -1, 1));
  ASSERT_TRUE(ground.Raycast(ray, enter));
  EXPECT_TRUE(Near(ray.GetPoint(enter), Vector3(1, 0, 6), 1e-5f));
}

TEST(RayConstruction, DirectionIsNormalized) {
  const Ray ray(Vector3(1, 0, 0), Vector3(0, 0, 10));
  EXPECT_EQ(ray.direction, Vector3::forward);
  EXPECT_EQ(ray.GetPoint(2.5f), Vector3(1, 0, 2.5f));
  // The direction has length 5, so going 5 along it adds 3 and 4 to the origin.
  const engine::Ray2D ray2(engine::Vector2(0, 1), engine::Vector2(3, 4));
  EXPECT_EQ(ray2.GetPoint(5), engine::Vector2(3, 5));
  // A zero direction stays zero instead of turning into NaN.
  EXPECT_EQ(Ray(Vector3::zero, Vector3::zero).direction, Vector3::zero);
}

}  // namespace
