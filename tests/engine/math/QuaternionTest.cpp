/*
 * Exercises rotations by applying them to known vectors or comparing them with the same turn built
 * another way. SameRotation is used where only the turn matters, because q and -q describe the
 * same one, and Near where vectors or raw components are expected. Euler angles are in degrees and
 * apply z, then x, then y; reading them back gives values from 0 up to but not including 360 that
 * may differ from the input yet describe the same turn. The inverse and interpolation tests build
 * their inputs with Euler, so a change in it reaches them as well.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "tests/engine/math/MathExpect.h"

using engine::Quaternion;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

constexpr float kHalfSqrt2 = 0.70710678f;

struct RotateCase {
  Vector3 euler;
  Vector3 input;
  Vector3 expected;
};

// Known results in the left-handed y-up world: +y turns forward (z) towards
// right (x), +x turns forward down, +z turns right up.
TEST(QuaternionEuler, RotatesVectorsLikeTheWorldExpects) {
  const std::vector<RotateCase> cases = {
      {{0, 90, 0}, Vector3::forward, Vector3::right},
      {{0, -90, 0}, Vector3::forward, Vector3::left},
      {{90, 0, 0}, Vector3::forward, Vector3::down},
      {{0, 0, 90}, Vector3::right, Vector3::up},
      {{0, 180, 0}, Vector3(1, 2, 3), Vector3(-1, 2, -3)},
      {{0, 45, 0}, Vector3::forward, Vector3(kHalfSqrt2, 0, kHalfSqrt2)},
      // z applies first, then x, then y: right -> up (z) -> forward (x) -> right (y).
      {{90, 90, 90}, Vector3::right, Vector3::right},
      // Up, pitched 90 about x, becomes forward; then yaw 90 makes it right.
      {{90, 90, 0}, Vector3::up, Vector3::right},
      // Roll 90 first turns up to left; yaw 90 then turns left to forward.
      {{0, 90, 90}, Vector3::up, Vector3::forward},
  };
  for (const RotateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.euler << " on " << c.input);
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-5f));
  }
}

TEST(QuaternionEuler, ComposesAsYThenXThenZ) {
  const Vector3 angles(30, 50, 70);
  // The rightmost factor acts first, so this product turns about z, then x, then y. The three
  // angles differ, so swapping factors would give another rotation.
  const Quaternion composed = Quaternion::Euler(0, angles.y, 0) * Quaternion::Euler(angles.x, 0, 0) *
                              Quaternion::Euler(0, 0, angles.z);
  EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), composed));
  EXPECT_TRUE(SameRotation(Quaternion::Euler(angles.x, angles.y, angles.z), composed));
}

TEST(QuaternionEuler, RoundTripsIntoZeroTo360) {
  // Negative angles come back with 360 added, and 360 and 720 come back as 0. A pitch of 300 is
  // the same as -60, still within 90 of level, so that row keeps its angles.
  const std::vector<std::pair<Vector3, Vector3>> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{45, 270, 5}, {45, 270, 5}},
      {{80, 120, 200}, {80, 120, 200}},
      {{300, 10, 350}, {300, 10, 350}},
      {{0, 360, 720}, {0, 0, 0}},
      // Pitch beyond 90 comes back as the equivalent (180 - x, y + 180, z + 180).
      {{100, 0, 0}, {80, 180, 180}},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << input);
    const Vector3 angles = Quaternion::Euler(input).eulerAngles();
    // Near compares plain numbers, so an angle that should be 0 but returns as 359.999 fails here,
    // although the turn is almost the same.
    EXPECT_TRUE(Near(angles, expected, 2e-3f));
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(angles[axis], 0.0f);
      EXPECT_LT(angles[axis], 360.0f);
    }
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), Quaternion::Euler(input)));
  }
}

TEST(QuaternionEuler, StraightUpOrDownKeepsTheRotation) {
  // At a pitch of 90 or -90, yaw and roll turn about the same axis, so the input angles cannot be
  // told apart and only the rotation can be recovered. For 90, 30, 20 the two combine into a yaw
  // of 30 - 20 = 10; for -90, 40, -10 they add up to 30. 270 is -90 in the 0 to 360 range.
  for (const Vector3 input : {Vector3(90, 30, 20), Vector3(-90, 40, -10), Vector3(270, 0, 45)}) {
    SCOPED_TRACE(testing::Message() << "euler " << input);
    const Vector3 angles = Quaternion::Euler(input).eulerAngles();
    // The tolerance is wider than the default because the sine is flat near 90 degrees, so a tiny
    // rounding error becomes a larger error in the angle.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(angles), Quaternion::Euler(input), 0.05f));
    EXPECT_NEAR(angles.z, 0.0f, 1e-3f) << "the gimbal lock puts all turning on y";
  }
}

struct LookCase {
  Vector3 forward;
  Vector3 up;
};

TEST(QuaternionLookRotation, ForwardAndUpLandWhereAsked) {
  // Some rows have an up that is not at right angles to forward, or vectors that are not unit
  // length; neither may affect where forward lands.
  const std::vector<LookCase> cases = {
      {Vector3::forward, Vector3::up}, {Vector3::right, Vector3::up},   {Vector3::back, Vector3::up},
      {Vector3(1, 1, 1), Vector3::up}, {Vector3(0, -1, 2), Vector3::up}, {Vector3::forward, Vector3::right},
      {Vector3(3, 0, -4), Vector3(0, 5, 0)},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.forward << " up " << c.up);
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(Near(q * Vector3::forward, c.forward.Normalized(), 1e-5f));
    // Forward is met exactly, but up has to bend until it is perpendicular, so it is only checked
    // for the right angle and for its side.
    const Vector3 up = q * Vector3::up;
    EXPECT_NEAR(Vector3::Dot(up, c.forward.Normalized()), 0.0f, 1e-5f);
    EXPECT_GT(Vector3::Dot(up, c.up), 0.0f) << "up stays on the asked side";
    // Up cross forward is right in this world. A mirrored basis would pass the checks above but
    // give left here.
    EXPECT_TRUE(Near(Vector3::Cross(up, q * Vector3::forward), q * Vector3::right, 1e-5f)) << "no mirror";
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right), Quaternion::Euler(0, 90, 0)));
}

TEST(QuaternionLookRotation, DegenerateInputs) {
  // A zero forward has no direction to normalize, so the result is no turn instead of NaN.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::zero), Quaternion::identity));
  // Up parallel to forward: still looks along forward.
  const Quaternion q = Quaternion::LookRotation(Vector3::up, Vector3::up);
  EXPECT_TRUE(Near(q * Vector3::forward, Vector3::up, 1e-5f));
}

TEST(QuaternionFromTo, TakesTheShortestTurn) {
  // Right to left, and z to -z, are half turns whose cross product is zero, so the axis must be
  // found another way. Any perpendicular axis will do, which is why only the end vector and the
  // angle are checked.
  const std::vector<std::pair<Vector3, Vector3>> cases = {
      {Vector3::forward, Vector3::right}, {Vector3(1, 2, 3), Vector3(-2, 0.5f, 1)},
      {Vector3::up, Vector3::up * 3.0f},  {Vector3::right, Vector3::left},
      {Vector3(0, 0, 2), Vector3(0, 0, -1)},
  };
  for (const auto& [from, to] : cases) {
    SCOPED_TRACE(testing::Message() << from << " -> " << to);
    const Quaternion q = Quaternion::FromToRotation(from, to);
    EXPECT_TRUE(Near(q * from.Normalized(), to.Normalized(), 1e-5f));
    // The smallest turn between two vectors equals the angle between them, so an extra twist about
    // the target would show up as a larger angle.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(from, to), 0.05f);
  }
}

TEST(QuaternionAngleAxis, AngleAxisRoundTrip) {
  // The axis has length sqrt(2) and is normalized, so it reads back as 0.7071 on x and y.
  const Quaternion q = Quaternion::AngleAxis(120.0f, Vector3(1, 1, 0));
  float degrees = 0;
  Vector3 axis;
  q.ToAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 120.0f, 1e-3f);
  EXPECT_TRUE(Near(axis, Vector3(kHalfSqrt2, kHalfSqrt2, 0), 1e-5f));
  EXPECT_TRUE(Near(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right, 1e-6f));
  // A zero axis defines no turn, so the angle is ignored and the identity returned.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(90, Vector3::zero), Quaternion::identity));
}

TEST(QuaternionInverse, UndoesTheRotation) {
  const Quaternion q = Quaternion::Euler(20, -70, 130);
  const Vector3 v(1, -2, 0.5f);
  // The bracket turns v first, and the inverse must then bring it back.
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity));
  // A non-unit quaternion still inverts (the rotation, not the conjugate).
  const Quaternion scaled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
  // The scaled quaternion has length 2, so its conjugate must be divided by the squared length, 4;
  // the plain conjugate would give w = 4. Near is used because the length of the product matters
  // here, not just its turn.
  const Quaternion product = scaled * Quaternion::Inverse(scaled);
  EXPECT_TRUE(Near(product, Quaternion::identity, 1e-5f));
}

TEST(QuaternionInterpolation, SlerpLerpAndRotateTowards) {
  const Quaternion a = Quaternion::identity;
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b)) << "t is clamped";
  // Without clamping, t = 2 goes on past b at the same rate: 2 * 90 = 180 degrees.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
  // Halfway, a straight blend meets Slerp by symmetry; at other values of t it turns at an uneven
  // speed, so the same comparison would not hold.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  // -b is the same rotation: interpolation must still take the short arc.
  const Quaternion negB(-b.x, -b.y, -b.z, -b.w);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0)));
  // A limit of 100 exceeds the 90 degrees between them, so the turn stops at b without
  // overshooting.
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 100.0f), b));
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(b, negB), 0.0f, 1e-3f);
}

TEST(QuaternionBasics, DefaultIsIdentityAndEqualityUsesTheDot) {
  // A default quaternion must be the identity rather than all zeros, so an unset rotation leaves
  // vectors as they are.
  const Quaternion unset;
  EXPECT_EQ(unset * Vector3(1, 2, 3), Vector3(1, 2, 3));
  // A turn of 0.0001 degrees changes the dot product by less than a float can show near 1, so the
  // two count as equal. One degree lowers it to about 0.99996, which must already count as
  // different.
  EXPECT_EQ(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 10.0001f, 0));
  EXPECT_NE(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 11, 0));
  // All zeros has no length to divide by, so normalizing falls back to the identity.
  EXPECT_TRUE(SameRotation(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::identity));
  EXPECT_TRUE(Near(Quaternion(0, 3, 0, 4).Normalized(), Quaternion(0, 0.6f, 0, 0.8f), 1e-6f));
}

}  // namespace
