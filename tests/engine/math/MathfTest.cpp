/*
 * Exercises the scalar helpers of Mathf: rounding, saturating casts, wrapping, angles,
 * interpolation, damping, powers of two and the sRGB curve. NaN, infinite and out-of-range inputs
 * need defined results from the integer conversions, because a plain C++ cast of such a value is
 * undefined. SmoothDamp is the one helper here that carries state between calls, through a
 * velocity the caller owns and passes by reference. Related functions share a table, so one row
 * shows how their answers differ for the same input.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"

using engine::Mathf;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

struct RoundCase {
  float value;
  int rounded;
  int floored;
  int ceiled;
};

TEST(MathfRounding, HalvesGoToEvenAndFloorCeilAreExact) {
  // Ties go to the even neighbour, so 2.5 rounds to 2 and 1.5 also to 2, while -2.5 rounds to -2
  // but floors to -3. At 1e20 the three functions stop at the int limits.
  const std::vector<RoundCase> cases = {
      {2.5f, 2, 2, 3},   {-2.5f, -2, -3, -2}, {0.5f, 0, 0, 1},    {1.5f, 2, 1, 2},
      {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1}, {2.4f, 2, 2, 3},    {-2.6f, -3, -3, -2},
      {3.0f, 3, 3, 3},   {-7.0f, -7, -7, -7}, {1e20f, kIntMax, kIntMax, kIntMax},
      {-1e20f, kIntMin, kIntMin, kIntMin},
  };
  for (const RoundCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded);
    EXPECT_EQ(Mathf::FloorToInt(c.value), c.floored);
    EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceiled);
    // The 1e20 rows are left out because the int result stops at the int limit while the float
    // Round does not, so the two cannot agree there.
    if (Mathf::Abs(c.value) < 1e9f) {
      EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << "float Round agrees with RoundToInt";
    }
  }
}

TEST(MathfRounding, NaNAndInfinityAreGuarded) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Mathf::RoundToInt(nan), 0);
  EXPECT_EQ(Mathf::FloorToInt(nan), 0);
  // Infinity saturates like any value that is too large, whereas NaN has no side to saturate to
  // and gives 0.
  EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), kIntMax);
  EXPECT_EQ(Mathf::FloorToInt(Mathf::NegativeInfinity), kIntMin);
}

struct SaturatingCase {
  double value;
  int asInt;
  std::int64_t asLong;
};

TEST(MathfSaturating, ClampsTruncatesAndMapsNaNToZero) {
  constexpr std::int64_t kLongMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
  // 2147483648.0 is one past the int maximum, so the int stops there while the long holds it
  // exactly. 9223372036854775808.0 is one past the long maximum, which itself rounds up to that
  // same double, so a range check must treat equality as too large. Fractions are cut toward zero:
  // -2147483649.5 becomes -2147483649.
  const std::vector<SaturatingCase> cases = {
      {kNaN, 0, 0},
      {1e20, kIntMax, 9223372036854775807LL},
      {-1e20, kIntMin, -9223372036854775807LL - 1},
      {1.9, 1, 1},
      {-1.9, -1, -1},
      {2147483647.0, kIntMax, 2147483647},
      {2147483647.9, kIntMax, 2147483647},
      {2147483648.0, kIntMax, 2147483648LL},
      {-2147483648.0, kIntMin, -2147483648LL},
      {-2147483649.5, kIntMin, -2147483649LL},
      {9223372036854775808.0, kIntMax, kLongMax},
      {-9223372036854775808.0, kIntMin, kLongMin},
      {1e300, kIntMax, kLongMax},
      {std::numeric_limits<double>::infinity(), kIntMax, kLongMax},
      {-std::numeric_limits<double>::infinity(), kIntMin, kLongMin},
  };
  for (const SaturatingCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Mathf::SaturatingToInt(c.value), c.asInt);
    EXPECT_EQ(Mathf::SaturatingToLong(c.value), c.asLong);
  }
}

struct WrapCase {
  float t;
  float length;
  float repeat;
  float pingPong;
};

TEST(MathfWrap, RepeatAndPingPongHandleNegatives) {
  // Repeat folds t into 0 up to but not including length, so -0.25 over 1 is 0.75 and 2 over 1 is
  // 0. PingPong has a period of twice the length and does reach it: 7 over 3 is 1 past a full
  // period of 6, and -3 over 3 lands on the peak, 3.
  const std::vector<WrapCase> cases = {
      {0.5f, 1.0f, 0.5f, 0.5f}, {1.25f, 1.0f, 0.25f, 0.75f}, {-0.25f, 1.0f, 0.75f, 0.25f},
      {-3.0f, 3.0f, 0.0f, 3.0f}, {7.0f, 3.0f, 1.0f, 1.0f},   {-1.5f, 1.0f, 0.5f, 0.5f},
      {2.0f, 1.0f, 0.0f, 0.0f},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t << " over " << c.length);
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat);
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong);
  }
}

struct AngleCase {
  float from;
  float to;
  float delta;
};

TEST(MathfAngles, DeltaAngleTakesTheShortWay) {
  // The result lies above -180 and at most 180. From 350 to 10 is 20 across the wrap, and a half
  // turn comes out as +180 even from 90 to -90.
  const std::vector<AngleCase> cases = {
      {0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, 540, 180}, {-720, 45, 45}, {90, -90, 180},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.from, c.to), c.delta);
  }
  // The short delta of 20 is added to the start without wrapping, so halfway is 350 + 10 = 360,
  // not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f) << "t is clamped to 1";
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  // A step of 30 covers the remaining 20, so the target is returned as given, 10, not as the
  // unwrapped 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfInterpolation, ClampedUnclampedAndInverse) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f) << "a == b must not divide by zero";
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  // The weight is t * t * (3 - 2t) = 0.0625 * 2.5 = 0.15625, times the range of 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 1.5f), 2.5f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 1.5f), 2.0f);
  // Zero counts as positive, so Sign never yields 0 here.
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
}

TEST(MathfApproximately, ScalesWithMagnitude) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  // A gap of 0.5 passes near a million although a gap of 0.00001 fails near 1. Towards zero the
  // tolerance shrinks as well, so 1e-30 is not close to 0.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfSmoothDamp, ReachesTargetWithoutOvershoot) {
  // Each call reads the speed left by the one before, so velocity must live outside the loop. 300
  // frames of 1/60 are 5 seconds, many times the smoothing time of 0.3.
  float velocity = 0.0f;
  float value = 0.0f;
  float previous = value;
  for (int frame = 0; frame < 300; ++frame) {
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
    // ASSERT stops at the first bad frame; EXPECT would go on to report later frames that only
    // inherit the error.
    ASSERT_LE(value, 10.0f) << "frame " << frame;
    ASSERT_GE(value, previous) << "frame " << frame;
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTheStep) {
  float velocity = 0.0f;
  const float value = Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 1.0f, 0.5f);
  // The target is pulled to within maxSpeed * smoothTime = 0.1 of the start.
  EXPECT_LE(value, 0.1f);
  EXPECT_GT(value, 0.0f);
}

TEST(MathfSmoothDamp, PausedFrameOnTargetKeepsAFiniteVelocity) {
  float velocity = 3.0f;
  // With a delta time of 0, distance over time would be 0 / 0, and a NaN velocity would spoil the
  // frames that follow. The pause must leave the value on target and the velocity at 0.
  const float value = Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.2f, Mathf::Infinity, 0.0f);
  EXPECT_EQ(value, 5.0f);
  EXPECT_EQ(velocity, 0.0f);
}

struct PowerCase {
  int value;
  bool isPower;
  int next;
};

TEST(MathfPowers, PowerOfTwoTests) {
  // A power of two is its own next power. Above 1 << 30 the next one does not fit an int, so the
  // result is 0. kIntMin has a single bit set and would pass a pure bit test, so the sign must be
  // checked too.
  const std::vector<PowerCase> cases = {
      {0, false, 0},  {1, true, 1},    {2, true, 2},       {3, false, 4},
      {64, true, 64}, {65, false, 128}, {-4, false, 0},    {1 << 30, true, 1 << 30},
      {(1 << 30) + 1, false, 0}, {kIntMin, false, 0},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower);
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next);
  }
  // 5 is 1 away from 4 and 3 away from 8; 7 is 1 away from 8.
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
  EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
}

TEST(MathfColorSpace, SrgbCurveRoundTrips) {
  EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404f, 1e-4f);
  EXPECT_NEAR(Mathf::LinearToGammaSpace(0.21404f), 0.5f, 1e-4f);
  // Near black the sRGB curve is a straight line, so 0.04 is just divided.
  EXPECT_FLOAT_EQ(Mathf::GammaToLinearSpace(0.04f), 0.04f / 12.92f);
  EXPECT_FLOAT_EQ(Mathf::GammaToLinearSpace(1.0f), 1.0f);
  EXPECT_EQ(Mathf::LinearToGammaSpace(-1.0f), 0.0f);
  // 0.0625 is 1/16, which float adds without rounding, so the loop hits 1.0 exactly and tests 17
  // values including both ends.
  for (float v = 0.0f; v <= 1.0f; v += 0.0625f) {
    EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 1e-5f) << v;
  }
}

TEST(MathfConstants, EpsilonIsTheSmallestPositiveFloat) {
  EXPECT_GT(Mathf::Epsilon, 0.0f);
  // The smallest subnormal has only zero below it, so half of it rounds to 0. The smallest normal
  // float would halve to a non-zero value and fail here.
  EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
  EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
}

}  // namespace
