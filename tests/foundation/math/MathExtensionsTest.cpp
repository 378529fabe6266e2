// Vector, matrix, rectangle and box extensions, and big integers scaled by a
// 128-bit decimal.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <boost/multiprecision/cpp_int.hpp>
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "foundation/math/MathExtensions.h"

namespace {

using engine::Bounds;
using engine::BoundsInt;
using engine::Rect;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;
using TarsinExtra::Decimal;
using TarsinExtra::MathExtensions;
using BigInteger = boost::multiprecision::cpp_int;
using ToIntType = MathExtensions::ToIntType;

// Pins the results of MathExtensions and Decimal on fixed inputs, from vectors and matrices
// through rectangles and boxes to big integers. The tests share no mutable state, so their order
// does not matter. The larger ones walk a local table of cases and print the input or its name on
// a failure. Expected values are literals or short formulas, save for the random position, which a
// second generator with the same seed replays. The last group builds on itself: FromDouble makes
// most of the decimals that Multiply and LerpTo then apply to a big integer.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The comparisons tolerate a few units in the last place, since positions and sizes come out of
// float arithmetic. They are non-fatal, so one failing field does not hide the others.
void ExpectRect(const Rect& actual, float x, float y, float width, float height) {
  EXPECT_FLOAT_EQ(actual.x(), x);
  EXPECT_FLOAT_EQ(actual.y(), y);
  EXPECT_FLOAT_EQ(actual.width(), width);
  EXPECT_FLOAT_EQ(actual.height(), height);
}

// ---- Vectors ----

TEST(MathExtensionsVectorTest, ComponentWiseOperations) {
  EXPECT_EQ(MathExtensions::Flat({1, 2, 3}), Vector3(1, 0, 3));
  EXPECT_EQ(MathExtensions::Mult(Vector3(1, 2, 3), 2, -1, 0.5f), Vector3(2, -2, 1.5f));
  EXPECT_EQ(MathExtensions::Mult(Vector2(3, 4), Vector2(-1, 0.5f)), Vector2(-3, 2));
  EXPECT_EQ(MathExtensions::Divide(Vector3(4, 9, 1), Vector3(2, 3, 4)), Vector3(2, 3, 0.25f));
  // The limits apply per axis: -5 rises to 0, 0.5 stays and 7 drops to 1.
  EXPECT_EQ(MathExtensions::Clamp(Vector3(-5, 0.5f, 7), Vector3(0, 0, 0), Vector3(1, 1, 1)), Vector3(0, 0.5f, 1));
  EXPECT_EQ(MathExtensions::Clamp(Vector2(-5, 7), Vector2(0, 0), Vector2(1, 1)), Vector2(0, 1));
}

TEST(MathExtensionsVectorTest, DivideByZeroGivesInfinityOrNaN) {
  // Division follows IEEE rules with no guard for zero: 3/0 is positive infinity and 0/0 is NaN.
  const Vector2 d = MathExtensions::Divide(Vector2(3, 0), Vector2(0, 0));
  EXPECT_EQ(d.x, kInf);
  // NaN compares unequal even to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(d.y));
}

TEST(MathExtensionsVectorTest, AbsKeepsNegativeZeroAndNaN) {
  const Vector3 a = MathExtensions::Abs(Vector3(-2, -0.0f, kNaN));
  EXPECT_EQ(a.x, 2);
  // -0.0f equals 0, so only the sign bit can tell them apart. An Abs built on std::fabs would
  // clear that bit and fail here.
  EXPECT_TRUE(std::signbit(a.y));
  EXPECT_TRUE(std::isnan(a.z));
  EXPECT_EQ(MathExtensions::Abs(Vector2(-1.5f, 3)), Vector2(1.5f, 3));
}

// The squared length is what gets compared. 0.000005 squared is 2.5e-11 and counts as zero, while
// 0.00001 squared is about 1e-10, meets the threshold exactly and does not.
TEST(MathExtensionsVectorTest, IsZeroThresholdIsStrict) {
  struct Case {
    Vector3 v;
    bool expected;
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, true},
      {{0.000005f, 0, 0}, true},
      // Its squared length equals the threshold in single precision.
      {{0.00001f, 0, 0}, false},
      {{0, 0, -0.001f}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathExtensions::IsZero(c.v), c.expected) << c.v;
    // The two-dimensional overload gets x and z because y is 0 in each case, so the squared length
    // and the expected answer stay the same.
    EXPECT_EQ(MathExtensions::IsZero(Vector2(c.v.x, c.v.z)), c.expected) << c.v;
  }
}

