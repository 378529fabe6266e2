/*
 * Checks the float and integer vector types: equality, products, normalizing, angles, movement,
 * conversions, rounding, overflow and indexing. Float vectors compare with a small tolerance,
 * which EXPECT_EQ on whole vectors inherits throughout, while Near takes a wider limit where
 * trigonometry or many steps add error. Integer vectors are held to exact results, including at
 * the ends of the int range. Some guarantees are checked while compiling, so breaking them stops
 * the build instead of failing a test.
 */
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"
#include "engine/math/Math.h"
#include "tests/engine/math/MathExpect.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using engine::Vector4;
using mathtest::Near;

namespace {

TEST(VectorEquality, ApproximateBelowTheSquaredThreshold) {
  // The limit is a squared distance of 1e-10: 9e-6 apart is equal, 2e-5 is not.
  EXPECT_EQ(Vector3(1, 2, 3), Vector3(1, 2, 3.000009f));
  // The squared distance is 4e-10, above the limit.
  EXPECT_NE(Vector3(1, 2, 3), Vector3(1, 2, 3.00002f));
  // Both components count: 2 * (5e-6)^2 = 5e-11 is below the limit, while 1e-5 on each axis gives
  // 2e-10 and is above it.
  EXPECT_EQ(Vector2(0, 0), Vector2(5e-6f, 5e-6f));
  EXPECT_NE(Vector2(0, 0), Vector2(1e-5f, 1e-5f));
  EXPECT_NE(Vector2Int(1, 2), Vector2Int(1, 3));
}

// The three products step through the axes in a cycle; swapping the operands of any one would flip
// its sign.
TEST(VectorBasis, LeftHandedYUp) {
  EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
  EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
  EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
  EXPECT_EQ(-Vector3::forward, Vector3::back);
}

TEST(VectorNormalize, ShortVectorsBecomeZero) {
  EXPECT_EQ(Vector3(3, 0, 4).Normalized(), Vector3(0.6f, 0, 0.8f));
  EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::zero);
  EXPECT_EQ(Vector2(0, -2).Normalized(), Vector2::down);
  Vector2 v(1e-7f, 0);
  v.Normalize();
  // The component is compared as a float, which is exact. Comparing whole vectors would also
  // accept an untouched 1e-7.
  EXPECT_EQ(v.x, 0.0f);
  // The w component takes part in the length: sqrt(4 + 4) = 2.828, and 2 / 2.828 = 0.7071.
  EXPECT_TRUE(Near(Vector4(2, 0, 0, 2).Normalized(), Vector4(0.70710678f, 0, 0, 0.70710678f), 1e-6f));
}

// Angles are in degrees, and the signed one is positive counterclockwise, from +x towards +y.
struct AngleCase {
  Vector2 from;
  Vector2 to;
  float angle;
  float signedAngle;
};

TEST(VectorAngles, UnsignedAndSigned) {
  // Opposite vectors give +180 rather than -180. A zero or extremely short vector has no usable
  // direction and gives 0, even for the 1e-9 pair that stands at a right angle.
  const std::vector<AngleCase> cases = {
      {{1, 0}, {0, 1}, 90, 90},         {{1, 0}, {0, -1}, 90, -90}, {{1, 0}, {-1, 0}, 180, 180},
      {{1, 0}, {1, 1}, 45, 45},         {{2, 0}, {4, 0}, 0, 0},     {{0, 0}, {1, 0}, 0, 0},
      {{1e-9f, 0}, {0, 1e-9f}, 0, 0},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(Vector3(c.from), Vector3(c.to)), c.angle, 1e-3f);
  }
  // The sign comes from the axis: forward turned to right has its cross product along up, hence
  // +90.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-3f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-3f);
}

TEST(VectorProjection, ProjectReflectAndPlane) {
  // The length of the axis must cancel out: the dot product is 8, the squared length 4, and 8 / 4
  // * (0, 2, 0) = (0, 4, 0).
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(0, 4, 0));
  EXPECT_EQ(Vector3::Project(Vector3(3, 4, 5), Vector3::zero), Vector3::zero);
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3(0, 2, 0)), Vector3(3, 0, 5));
  // A zero normal describes no plane, so the vector comes back unchanged.
  EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(3, 4, 5), Vector3::zero), Vector3(3, 4, 5));
  // v - 2 * dot(v, n) * n with a dot product of -1 gives (1, -1, 0) + (0, 2, 0).
  EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
  EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up), Vector2(1, 1));
  EXPECT_EQ(Vector2::Perpendicular(Vector2::right), Vector2::up);
}

