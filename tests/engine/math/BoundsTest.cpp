/*
 * Exercises the float box Bounds and the integer box BoundsInt by building small boxes, changing
 * them and comparing corners, sizes and query results with hand-worked values. The float box is
 * built from a centre and a full size and counts its faces as inside; the integer box is built
 * from a minimum corner and a size and leaves its upper faces out. Several tests change one box
 * step by step, so a later expectation depends on the calls before it. Table tests put the row
 * into SCOPED_TRACE, so a failure names the input that caused it.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/BoundsInt.h"
#include "tests/engine/math/MathExpect.h"

using engine::Bounds;
using engine::BoundsInt;
using engine::Ray;
using engine::Vector3;
using engine::Vector3Int;
using mathtest::Near;

namespace {

TEST(BoundsShape, SizeIsTwiceTheExtents) {
  // The second argument is the full size, so the extents are half of it and the corners lie at
  // centre minus and plus the extents: 1 - 2 = -1 and 1 + 2 = 3 on x.
  Bounds b(Vector3(1, 2, 3), Vector3(4, 6, 8));
  EXPECT_EQ(b.extents, Vector3(2, 3, 4));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 5, 7));
  b.SetMinMax(Vector3(0, 0, 0), Vector3(2, 4, 6));
  EXPECT_EQ(b.center, Vector3(1, 2, 3));
  EXPECT_EQ(b.size(), Vector3(2, 4, 6));
  b.SetMin(Vector3(-2, 0, 0));
  EXPECT_EQ(b.max(), Vector3(2, 4, 6)) << "setting min keeps max";
  // Expand adds to the full size, not to each side. SetMin left the size at 4, 4, 6, so adding 2
  // gives 6, 6, 8 and each face moves out by 1.
  b.Expand(2.0f);
  EXPECT_EQ(b.size(), Vector3(6, 6, 8));
  b.Expand(Vector3(0, 2, 0));
  EXPECT_EQ(b.size(), Vector3(6, 8, 8));
}

TEST(BoundsEncapsulate, GrowsToHoldPointsAndBoxes) {
  Bounds b(Vector3::zero, Vector3::zero);
  b.Encapsulate(Vector3(2, -1, 0));
  b.Encapsulate(Vector3(-1, 3, 1));
  EXPECT_EQ(b.min(), Vector3(-1, -1, 0));
  EXPECT_EQ(b.max(), Vector3(2, 3, 1));
  b.Encapsulate(Vector3(0, 0, 0));
  EXPECT_EQ(b.max(), Vector3(2, 3, 1)) << "an inside point changes nothing";
  // This box spans 9, -1, -1 to 11, 1, 1, so only min z and max x move.
  b.Encapsulate(Bounds(Vector3(10, 0, 0), Vector3(2, 2, 2)));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(11, 3, 1));
}

TEST(BoundsQueries, ContainsIntersectsClosestAndDistance) {
  const Bounds b(Vector3::zero, Vector3(2, 2, 2));
  EXPECT_TRUE(b.Contains(Vector3(1, 1, 1))) << "faces are inside";
  EXPECT_FALSE(b.Contains(Vector3(1.001f, 0, 0)));
  EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2)))) << "touching boxes intersect";
  EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
  EXPECT_EQ(b.ClosestPoint(Vector3(5, 0.5f, -3)), Vector3(1, 0.5f, -1));
  EXPECT_EQ(b.ClosestPoint(Vector3(0.5f, 0.5f, 0.5f)), Vector3(0.5f, 0.5f, 0.5f));
  // The closest point is 1, 1, 0, so the offsets are 3 and 4.
  EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4, 5, 0)), 9.0f + 16.0f);
  EXPECT_EQ(b.SqrDistance(Vector3(0.5f, 0, 0)), 0.0f);
}

struct RayCase {
  Vector3 origin;
  Vector3 direction;
  bool hit;
  float distance;
};

TEST(BoundsIntersectRay, SlabTest) {
  const Bounds b(Vector3::zero, Vector3(2, 2, 2));
  const std::vector<RayCase> cases = {
      {{-5, 0, 0}, {1, 0, 0}, true, 4},        // straight in
      {{0, 0, 0}, {1, 0, 0}, true, 0},         // from the centre
      {{0.5f, 0, 0}, {0, 0, -1}, true, 0},     // from inside, any direction
      {{5, 0, 0}, {1, 0, 0}, false, 0},        // pointing away
      {{-5, 3, 0}, {1, 0, 0}, false, 0},       // parallel to a slab, outside it
      {{-5, 1, 0}, {1, 0, 0}, true, 4},        // grazing the top face
      {{-3, -3, -3}, {1, 1, 1}, true, 3.4641016f},  // through the corner (2,2,2)·sqrt3
      {{-5, 0, 0}, {1, 1.2f, 0}, false, 0},    // climbs out before reaching x = -1
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.origin << " direction " << c.direction);
    // No row expects -1, so a miss that leaves the output unwritten fails the distance check;
    // misses must report 0.
    float distance = -1.0f;
    EXPECT_EQ(b.IntersectRay(Ray(c.origin, c.direction), distance), c.hit);
    EXPECT_NEAR(distance, c.distance, 1e-5f);
  }
}

TEST(BoundsIntShape, SetMinKeepsMax) {
  // The first argument is the minimum corner, and max is position plus size: 1 + 4, 2 + 5, 3 + 6.
  BoundsInt b(Vector3Int(1, 2, 3), Vector3Int(4, 5, 6));
  EXPECT_EQ(b.max(), Vector3Int(5, 7, 9));
  // The size absorbs the move so that max stays: 5 - 0, 7 - 4, 9 - 3.
  b.SetMin(Vector3Int(0, 4, 3));
  EXPECT_EQ(b.max(), Vector3Int(5, 7, 9));
  EXPECT_EQ(b.position, Vector3Int(0, 4, 3));
  EXPECT_EQ(b.size, Vector3Int(5, 3, 6));
  b.SetMax(Vector3Int(2, 5, 4));
  EXPECT_EQ(b.min(), Vector3Int(0, 4, 3));
  EXPECT_EQ(b.size, Vector3Int(2, 1, 1));
  EXPECT_EQ(b.center(), Vector3(1, 4.5f, 3.5f));
  // A negative size makes position the upper end on that axis, so xMin and xMax must sort 3 and 3
  // - 2 = 1.
  const BoundsInt negative(Vector3Int(3, 3, 3), Vector3Int(-2, 1, 1));
  EXPECT_EQ(negative.xMin(), 1);
  EXPECT_EQ(negative.xMax(), 3);
}

TEST(BoundsIntContains, HalfOpen) {
  const BoundsInt b(0, 0, 0, 2, 3, 4);
  // The upper corner is 2, 3, 4 and is excluded on each axis, so 1, 2, 3 is the last cell inside.
  const std::vector<std::pair<Vector3Int, bool>> cases = {
      {{0, 0, 0}, true}, {{1, 2, 3}, true}, {{2, 0, 0}, false}, {{0, 3, 0}, false},
      {{0, 0, 4}, false}, {{-1, 0, 0}, false},
  };
  for (const auto& [p, inside] : cases) {
    SCOPED_TRACE(testing::Message() << p);
    EXPECT_EQ(b.Contains(p), inside);
  }
}

TEST(BoundsIntPositions, XThenYThenZ) {
  std::vector<Vector3Int> cells;
  for (const Vector3Int cell : BoundsInt(0, 0, 0, 2, 2, 2).allPositionsWithin()) cells.push_back(cell);
  const std::vector<Vector3Int> expected = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0},
                                            {0, 0, 1}, {1, 0, 1}, {0, 1, 1}, {1, 1, 1}};
  EXPECT_EQ(cells, expected);
  // One zero axis leaves no cells although the other two are 3 long, and begin must equal end so
  // that a range-for never enters its body.
  const BoundsInt flat(0, 0, 0, 3, 0, 3);
  EXPECT_TRUE(flat.allPositionsWithin().empty());
  EXPECT_TRUE(flat.allPositionsWithin().begin() == flat.allPositionsWithin().end());
}

TEST(BoundsIntClamp, ClampToBoundsIntersects) {
  BoundsInt b(-1, -1, -1, 4, 4, 4);
  // The box spans -1 to 3 on each axis. On y the overlap with 0 to 10 is 0 to 3, so there the box
  // itself sets the upper end, while on x and z the limit of 2 does.
  b.ClampToBounds(BoundsInt(0, 0, 0, 2, 10, 2));
  EXPECT_EQ(b, BoundsInt(0, 0, 0, 2, 3, 2));
}

}  // namespace