TEST(MathExtensionsVectorTest, ToIntModes) {
  struct Case {
    Vector2 v;
    ToIntType type;
    Vector2Int expected;
  };
  // The halves tell rounding to even from rounding away from zero: 0.5 gives 0 and -2.5 gives -2,
  // where the other rule would give 1 and -3. An unlisted mode rounds here, so -1.7 becomes -2,
  // whereas MathUtils::ToInt truncates it to -1; the two are not interchangeable.
  const std::vector<Case> cases = {
      {{0.5f, 1.5f}, ToIntType::Rounded, {0, 2}},
      {{-0.5f, -2.5f}, ToIntType::Rounded, {0, -2}},
      {{-0.5f, 0.5f}, ToIntType::Floored, {-1, 0}},
      {{-0.5f, 0.2f}, ToIntType::Ceiled, {0, 1}},
      // Any other mode rounds (halves to even).
      {{1.5f, 2.5f}, static_cast<ToIntType>(7), {2, 2}},
      {{-1.7f, 3.2f}, static_cast<ToIntType>(3), {-2, 3}},
      // The conversion is guarded: NaN gives 0, beyond the range clamps.
      {{kNaN, 3e10f}, ToIntType::Rounded, {0, std::numeric_limits<int>::max()}},
      {{-kInf, kInf}, ToIntType::Floored, {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathExtensions::ToInt(c.v, c.type), c.expected) << c.v << " mode " << static_cast<int>(c.type);
    // The third axis repeats x, so one expected pair serves both the two- and the
    // three-dimensional overload.
    const Vector3Int v3 = MathExtensions::ToInt(Vector3(c.v.x, c.v.y, c.v.x), c.type);
    EXPECT_EQ(v3, Vector3Int(c.expected.x, c.expected.y, c.expected.x)) << c.v;
  }
  EXPECT_EQ(MathExtensions::Rounded(Vector3(0.5f, 1.5f, 2.5f)), Vector3Int(0, 2, 2));
  EXPECT_EQ(MathExtensions::Floored(Vector3(-0.5f, 0.5f, 1)), Vector3Int(-1, 0, 1));
  EXPECT_EQ(MathExtensions::Ceiled(Vector2(-0.5f, 0.5f)), Vector2Int(0, 1));
}

// ---- Matrices ----

TEST(MathExtensionsMatrixTest, PositionAndScaleOfATransform) {
  const engine::Matrix4x4 m =
      engine::Matrix4x4::TRS({1, 2, 3}, engine::Quaternion::Euler(30, 45, 60), Vector3(2, 3, 4));
  EXPECT_EQ(MathExtensions::Position(m), Vector3(1, 2, 3));
  // The scale is read as the length of the matrix columns. Rotation turns a column without
  // changing its length, so 2, 3 and 4 come back, but only up to rounding, hence the tolerance.
  const Vector3 s = MathExtensions::Scale(m);
  EXPECT_NEAR(s.x, 2, 1e-5f);
  EXPECT_NEAR(s.y, 3, 1e-5f);
  EXPECT_NEAR(s.z, 4, 1e-5f);
}

// The column length takes in the fourth component too: column 0 gives sqrt(1 + 0 + 0 + 1). For an
// affine matrix the bottom row adds nothing to the first three columns, so the difference shows
// only on matrices such as this one.
TEST(MathExtensionsMatrixTest, ScaleCountsTheBottomRow) {
  engine::Matrix4x4 m = engine::Matrix4x4::identity;
  m.m30 = 1;  // column 0 becomes (1, 0, 0, 1)
  EXPECT_FLOAT_EQ(MathExtensions::Scale(m).x, std::sqrt(2.0f));
}

// ---- Rectangles ----

TEST(MathExtensionsRectTest, CornersGoRoundFromTheMinimum) {
  // Rect takes position and size, so the far corner is (1 + 3, 2 + 4) = (4, 6). The order goes up
  // the left side first, then across, then down the right side.
  const auto corners = MathExtensions::GetCorners(Rect(1, 2, 3, 4));
  EXPECT_EQ(corners[0], Vector2(1, 2));
  EXPECT_EQ(corners[1], Vector2(1, 6));
  EXPECT_EQ(corners[2], Vector2(4, 6));
  EXPECT_EQ(corners[3], Vector2(4, 2));
}

TEST(MathExtensionsRectTest, ContainsIsHalfOpen) {
  const Rect r(0, 0, 10, 10);
  // A rectangle does not contain itself, because its far corner (10, 10) lies on the excluded
  // edges.
  EXPECT_FALSE(MathExtensions::Contains(r, r));
  EXPECT_TRUE(MathExtensions::Contains(r, Rect(1, 1, 2, 2)));
  EXPECT_TRUE(MathExtensions::Contains(r, Rect(0, 0, 9.5f, 9.5f)));
  // The right edge is 5 + 5 = 10, which touches the excluded side; that alone is enough to fail,
  // although y is well inside.
  EXPECT_FALSE(MathExtensions::Contains(r, Rect(5, 5, 5, 1)));
}

TEST(MathExtensionsRectTest, InnerLerpLimitsItsFactors) {
  const Rect r(0, 0, 10, 20);
  // The factor 2 is limited to 1, so y stops at the far edge 20 instead of reaching 40.
  EXPECT_EQ(MathExtensions::InnerLerp(r, 0.5f, 2), Vector2(5, 20));
  EXPECT_EQ(MathExtensions::InnerLerp(r, Vector2(-1, 0.25f)), Vector2(0, 5));
  // The four factors are min x, min y, max x and max y. The corners become (10 + 0.5 * 10, 10 +
  // 0.25 * 20) = (15, 15) and (20, 25), which leaves a size of 5 by 10.
  ExpectRect(MathExtensions::InnerLerp(Rect(10, 10, 10, 20), 0.5f, 0.25f, 1, 0.75f), 15, 15, 5, 10);
  EXPECT_EQ(MathExtensions::Clamp(r, Vector2(-3, 25)), Vector2(0, 20));
}

TEST(MathExtensionsRectTest, BuildingAndReshaping) {
  // The rectangle passed in has no influence on the result; the centre (5, 5) less half the size
  // (4, 2) gives the corner (3, 4).
  ExpectRect(MathExtensions::FromCenter(Rect(99, 99, 1, 1), {5, 5}, {4, 2}), 3, 4, 4, 2);
  ExpectRect(MathExtensions::Union(Rect(0, 0, 2, 2), Rect(1, -1, 3, 2)), 0, -1, 4, 3);
  // A negative width extends to the left, so the corner moves to 10 - 4 = 6 and the width turns
  // positive; the covered area is unchanged.
  ExpectRect(MathExtensions::ToPositive(Rect(10, 0, -4, 5)), 6, 0, 4, 5);
  ExpectRect(MathExtensions::ToPositive(Rect(0, 3, 2, -3)), 0, 0, 2, 3);
  // The amount is added on each side, so a width of 2 grown by 1 becomes 4, not 3.
  ExpectRect(MathExtensions::Grown(Rect(0, 0, 2, 2), 1), -1, -1, 4, 4);
  ExpectRect(MathExtensions::Grown(Rect(0, 0, 2, 2), Vector2(1, 0.5f)), -1, -0.5f, 4, 3);
  ExpectRect(MathExtensions::Scale(Rect(0, 0, 4, 2), 0.5f), 1, 0.5f, 2, 1);
  // Scaling keeps the centre fixed. The centre x is 2 and the width doubles to 8, so the left edge
  // moves to 2 - 4 = -2.
  ExpectRect(MathExtensions::Scale(Rect(0, 0, 4, 2), 2, 1), -2, 0, 8, 2);
  // Position and size are both divided by the reference size: x and width by 2, y and height by 4.
  ExpectRect(MathExtensions::Normalized(Rect(2, 4, 6, 8), 2, 4), 1, 1, 3, 2);
}

// Position and size are converted separately. The width 2.5 rounds to 2, although the right edge
// 0.5 + 2.5 = 3 is already whole and would give a width of 3. In the second call the first mode
// serves the position and the second the size.
TEST(MathExtensionsRectTest, ToRectIntUsesEachMode) {
  const Rect r(0.5f, 1.5f, 2.5f, 2.4f);
  EXPECT_EQ(MathExtensions::ToRectInt(r), engine::RectInt(0, 2, 2, 2));
  EXPECT_EQ(MathExtensions::ToRectInt(r, ToIntType::Floored, ToIntType::Ceiled), engine::RectInt(0, 1, 3, 3));
}

TEST(MathExtensionsRectTest, SplitIsRowMajor) {
  struct Case {
    Rect r;
    int cols, rows;
    std::vector<Rect> expected;
  };
  // Columns vary fastest, so the second cell of the 2 by 2 split lies to the right of the first,
  // not above it. Counts below 1 act as 1, which returns the whole rectangle as a single cell.
  const std::vector<Case> cases = {
      {{0, 0, 4, 2}, 2, 1, {{0, 0, 2, 2}, {2, 0, 2, 2}}},
      {{0, 0, 4, 2}, 0, -3, {{0, 0, 4, 2}}},
      {{1, 1, 2, 4}, 1, 2, {{1, 1, 2, 2}, {1, 3, 2, 2}}},
      {{0, 0, 4, 4}, 2, 2, {{0, 0, 2, 2}, {2, 0, 2, 2}, {0, 2, 2, 2}, {2, 2, 2, 2}}},
  };
  for (const Case& c : cases) {
    const std::vector<Rect> cells = MathExtensions::Split(c.r, c.cols, c.rows);
    // A size mismatch must stop the test here, because the loop below indexes both vectors with
    // the same counter.
    ASSERT_EQ(cells.size(), c.expected.size()) << c.r;
    for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i], c.expected[i]) << c.r << " cell " << i;
  }
}