TEST(VectorMovement, MoveTowardsAndClampMagnitude) {
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
  // A step longer than the remaining distance lands on the target instead of passing it.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
  // Start and target coincide, so a step scaled by the distance would divide 0 by 0, and a NaN
  // result would fail the comparison.
  EXPECT_EQ(Vector2::MoveTowards(Vector2(1, 1), Vector2(1, 1), 0), Vector2(1, 1));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5), Vector3(0, 3, 4));
  EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 3, 0), 5), Vector3(0, 3, 0));
  // Lerp clamps t to 1; the unclamped form below carries on past the end.
  EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3::one, 2.0f), Vector3::one);
  EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2.0f), Vector3(2, 2, 2));
  EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(4, 5, 6)), Vector3(4, 10, 18));
  // Direction and length have separate limits: a quarter of pi allows 45 of the 90 degrees, and
  // 0.5 allows the length to grow from 1 to 1.5 on its way to 2.
  EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward, Vector3::right * 2.0f, 3.14159265f / 4, 0.5f),
                   Vector3(0.70710678f, 0, 0.70710678f) * 1.5f, 1e-5f));
  EXPECT_TRUE(Near(Vector3::Slerp(Vector3::forward, Vector3::right, 0.5f), Vector3(0.70710678f, 0, 0.70710678f), 1e-5f));
  // Opposite vectors have a zero cross product, so no turning axis is given. The checks ask for
  // unit length and a right angle to the start, and leave the side open.
  const Vector3 halfway = Vector3::Slerp(Vector3::forward, Vector3::back, 0.5f);
  EXPECT_NEAR(halfway.Magnitude(), 1.0f, 1e-5f) << "opposite vectors still turn through an arc";
  EXPECT_NEAR(Vector3::Dot(halfway, Vector3::forward), 0.0f, 1e-5f);
}

TEST(VectorSmoothDamp, ConvergesAndStopsOnTarget) {
  // The velocity is carried from call to call by reference; resetting it each frame would lose the
  // damping's memory.
  Vector3 velocity;
  Vector3 position;
  const Vector3 target(3, -4, 0);
  // 240 frames at 1/60 second are 4 seconds, 16 times the smooth time of 0.25.
  for (int frame = 0; frame < 240; ++frame) {
    position = Vector3::SmoothDamp(position, target, velocity, 0.25f, engine::Mathf::Infinity, 1.0f / 60.0f);
    // The target lies 5 from the start, so a greater distance means the position went past it.
    ASSERT_LE(Vector3::Distance(position, Vector3::zero), 5.0f + 1e-4f) << "overshot at frame " << frame;
  }
  EXPECT_TRUE(Near(position, target, 1e-3f));
}

TEST(VectorConversions, DropAndAddComponents) {
  EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
  EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
  const Vector4 direction = Vector3(1, 2, 3);
  EXPECT_EQ(direction.w, 0.0f);
  const Vector2 fromInt = Vector2Int(3, -4);
  EXPECT_EQ(fromInt, Vector2(3, -4));
  const Vector3 fromInt3 = Vector3Int(1, 2, 3);
  EXPECT_EQ(fromInt3, Vector3(1, 2, 3));
  // A float factor promotes to a float vector instead of truncating.
  EXPECT_EQ(Vector2Int(3, 5) * 0.5f, Vector2(1.5f, 2.5f));
  EXPECT_EQ(Vector3Int(3, 5, 7) / 2.0f, Vector3(1.5f, 2.5f, 3.5f));
  // An int divisor divides as integers do: 3 / 2 = 1, 5 / 2 = 2, 7 / 2 = 3.
  EXPECT_EQ(Vector3Int(3, 5, 7) / 2, Vector3Int(1, 2, 3));
}

struct IntRoundCase {
  Vector3 value;
  Vector3Int floored;
  Vector3Int ceiled;
  Vector3Int rounded;
};

TEST(IntVectors, FloorCeilRoundFromFloats) {
  // Halves round to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2. Values beyond the int
  // range stop at its ends. The lowest int is written as -2147483647 - 1 because 2147483648 does
  // not fit in an int.
  const std::vector<IntRoundCase> cases = {
      {{0.5f, 1.5f, 2.5f}, {0, 1, 2}, {1, 2, 3}, {0, 2, 2}},
      {{-0.5f, -1.5f, -2.5f}, {-1, -2, -3}, {0, -1, -2}, {0, -2, -2}},
      {{1e20f, -1e20f, 0}, {2147483647, -2147483647 - 1, 0}, {2147483647, -2147483647 - 1, 0},
       {2147483647, -2147483647 - 1, 0}},
  };
  for (const IntRoundCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value);
    EXPECT_EQ(Vector3Int::FloorToInt(c.value), c.floored);
    EXPECT_EQ(Vector3Int::CeilToInt(c.value), c.ceiled);
    EXPECT_EQ(Vector3Int::RoundToInt(c.value), c.rounded);
    const Vector2 flat(c.value);
    EXPECT_EQ(Vector2Int::RoundToInt(flat), Vector2Int(c.rounded.x, c.rounded.y));
    EXPECT_EQ(Vector2Int::FloorToInt(flat), Vector2Int(c.floored.x, c.floored.y));
  }
}

