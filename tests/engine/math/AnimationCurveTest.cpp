/*
 * Checks curves by sampling them at chosen times and comparing with values worked out by hand. The
 * first tests cover the ready-made shapes and their limits, the next ones how tangents bend a
 * segment, and the last ones how keys are added, moved, removed and sorted. Times outside the keys
 * take the value of the nearest end key.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

struct SampleCase {
  float time;
  float value;
};

// Compares with an absolute tolerance of 1e-5, and adds the sampled time to a failure so that the
// case can be found.
void ExpectSamples(const AnimationCurve& curve, const std::vector<SampleCase>& cases) {
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f);
  }
}

TEST(AnimationCurveShapes, LinearIsAStraightLineClampedAtTheEnds) {
  ExpectSamples(AnimationCurve::Linear(1, 10, 3, 20),
                {{2, 15}, {1.5f, 12.5f}, {2.9f, 19.5f}, {1, 10}, {3, 20}, {0, 10}, {100, 20}});
}

// At time 0.5 of a segment 2 long, s is 0.25: 3 * 0.0625 - 2 * 0.015625 = 0.15625, times the rise
// of 10 gives 1.5625.
TEST(AnimationCurveShapes, EaseInOutIsASmoothStep) {
  // Flat tangents on both keys: the Hermite basis reduces to 3s^2 - 2s^3.
  ExpectSamples(AnimationCurve::EaseInOut(0, 0, 2, 10), {{1, 5}, {0.5f, 1.5625f}, {1.5f, 8.4375f}, {-1, 0}, {3, 10}});
}

TEST(AnimationCurveShapes, ConstantAndDegenerate) {
  ExpectSamples(AnimationCurve::Constant(0, 5, 7), {{-1, 7}, {2.5f, 7}, {9, 7}});
  // Both ends fall on the same time, where only one key can stand. The first value, 4, is kept and
  // the curve is constant.
  const AnimationCurve sameTime = AnimationCurve::Linear(2, 4, 2, 8);
  EXPECT_EQ(sameTime.length(), 1);
  ExpectSamples(sameTime, {{0, 4}, {2, 4}, {5, 4}});
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
  // A NaN time comes back as NaN and is not clamped to an end key.
  EXPECT_TRUE(std::isnan(AnimationCurve::Linear(0, 0, 1, 1).Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

TEST(AnimationCurveHermite, TangentsShapeTheSegment) {
  // value 0 -> 0 over [0, 1] with out-tangent 1 and in-tangent 1: h10 + h11
  // gives s - s^2... at s = 0.5: 0.125 - 0.125 = 0.
  const AnimationCurve s({Keyframe(0, 0, 0, 1), Keyframe(1, 0, 1, 0)});
  // At s = 0.25, h10 is 0.140625 and h11 is -0.046875, which add up to 0.09375; the curve mirrors
  // this with the opposite sign at 0.75.
  ExpectSamples(s, {{0.5f, 0.0f}, {0.25f, 0.09375f}, {0.75f, -0.09375f}});
  // Tangents are slopes per unit of time, so a longer segment scales them.
  const AnimationCurve wide({Keyframe(0, 0, 0, 1), Keyframe(4, 4, 1, 0)});
  ExpectSamples(wide, {{1, 1}, {2, 2}, {3, 3}});
}

TEST(AnimationCurveHermite, InfiniteTangentMakesAStep) {
  const float inf = std::numeric_limits<float>::infinity();
  // The infinite out-tangent holds the first value, 1, right up to the next key. The second
  // segment has flat tangents and is smooth again, passing 7 halfway between 5 and 9.
  const AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0), Keyframe(2, 9, 0, 0)});
  ExpectSamples(step, {{0.5f, 1}, {0.999f, 1}, {1, 5}, {1.5f, 7}});
}

TEST(AnimationCurveKeys, AddKeyKeepsTimeOrder) {
  AnimationCurve curve;
  // AddKey returns the index where the key ended up, which shifts the keys after it, or -1 when
  // the time is taken.
  EXPECT_EQ(curve.AddKey(Keyframe(2, 20)), 0);
  EXPECT_EQ(curve.AddKey(Keyframe(0, 0)), 0);
  EXPECT_EQ(curve.AddKey(Keyframe(1, 5)), 1);
  EXPECT_EQ(curve.AddKey(Keyframe(1, 99)), -1) << "a second key at the same time is refused";
  ASSERT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys()[1].value, 5.0f);
  // A key added by value gets the slope between its neighbours.
  EXPECT_EQ(curve.AddKey(1.5f, 12.0f), 2);
  // The neighbours are (1, 5) and (2, 20), so the slope is 15 / 1. The new key's own value, 12,
  // plays no part in it.
  EXPECT_FLOAT_EQ(curve.keys()[2].inTangent, 15.0f);
  EXPECT_FLOAT_EQ(curve.keys()[2].outTangent, 15.0f);
  // The key leaves time 0 and is sorted in again behind 1, 1.5 and 2, so its index goes from 0 to
  // 3.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 3);
  EXPECT_EQ(curve.keys().back().value, 30.0f);
  // Time 3 belongs to another key now, so the move is refused and the key stays where it was. The
  // index 9 in the next call does not exist and is refused the same way.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 1)), -1);
  EXPECT_EQ(curve.MoveKey(9, Keyframe(8, 1)), -1);
  curve.RemoveKey(0);
  // An index out of range is ignored. Only the key at time 1 is gone, which leaves 1.5, 2 and 3.
  curve.RemoveKey(42);
  EXPECT_EQ(curve.length(), 3);
  EXPECT_EQ(curve.keys().front().time, 1.5f);
}

TEST(AnimationCurveKeys, UnsortedInputIsSorted) {
  // The constructor sorts by time, so callers may list keys in any order.
  const AnimationCurve curve({Keyframe(2, 1), Keyframe(0, 3), Keyframe(1, 2)});
  EXPECT_EQ(curve.keys()[0].time, 0.0f);
  EXPECT_EQ(curve.keys()[2].time, 2.0f);
  EXPECT_NEAR(curve.Evaluate(1.0f), 2.0f, 1e-6f);
}

}  // namespace