// The outer index is the column, the reverse of the running order in Split. Cells are 6/3 by 2/2,
// so grid[2][0] starts at x = 4 and grid[1][1] at (2, 1).
TEST(MathExtensionsRectTest, Split2DIsIndexedByColumnThenRow) {
  const auto grid = MathExtensions::Split2D(Rect(0, 0, 6, 2), 3, 2);
  ASSERT_EQ(grid.size(), 3u);
  ASSERT_EQ(grid[0].size(), 2u);
  EXPECT_EQ(grid[2][0], Rect(4, 0, 2, 1));
  EXPECT_EQ(grid[1][1], Rect(2, 1, 2, 1));
}

TEST(MathExtensionsRectTest, RandomPositionDrawsXThenY) {
  engine::RandomGenerator random(42);
  // The same seed yields the same sequence, so this second generator predicts what RandomPosition
  // draws from the first.
  engine::RandomGenerator replay(42);
  const Rect r(10, 20, 100, 50);
  const Vector2 p = MathExtensions::RandomPosition(r, random);
  // The draws go into named locals because C++ leaves the evaluation order of function arguments
  // open; calling Value twice inside the constructor could swap x and y.
  const float a = replay.Value();
  const float b = replay.Value();
  EXPECT_EQ(p, Vector2(10 + 100 * a, 20 + 50 * b));
}

