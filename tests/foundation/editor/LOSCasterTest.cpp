// The sweep of a line-of-sight cast: ray count from the arc length, the turn
// from -angle/2 to +angle/2, the reduced reach, and the cones that have no
// sensible count.

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "foundation/editor/LOSCaster.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;
using TarsinExtra::LOSCaster;

class LOSCasterTest : public testsupport::EngineTest {
 protected:
  LOSCaster* caster = engine::GameObject::Create("eye")->AddComponent<LOSCaster>();
};

TEST_F(LOSCasterTest, RaysSweepTheConeAtTheReducedReach) {
  caster->cone = {90, 10};
  caster->arcLengthPerRay = 4;  // arc 15.7: ceil(3.93) = 4 steps, 5 rays
  caster->coneDistanceReduction = 0.5f;
  const auto cast = caster->Cast({1, 0, 0}, {0, 0, 2}, {0, 3, 0});
  EXPECT_EQ(cast.direction, Vector3(0, 0, 1));
  EXPECT_EQ(cast.up, Vector3(0, 1, 0));
  EXPECT_EQ(cast.coneData.distance, 10.0f);
  ASSERT_EQ(cast.lines.size(), 5u);

  const auto& first = cast.lines.front();
  EXPECT_FLOAT_EQ(first.angle, -45);
  EXPECT_FLOAT_EQ(first.sweepRatio, 0);
  EXPECT_EQ(first.start, Vector3(1, 0, 0));
  // Turned 45 degrees left of forward about up, 5 long.
  EXPECT_TRUE(mathtest::Near(first.farEnd, Vector3(1 - 3.5355339f, 0, 3.5355339f), 1e-4f));
  EXPECT_EQ(first.nearEnd, first.farEnd);
  EXPECT_FLOAT_EQ(first.nearDistance, 5);
  EXPECT_FLOAT_EQ(cast.lines[2].angle, 0);
  EXPECT_TRUE(mathtest::Near(cast.lines[2].farEnd, Vector3(1, 0, 5), 1e-5f));
  EXPECT_FLOAT_EQ(cast.lines.back().angle, 45);
  EXPECT_FLOAT_EQ(cast.lines.back().sweepRatio, 1);
}

TEST_F(LOSCasterTest, ZeroConeStillHasItsTwoEdgeRays) {
  caster->cone = {0, 10};
  const auto cast = caster->Cast({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  ASSERT_EQ(cast.lines.size(), 2u);
  EXPECT_FLOAT_EQ(cast.lines[0].sweepRatio, 0);
  EXPECT_FLOAT_EQ(cast.lines[1].sweepRatio, 1);
  EXPECT_TRUE(mathtest::Near(cast.lines[1].farEnd, Vector3(0, 0, 10), 1e-5f));
}

TEST_F(LOSCasterTest, ArcLengthThatIsNotPositiveGivesNoLines) {
  caster->cone = {60, 10};
  for (const float arc : {0.0f, -1.0f}) {
    caster->arcLengthPerRay = arc;
    const auto cast = caster->Cast({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    EXPECT_TRUE(cast.lines.empty()) << arc;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
