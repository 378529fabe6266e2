/*
 * Builds paths from small hand-made point lists and compares the measured points and interpolation
 * results with values worked out by hand. Construction fixes each point's distances, direction and
 * links to its neighbours. The lookups by distance, by path, by point or by fraction then read
 * that chain and give an empty optional when no position exists, which is why the tests check for
 * a value before dereferencing. Two numberings meet here: the index fields of points and results
 * count from 1, while pathIndex, pointIndex and the lookup arguments count from 0.
 */
#include "workpiece/path/ProcessedPathGroup.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using TarsinExtra::PathGroup;
using TarsinExtra::ProcessedPathGroup;

// Compares component by component with a tolerance, since interpolated floats need not match
// exactly. The label names the table row or sample in a failure, and the checks are non-fatal, so
// a loop goes on to its next case.
void ExpectNear(Vector3 expected, Vector3 actual, const std::string& label) {
  EXPECT_NEAR(expected.x, actual.x, 1e-5f) << label;
  EXPECT_NEAR(expected.y, actual.y, 1e-5f) << label;
  EXPECT_NEAR(expected.z, actual.z, 1e-5f) << label;
}

// An L: 3 along x, then 4 along z; length 7.
ProcessedPathGroup LPath() {
  // This list is gone when the function returns, so tests using the result rely on the group not
  // referring back to it.
  const std::vector<Vector3> points{{0, 0, 0}, {3, 0, 0}, {3, 0, 4}};
  return ProcessedPathGroup(points);
}

TEST(ProcessedPathGroupTest, MeasuresEveryPointAlongTheChain) {
  const ProcessedPathGroup path = LPath();
  ASSERT_EQ(path.points().size(), 3u);
  EXPECT_EQ(path.pathCount(), 1);
  EXPECT_FLOAT_EQ(path.length(), 7);
  const auto& p = path.points();
  EXPECT_EQ(p[0].index, 1);
  EXPECT_EQ(p[2].index, 3);
  // deltaDist is the step from the previous point, totalDist the sum from the start: 0, 3, then 3
  // + 4 = 7.
  EXPECT_FLOAT_EQ(p[1].deltaDist, 3);
  EXPECT_FLOAT_EQ(p[2].totalDist, 7);
  EXPECT_EQ(p[0].dir, Vector3(1, 0, 0));
  EXPECT_EQ(p[1].dir, Vector3(0, 0, 1));
  // The last point keeps the direction it was reached from.
  EXPECT_EQ(p[2].dir, Vector3(0, 0, 1));
  // The links are compared by address: they must lead to the elements of this same points()
  // container, with null at both ends.
  EXPECT_EQ(p[0].prev(), nullptr);
  EXPECT_EQ(p[0].next(), &p[1]);
  EXPECT_EQ(p[2].prev(), &p[1]);
  EXPECT_EQ(p[2].next(), nullptr);
}

// When position is empty, direction and both indices are never compared; their zeros are only
// fillers.
struct InterpolateCase {
  const char* name;
  float dist;
  bool clamped;
  std::optional<Vector3> position;  // none: no interpolation
  Vector3 direction;
  int index1;
  int index2;
};

// A distance is located in its segment and turned into a ratio: 4 lies 1 past the corner at 3, so
// (4 - 3) / 4 = 0.25 of the second segment, giving z = 1 between points 2 and 3. A distance
// exactly on a point reports that point twice.
TEST(ProcessedPathGroupTest, InterpolatesByDistance) {
  const ProcessedPathGroup path = LPath();
  const std::vector<InterpolateCase> cases{
      {"start", 0, true, Vector3(0, 0, 0), {1, 0, 0}, 1, 1},
      // Between two points the directions blend: not of unit length.
      {"middle of the first segment", 1.5f, true, Vector3(1.5f, 0, 0), {0.5f, 0, 0.5f}, 1, 2},
      {"on the corner", 3, true, Vector3(3, 0, 0), {0, 0, 1}, 2, 2},
      {"a quarter into the second segment", 4, true, Vector3(3, 0, 1), {0, 0, 1}, 2, 3},
      {"the end", 7, true, Vector3(3, 0, 4), {0, 0, 1}, 3, 3},
      {"past the end, clamped", 9, true, Vector3(3, 0, 4), {0, 0, 1}, 3, 3},
      {"before the start, clamped", -2, true, Vector3(0, 0, 0), {1, 0, 0}, 1, 1},
      {"past the end", 9, false, std::nullopt, {}, 0, 0},
      {"before the start", -0.5f, false, std::nullopt, {}, 0, 0},
      {"not a number", std::nanf(""), true, std::nullopt, {}, 0, 0},
  };
  for (const InterpolateCase& c : cases) {
    const auto at = path.Interpolate(c.dist, c.clamped);
    ASSERT_EQ(at.has_value(), c.position.has_value()) << c.name;
    // Rows that expect no result end here, before anything is dereferenced.
    if (!at) continue;
    ExpectNear(*c.position, at->position(), c.name);
    ExpectNear(c.direction, at->direction(), c.name);
    EXPECT_EQ(at->index1, c.index1) << c.name;
    EXPECT_EQ(at->index2, c.index2) << c.name;
  }
}