// ---- Boxes ----

TEST(MathExtensionsBoundsTest, FlatAxisInInverseLerp) {
  // The box spans 0 to 2 on x and z but has no height: both y ends are 5. A y of 5 therefore gives
  // 0/0, which the unclamped form passes on as NaN and the clamped form replaces with 0.
  const Bounds b({1, 5, 1}, {2, 0, 2});  // centre, size
  const Vector3 unclamped = MathExtensions::InnerInverseLerp(b, {1, 5, 1});
  EXPECT_FLOAT_EQ(unclamped.x, 0.5f);
  EXPECT_TRUE(std::isnan(unclamped.y));
  EXPECT_FLOAT_EQ(unclamped.z, 0.5f);
  const Vector3 clamped = MathExtensions::InnerInverseLerp(b, {1, 5, 1}, true);
  EXPECT_EQ(clamped, Vector3(0.5f, 0, 0.5f));
  // Off the flat axis the unclamped form goes to an infinity of that side.
  const Vector3 above = MathExtensions::InnerInverseLerp(b, {3, 6, -1});
  EXPECT_FLOAT_EQ(above.x, 1.5f);
  EXPECT_EQ(above.y, kInf);
  EXPECT_FLOAT_EQ(above.z, -0.5f);
  // The flat axis gives 0 here too. The other axes are limited as usual: 1.5 drops to 1 and -0.5
  // rises to 0.
  EXPECT_EQ(MathExtensions::InnerInverseLerp(b, {3, 4, -1}, true), Vector3(1, 0, 0));
}

