// Gift-wrapping hull in the x-z plane, including inputs on which a wrap that
// starts off a corner or steps onto a repeated start point never ends.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "foundation/math/ConvexHull.h"

namespace {

using engine::Vector3;

// Points of the x-z plane; y is set to something that must not matter.
Vector3 XZ(float x, float z) { return {x, x * 7 - z, z}; }

std::vector<Vector3> XZ(const std::vector<std::pair<float, float>>& points) {
  std::vector<Vector3> out;
  for (const auto& [x, z] : points) out.push_back(XZ(x, z));
  return out;
}

TEST(ConvexHullTest, Orientation) {
  EXPECT_EQ(ConvexHull::Orientation(XZ(0, 0), XZ(1, 0), XZ(1, 1)), 2);
  EXPECT_EQ(ConvexHull::Orientation(XZ(0, 0), XZ(1, 1), XZ(1, 0)), 1);
  EXPECT_EQ(ConvexHull::Orientation(XZ(0, 0), XZ(1, 1), XZ(3, 3)), 0);
}

TEST(ConvexHullTest, Hulls) {
  struct Case {
    std::string name;
    std::vector<std::pair<float, float>> points;
    std::vector<std::pair<float, float>> hull;
  };
  const std::vector<Case> cases = {
      {"square and centre", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5f, 0.5f}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"first leftmost corner starts", {{2, 2}, {0, 2}, {1, 1}, {0, 0}, {2, 0}}, {{0, 2}, {0, 0}, {2, 0}, {2, 2}}},
      // The first leftmost point lies inside the left edge.
      {"leftmost point inside an edge", {{0, 1}, {0, 2}, {0, 0}, {2, 0}, {2, 2}}, {{0, 2}, {0, 0}, {2, 0}, {2, 2}}},
      {"repeated start point", {{0, 0}, {2, 0}, {0, 2}, {0, 0}, {2, 2}}, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {"points inside edges", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}},
       {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {"triangle", {{3, 1}, {0, 0}, {1, 4}}, {{0, 0}, {3, 1}, {1, 4}}},
      {"all on one line", {{0, 0}, {2, 2}, {1, 1}}, {{0, 0}, {2, 2}}},
      {"one point three times", {{1, 1}, {1, 1}, {1, 1}}, {{1, 1}}},
  };
  for (const Case& c : cases) {
    const auto hull = ConvexHull::Compute(XZ(c.points));
    ASSERT_TRUE(hull.has_value()) << c.name;
    const std::vector<Vector3> expected = XZ(c.hull);
    ASSERT_EQ(hull->size(), expected.size()) << c.name;
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ((*hull)[i], expected[i]) << c.name << " corner " << i;
  }
}

TEST(ConvexHullTest, FewerThanThreePointsGiveNothing) {
  EXPECT_FALSE(ConvexHull::Compute(std::vector<Vector3>{}).has_value());
  EXPECT_FALSE(ConvexHull::Compute(XZ({{0, 0}, {1, 1}})).has_value());
}

TEST(ConvexHullTest, NaNInputEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto hull = ConvexHull::Compute(std::vector<Vector3>{{nan, 0, 0}, {1, 0, 1}, {0, 0, nan}, {2, 0, 0}});
  ASSERT_TRUE(hull.has_value());
  EXPECT_LE(hull->size(), 4u);
}

// Grid points repeat and line up often; every hull must close on distinct
// corners with no point outside any edge, and no corner inside an edge.
TEST(ConvexHullTest, RandomGridPointsGiveAClosedConvexHull) {
  engine::RandomGenerator random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<Vector3> points;
    const int count = random.Range(3, 30);
    for (int i = 0; i < count; ++i) {
      points.push_back(XZ(static_cast<float>(random.Range(0, 5)), static_cast<float>(random.Range(0, 5))));
    }
    const auto hull = ConvexHull::Compute(points);
    ASSERT_TRUE(hull.has_value());
    const std::size_t h = hull->size();
    ASSERT_LE(h, points.size()) << "round " << round;
    if (h < 3) continue;  // all points on one line
    for (std::size_t i = 0; i < h; ++i) {
      const Vector3 a = (*hull)[i];
      const Vector3 b = (*hull)[(i + 1) % h];
      ASSERT_EQ(ConvexHull::Orientation((*hull)[(i + h - 1) % h], a, b), 2) << "round " << round << " corner " << i;
      for (const Vector3& p : points) {
        ASSERT_NE(ConvexHull::Orientation(a, b, p), 1) << "round " << round << " edge " << i;
      }
    }
  }
}

}  // namespace