TEST(ProcessedPathGroupTest, LonePointHasNoLengthAndNoDirection) {
  const std::vector<Vector3> points{{2, 1, 5}};
  const ProcessedPathGroup path(points);
  EXPECT_FLOAT_EQ(path.length(), 0);
  const auto at = path.Interpolate(0);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->position(), Vector3(2, 1, 5));
  EXPECT_EQ(at->direction(), Vector3::zero);
}

TEST(ProcessedPathGroupTest, EmptyPathGivesNothing) {
  const ProcessedPathGroup path(std::vector<Vector3>{});
  EXPECT_FLOAT_EQ(path.length(), 0);
  EXPECT_FALSE(path.Interpolate(0));
  EXPECT_FALSE(path.InterpolatePosition(0));
  EXPECT_TRUE(path.Explode(4).empty());
  EXPECT_TRUE(ProcessedPathGroup::Process(nullptr).empty());
}

// The running distances are 0, 1, 1, 2, so two points share distance 1. Choosing the later one
// with ratio 0 avoids a division by the zero length between them.
TEST(ProcessedPathGroupTest, ZeroLengthSegmentTakesTheLaterPoint) {
  const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  const ProcessedPathGroup path(points);
  const auto at = path.Interpolate(1);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->point1(), &path.points()[2]);
  EXPECT_FLOAT_EQ(at->ratio, 0);
  EXPECT_FLOAT_EQ(path.points()[2].deltaDist, 0);
}

// The jump from (1, 0, 0) to (1, 0, 2) adds 2, so the running distances are 0, 1, 3, 4.
TEST(ProcessedPathGroupTest, JumpBetweenPathsCountsAsADistance) {
  PathGroup group;
  group.paths.push_back({{{0, 0, 0}, {1, 0, 0}}});
  group.paths.push_back({{{1, 0, 2}, {1, 0, 3}}});
  const ProcessedPathGroup path(group);
  ASSERT_EQ(path.points().size(), 4u);
  EXPECT_EQ(path.pathCount(), 2);
  EXPECT_FLOAT_EQ(path.length(), 4);
  const auto& second = path.points()[2];
  EXPECT_EQ(second.pathIndex, 1);
  EXPECT_EQ(second.pointIndex, 0);
  EXPECT_FLOAT_EQ(second.totalDist, 3);
  // The jump into a path is that path's first step.
  EXPECT_FLOAT_EQ(second.pathDist, 2);
  EXPECT_FLOAT_EQ(path.points()[3].pathDist, 3);

  // The offset counts from the path's first point, after the jump: 3 + 0.5 = 3.5, hence z = 2.5.
  const auto fromPath = path.InterpolateFromPath(1, 0.5f);
  ASSERT_TRUE(fromPath);
  ExpectNear(Vector3(1, 0, 2.5f), fromPath->position(), "from path 1");
  EXPECT_FALSE(path.InterpolateFromPath(2, 0));
  EXPECT_FALSE(path.InterpolateFromPath(-1, 0));
  // Point 1 is the second point, at distance 1; one further is 2, the middle of the jump that
  // spans 1 to 3.
  const auto fromPoint = path.InterpolateFromPoint(1, 1);
  ASSERT_TRUE(fromPoint);
  ExpectNear(Vector3(1, 0, 1), fromPoint->position(), "from point 1, halfway through the jump");
  EXPECT_FALSE(path.InterpolateFromPoint(4, 0));
}

TEST(ProcessedPathGroupTest, ExplodeGroupAppendsWithoutClearing) {
  PathGroup group;
  group.paths.push_back({{{0, 0, 0}}});
  group.paths.push_back({{{1, 0, 0}, {2, 0, 0}}});
  // The entry already present carries values no exploded point has, so its survival at the front
  // shows that the three new ones were appended.
  std::vector<PathGroup::PointDetail> details{{{9, 9, 9}, 7, 7}};
  group.ExplodeGroup(details);
  ASSERT_EQ(details.size(), 4u);
  EXPECT_EQ(details[0].pathIndex, 7);
  EXPECT_EQ(details[3].position, Vector3(2, 0, 0));
  EXPECT_EQ(details[3].pathIndex, 1);
  EXPECT_EQ(details[3].pointIndex, 1);
}