TEST(MathExtensionsBoundsTest, LerpsAndRectangles) {
  const Bounds b({0, 0, 0}, {2, 4, 6});
  EXPECT_EQ(MathExtensions::InnerLerp(b, 0.5f, 1, 2), Vector3(0, 2, 3));
  // The z factor 2 runs past the box: -3 + 2 * 6 = 9, where the clamped form above stops at the
  // face z = 3.
  EXPECT_EQ(MathExtensions::InnerLerpUnclamped(b, 0.5f, 1, 2), Vector3(0, 2, 9));
  ExpectRect(MathExtensions::AsRect(b), -1, -2, 2, 4);
  // The top-down view takes z as the rectangle's vertical axis, so y and height come from -3 and
  // 6.
  ExpectRect(MathExtensions::AsRectTopDown(b), -1, -3, 2, 6);
}

TEST(MathExtensionsBoundsTest, PlanesFaceOutwardsInOrder) {
  const Bounds b({0, 0, 0}, {2, 2, 2});
  // The three minimum faces come first and then the three maximum faces, in both halves in the
  // order x, z, y. Code that picks a plane by index depends on this order.
  const std::vector<Vector3> normals = {{-1, 0, 0}, {0, 0, -1}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  const auto outside = MathExtensions::GetPlanes(b);
  const auto inside = MathExtensions::GetPlanes(b, true);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(outside[i].normal, normals[i]) << i;
    // A point p on a plane satisfies dot(normal, p) + distance = 0. For the face at x = 1 with an
    // outward normal, 1 + distance = 0 gives -1. Turning the normal inwards flips both signs.
    EXPECT_FLOAT_EQ(outside[i].distance, -1) << i;
    EXPECT_EQ(inside[i].normal, -normals[i]) << i;
    EXPECT_FLOAT_EQ(inside[i].distance, 1) << i;
  }
}

TEST(MathExtensionsBoundsTest, IntersectRayFromInside) {
  const Bounds unit({0, 0, 0}, {1, 1, 1});
  struct Case {
    std::string name;
    Vector3 origin, direction;
    bool expected;
    float dist;
  };
  // The distance is a length, not a multiple of the given direction: the diagonal leaves at (0.5,
  // 0.5, 0), which is sqrt(0.5) away, although only half of (1, 1, 0). The off-centre ray has 0.5
  // - 0.1 = 0.4 left to the top face.
  const std::vector<Case> cases = {
      {"centre along +x", {0, 0, 0}, {1, 0, 0}, true, 0.5f},
      {"centre along -z", {0, 0, 0}, {0, 0, -1}, true, 0.5f},
      {"off centre along +y", {0.2f, 0.1f, -0.3f}, {0, 1, 0}, true, 0.4f},
      {"diagonal", {0, 0, 0}, {1, 1, 0}, true, std::sqrt(0.5f)},
      {"outside", {2, 0, 0}, {-1, 0, 0}, false, 0},
      // On the +x face looking out: no face lies ahead.
      {"on a face looking out", {0.5f, 0, 0}, {1, 0, 0}, true, 0},
  };
  for (const Case& c : cases) {
    // The start value -1 matches no expected distance, so the check also proves that a failing
    // call writes 0.
    float dist = -1;
    EXPECT_EQ(MathExtensions::IntersectRayFromInside(unit, engine::Ray(c.origin, c.direction), dist), c.expected)
        << c.name;
    EXPECT_NEAR(dist, c.dist, 1e-6f) << c.name;
  }
}