TEST(IntVectors, MagnitudeDistanceClampAndMinMax) {
  EXPECT_EQ(Vector2Int(3, 4).SqrMagnitude(), 25);
  EXPECT_FLOAT_EQ(Vector2Int(3, 4).Magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector3Int(2, 3, 6).Magnitude(), 7.0f);
  // Component differences beyond the int range must not overflow.
  EXPECT_FLOAT_EQ(Vector2Int::Distance({-2000000000, 0}, {2000000000, 0}), 4e9f);
  Vector2Int v(-5, 12);
  v.Clamp(Vector2Int(0, 0), Vector2Int(10, 10));
  EXPECT_EQ(v, Vector2Int(0, 10));
  Vector3Int w(-5, 12, 3);
  w.Clamp(Vector3Int::zero, Vector3Int(10, 10, 10));
  EXPECT_EQ(w, Vector3Int(0, 10, 3));
  EXPECT_EQ(Vector3Int::Min({1, 5, 3}, {4, 2, 6}), Vector3Int(1, 2, 3));
  EXPECT_EQ(Vector2Int::Max({1, 5}, {4, 2}), Vector2Int(4, 5));
  EXPECT_EQ(Vector2Int::Scale({2, 3}, {4, -1}), Vector2Int(8, -3));
}

// Results are kept modulo 2^32: 65536 * 65536 is exactly 2^32 and becomes 0, and negating the
// lowest int gives the lowest int again.
TEST(IntVectors, OverflowWrapsInsteadOfBeingUndefined) {
  constexpr int kMax = 2147483647;
  EXPECT_EQ(Vector2Int(kMax, 0) + Vector2Int(1, 0), Vector2Int(-kMax - 1, 0));
  EXPECT_EQ(-Vector3Int(-kMax - 1, 0, 0), Vector3Int(-kMax - 1, 0, 0));
  EXPECT_EQ(Vector3Int(65536, 0, 0) * 65536, Vector3Int(0, 0, 0));
  EXPECT_EQ(Vector2Int(65536, 0).SqrMagnitude(), 0);
}

TEST(VectorIndex, ComponentsAndBadIndexIsLogged) {
  Vector3 v(1, 2, 3);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(v[2], 3.0f);
  v[1] = 7;
  EXPECT_EQ(v.y, 7.0f);
  // The capture starts before the two bad reads, v[3] and [-1], and expects one error from each.
  engine::LogCapture log;
  EXPECT_EQ(v[3], 1.0f) << "a bad index answers the first component";
  EXPECT_EQ(Vector2Int(4, 5)[-1], 4);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

// Trivially copyable types may be copied as raw bytes. Giving one of them a virtual function, or
// its own copy constructor or destructor, stops the build here.
static_assert(std::is_trivially_copyable_v<Vector2> && std::is_trivially_copyable_v<Vector3> &&
              std::is_trivially_copyable_v<Vector4> && std::is_trivially_copyable_v<Vector2Int> &&
              std::is_trivially_copyable_v<Vector3Int> && std::is_trivially_copyable_v<engine::Quaternion> &&
              std::is_trivially_copyable_v<engine::Matrix4x4> && std::is_trivially_copyable_v<engine::Rect> &&
              std::is_trivially_copyable_v<engine::RectInt> && std::is_trivially_copyable_v<engine::Bounds> &&
              std::is_trivially_copyable_v<engine::BoundsInt> && std::is_trivially_copyable_v<engine::Plane> &&
              std::is_trivially_copyable_v<engine::Ray> && std::is_trivially_copyable_v<engine::Color> &&
              std::is_trivially_copyable_v<engine::Color32>);

TEST(VectorConstants, UsableInConstantExpressions) {
  // A constexpr result needs the constants and both operators to be usable at compile time; the
  // integer line below asks the same of equality.
  constexpr Vector3 sum = Vector3::up + Vector3::right * 2.0f;
  static_assert(sum.x == 2.0f && sum.y == 1.0f);
  static_assert(Vector2Int::left + Vector2Int::up == Vector2Int(-1, 1));
  EXPECT_EQ(sum, Vector3(2, 1, 0));
}

}  // namespace