// The whole part picks a point and the fraction the way to the next: 1.25 is a quarter of the 4
// units after points()[1], so z = 1. Clamping helps only below zero; from the last point on there
// is no following point, and the result is empty either way.
TEST(ProcessedPathGroupTest, InterpolatesByFractionalPointIndex) {
  const ProcessedPathGroup path = LPath();
  struct Case {
    const char* name;
    float index;
    bool clamped;
    std::optional<Vector3> position;
  };
  const std::vector<Case> cases{
      {"between the last two", 1.25f, true, Vector3(3, 0, 1)},
      {"on the first", 0, true, Vector3(0, 0, 0)},
      {"negative, clamped", -0.5f, true, Vector3(0, 0, 0)},
      {"negative", -0.5f, false, std::nullopt},
      {"the last point has no second", 2, true, std::nullopt},
      {"beyond the points", 3.5f, true, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto at = path.InterpolatePosition(c.index, c.clamped);
    ASSERT_EQ(at.has_value(), c.position.has_value()) << c.name;
    if (at) ExpectNear(*c.position, at->position(), c.name);
  }
  // Half of the length 7 is 3.5, which is 0.5 past the corner.
  const auto normalized = path.InterpolateNormalized(0.5f);
  ASSERT_TRUE(normalized);
  ExpectNear(Vector3(3, 0, 0.5f), normalized->position(), "halfway");
}

// Seven samples include both ends, so they lie 3 / 6 = 0.5 apart. The smoothed sample matches a
// Catmull-Rom midpoint, (-a + 9b + 9c - d) / 16: x = (9 + 18 - 2) / 16 = 1.5625 and z = -1 / 16 =
// -0.0625.
TEST(ProcessedPathGroupTest, ResamplesEvenlyAndSmoothsInnerSegments) {
  // Three unit segments: along x twice, then along z.
  const std::vector<Vector3> points{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 0, 1}};
  const ProcessedPathGroup path(points);
  const std::vector<Vector3> linear{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {1.5f, 0, 0},
                                    {2, 0, 0}, {2, 0, 0.5f}, {2, 0, 1}};
  // Only the middle segment has a point on both sides; there the curve
  // swings out before the turn. The outer segments stay straight.
  const std::vector<Vector3> smooth{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}, {1.5625f, 0, -0.0625f},
                                    {2, 0, 0}, {2, 0, 0.5f}, {2, 0, 1}};
  const std::vector<Vector3> explode = path.Explode(7);
  const std::vector<Vector3> smoothExplode = path.SmoothExplode(7);
  ASSERT_EQ(explode.size(), linear.size());
  ASSERT_EQ(smoothExplode.size(), smooth.size());
  for (std::size_t i = 0; i < linear.size(); ++i) {
    ExpectNear(linear[i], explode[i], "explode " + std::to_string(i));
    ExpectNear(smooth[i], smoothExplode[i], "smooth " + std::to_string(i));
  }
  // Spacing needs at least two samples; with exactly two, only the end points remain.
  EXPECT_TRUE(path.Explode(1).empty());
  EXPECT_EQ(path.Explode(2), (std::vector<Vector3>{{0, 0, 0}, {2, 0, 1}}));
}

// At ratio 0 or 1 the unused end is replaced by the point actually hit, which is how a lookup on
// the corner reports index 2 twice.
TEST(ProcessedPathGroupTest, InterpolationEndsCollapseOntoOnePoint) {
  const ProcessedPathGroup path = LPath();
  const auto& p = path.points();
  const ProcessedPathGroup::Interpolation atStart(&p[0], &p[1], 0);
  EXPECT_EQ(atStart.point2(), &p[0]);
  EXPECT_EQ(atStart.index2, 1);
  const ProcessedPathGroup::Interpolation atEnd(&p[0], &p[1], 1);
  EXPECT_EQ(atEnd.point1(), &p[1]);
  EXPECT_EQ(atEnd.index1, 2);
  EXPECT_FLOAT_EQ(atEnd.totalDist(), 3);
  // A missing point gives the defaults.
  const ProcessedPathGroup::Interpolation open(&p[0], nullptr, 0.5f);
  EXPECT_EQ(open.position(), Vector3::zero);
  EXPECT_EQ(open.up(), Vector3::up);
}

// After the move, next() must give an element of the new owner's points. Distance 5 is 2 past the
// corner, so z = 2.
TEST(ProcessedPathGroupTest, MovingKeepsTheLinks) {
  ProcessedPathGroup path = LPath();
  const ProcessedPathGroup moved(std::move(path));
  EXPECT_EQ(moved.points()[0].next(), &moved.points()[1]);
  const auto at = moved.Interpolate(5);
  ASSERT_TRUE(at);
  EXPECT_EQ(at->position(), Vector3(3, 0, 2));
}

}  // namespace