// The index reads as three bits, 4 for max x, 2 for max y and 1 for max z. Corner 5 = 4 + 1 is
// thus (2, 0, 2).
TEST(MathExtensionsBoundsTest, CornersRunXSlowestZFastest) {
  const auto corners = MathExtensions::GetCorners(Bounds({1, 1, 1}, {2, 2, 2}));
  const std::vector<Vector3> expected = {{0, 0, 0}, {0, 0, 2}, {0, 2, 0}, {0, 2, 2},
                                         {2, 0, 0}, {2, 0, 2}, {2, 2, 0}, {2, 2, 2}};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(corners[i], expected[i]) << i;
}

// Unlike the rectangle version, touching faces count as inside, so a box contains itself. The
// second box ends at 0.5 + 0.5 = 1 and fits; the third ends at 1.1 and does not.
TEST(MathExtensionsBoundsTest, ContainsIncludesTheFaces) {
  const Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(MathExtensions::Contains(b, b));
  EXPECT_TRUE(MathExtensions::Contains(b, Bounds({0.5f, 0, 0}, {1, 1, 1})));
  EXPECT_FALSE(MathExtensions::Contains(b, Bounds({0.6f, 0, 0}, {1, 1, 1})));
}

// ---- Integer boxes ----

TEST(MathExtensionsBoundsIntTest, EncapsulateAndExpand) {
  BoundsInt b({0, 0, 0}, {2, 2, 2});
  // The box is changed in place. Its maximum x becomes 5 itself, not one past it, and the sides
  // that already cover the point stay put.
  MathExtensions::Encapsulate(b, {5, -1, 1});
  EXPECT_EQ(b.min(), Vector3Int(0, -1, 0));
  EXPECT_EQ(b.max(), Vector3Int(5, 2, 2));

  BoundsInt e({0, 0, 0}, {1, 1, 1});
  MathExtensions::Expand(e, 1);
  EXPECT_EQ(e, BoundsInt({-1, -1, -1}, {3, 3, 3}));
  // Each amount applies to both sides of its axis, so the position moves by the amount and the
  // size grows by twice as much: z goes from -1 to -3 and from size 3 to 7.
  MathExtensions::Expand(e, Vector3Int(0, 1, 2));
  EXPECT_EQ(e, BoundsInt({-1, -2, -3}, {3, 5, 7}));
}

TEST(MathExtensionsBoundsIntTest, CornersOfPositionAndSize) {
  // The two arguments are position and size, so the far corner is (2, 4, 6). Three different sizes
  // make a swapped axis visible.
  const auto corners = MathExtensions::GetCorners(BoundsInt({1, 2, 3}, {1, 2, 3}));
  EXPECT_EQ(corners[0], Vector3Int(1, 2, 3));
  EXPECT_EQ(corners[1], Vector3Int(1, 2, 6));
  EXPECT_EQ(corners[2], Vector3Int(1, 4, 3));
  EXPECT_EQ(corners[4], Vector3Int(2, 2, 3));
  EXPECT_EQ(corners[7], Vector3Int(2, 4, 6));
}

// ---- Decimals and big integers ----

BigInteger MantissaOf(const Decimal& d) {
  // Joins the three 32-bit words as hi * 2^64 + mid * 2^32 + lo. Starting from a BigInteger keeps
  // the shifts from losing high bits. Sign and scale are left out, so the tests check them
  // separately.
  BigInteger m = d.hi;
  m = (m << 32) | d.mid;
  return (m << 32) | d.lo;
}

TEST(MathExtensionsDecimalTest, FromDoubleKeepsFifteenDigits) {
  struct Case {
    double value;
    std::string mantissa;
    bool negative;
    int scale;
  };
  // The value is the mantissa divided by 10 to the scale, so 1.25 is 125 with scale 2. Whole
  // numbers keep their zeros and scale 0. 1234567.89... has seven digits before the point, which
  // leaves eight of the fifteen after it.
  const std::vector<Case> cases = {
      {0.5, "5", false, 1},
      {1.25, "125", false, 2},
      {100, "100", false, 0},
      {-2.5, "25", true, 1},
      // Binary noise beyond 15 digits is gone.
      {0.1, "1", false, 1},
      {1.0 / 3.0, "333333333333333", false, 15},
      {2.0 / 3.0, "666666666666667", false, 15},
      {1234567.8901234567, "123456789012346", false, 8},
      {1e28, "10000000000000000000000000000", false, 0},
      {1.5e-27, "15", false, 28},
      // Past 28 decimals the digits round away, halves to even.
      {2.5e-28, "2", false, 28},
      {3.5e-28, "4", false, 28},
      {1e-30, "0", false, 0},
      {0, "0", false, 0},
  };
  for (const Case& c : cases) {
    const std::optional<Decimal> d = Decimal::FromDouble(c.value);
    // Must be fatal, because the lines below dereference the optional.
    ASSERT_TRUE(d.has_value()) << c.value;
    EXPECT_EQ(MantissaOf(*d).str(), c.mantissa) << c.value;
    EXPECT_EQ(d->IsNegative(), c.negative) << c.value;
    EXPECT_EQ(d->Scale(), c.scale) << c.value;
  }
}

TEST(MathExtensionsDecimalTest, FromDoubleRefusesWhatDoesNotFit) {
  EXPECT_FALSE(Decimal::FromDouble(std::nan("")).has_value());
  EXPECT_FALSE(Decimal::FromDouble(std::numeric_limits<double>::infinity()).has_value());
  // The limit applies to the magnitude: the mantissa has 96 bits, about 7.9e28, so 1e29 is refused
  // with either sign.
  EXPECT_FALSE(Decimal::FromDouble(-1e29).has_value());
  // The largest 15-digit value below 2^96 still fits.
  const std::optional<Decimal> top = Decimal::FromDouble(7.92281625142643e28);
  ASSERT_TRUE(top.has_value());
  EXPECT_EQ(MantissaOf(*top).str(), "79228162514264300000000000000");
}

// Multiplies by the whole mantissa first and divides by the power of ten last: 7 * 5 / 10 = 3.
// Dividing first would lose digits. Truncation drops the fraction on both sides of zero, so -7
// gives -3, where flooring would give -4.
TEST(MathExtensionsBigIntegerTest, MultiplyTruncatesTowardZero) {
  struct Case {
    std::string val;
    Decimal d;
    std::string expected;
  };
  // Dereferences without a check, so it may be used only with values that fit a Decimal, as those
  // in the table do.
  const auto dec = [](double v) { return *Decimal::FromDouble(v); };
  const std::vector<Case> cases = {
      {"7", dec(0.5), "3"},
      {"-7", dec(0.5), "-3"},
      {"7", dec(-0.5), "-3"},
      {"10", dec(1.25), "12"},
      {"0", dec(1.25), "0"},
      {"3", dec(0), "0"},
      // Exact on numbers far beyond 64 bits.
      {"1000000000000000000000000000001", dec(0.1), "100000000000000000000000000000"},
      {"123456789123456789123456789", dec(1.05), "129629628579629628579629628"},
      // All three mantissa words: (2^64 + 2^32 + 1) / 10^2.
      {"100", Decimal::FromParts(1, 1, 1, false, 2), "18446744078004518913"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathExtensions::Multiply(BigInteger(c.val), c.d).str(), c.expected) << c.val;
  }
}

TEST(MathExtensionsBigIntegerTest, LerpToMovesByTheTruncatedShare) {
  const Decimal quarter = *Decimal::FromDouble(0.25);
  EXPECT_EQ(MathExtensions::LerpTo(BigInteger(0), BigInteger(10), quarter), BigInteger(2));
  // The share is truncated before it is added: (0 - 10) * 0.25 = -2.5 becomes -2, and 10 - 2 = 8.
  // Truncating the final 7.5 instead would give 7.
  EXPECT_EQ(MathExtensions::LerpTo(BigInteger(10), BigInteger(0), quarter), BigInteger(8));
  EXPECT_EQ(MathExtensions::LerpTo(BigInteger(5), BigInteger(5), quarter), BigInteger(5));
}

}  // namespace
