// Index wrapping, ping-pong, snapping, float-to-int modes and grid indexing,
// including the inputs where C++ arithmetic would overflow or divide by zero.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/MathUtils.h"

namespace {

using engine::Vector2Int;
using TarsinExtra::MathUtils;
using ToIntType = TarsinExtra::MathExtensions::ToIntType;

// Checks the integer and float helpers of MathUtils on tables of inputs, with most weight on the
// edges: zero or negative counts, halves, NaN and the ends of the int range. One test compares
// Repeat with a slow but simple loop; the others use fixed results. The grid tests build on each
// other, since scaling an index combines the index and coordinate conversions with the scaling of
// coordinates. No state passes between tests.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// A count below 1 gives 0. Otherwise a negative remainder is lifted by one count: -7 % 3 is -1 in
// C++, and -1 + 3 = 2. Negating the value instead would overflow at kIntMin.
TEST(MathUtilsTest, RepeatWrapsIntoTheCount) {
  struct Case {
    int value, count, expected;
  };
  const std::vector<Case> cases = {
      {-1, 3, 2}, {-7, 3, 2}, {7, 3, 1}, {5, 0, 0}, {0, 1, 0}, {3, 3, 0}, {-3, 3, 0},
      {-1, 0, 0}, {4, -2, 0}, {2, 3, 2}, {kIntMin, 3, 1}, {kIntMax, 2, 1}, {kIntMin, kIntMax, kIntMax - 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtils::Repeat(c.value, c.count), c.expected) << c.value << " in " << c.count;
  }
}

// The modulo gives what adding the count until the value is not negative gives.
TEST(MathUtilsTest, RepeatMatchesRepeatedAddition) {
  for (int count = -2; count <= 7; ++count) {
    for (int value = -50; value <= 50; ++value) {
      int expected = 0;
      if (count >= 1) {
        // Works on a copy, since the loop counter must stay intact. For -7 in 3 it goes through -4
        // and -1 to 2.
        int v = value;
        while (v < 0) v += count;
        expected = v < count ? v : v % count;
      }
      ASSERT_EQ(MathUtils::Repeat(value, count), expected) << value << " in " << count;
    }
  }
}

// The wave rises from 0 to max and falls back, with a period of 2 * max, and it mirrors at zero.
// Over 4, the value 5 is one past the peak and gives 3, while 9 is one past a full period and
// gives 1. A max below 1 gives 0.
TEST(MathUtilsTest, PingPongIsATriangleWave) {
  struct Case {
    float value;
    int max;
    float expected;
  };
  const std::vector<Case> cases = {
      {1, 1, 1},       {2, 1, 0},     {0, 1, 0},     {3.5f, 0, 0},  {-0.5f, 1, 0.5f}, {-1.5f, 1, 0.5f},
      {-1, 1, 1},      {0.25f, 1, 0.25f}, {1.25f, 1, 0.75f}, {5, 4, 3}, {9, 4, 1},   {-3, 4, 3},
      {2.5f, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(MathUtils::PingPong(c.value, c.max), c.expected) << c.value << " over " << c.max;
  }
  // Past the int range the quotient saturates instead of overflowing.
  EXPECT_TRUE(std::isfinite(MathUtils::PingPong(1e30f, 3)));
}

// The second argument counts squarings, so the result is i to the power 2^p: 3 goes to 9 and then
// 81 for p = 2. With p at or below 0 the input comes back unchanged.
TEST(MathUtilsTest, PositiveIntPowSquaresWithWrapAround) {
  struct Case {
    int i, p, expected;
  };
  // Results are taken modulo 2^32: 46341 squared is 2147488281, which reads as -2147479015 in a
  // signed int. Repeated squaring settles at 1 for odd inputs and at 0 for even ones, which gives
  // the kIntMax rows their results.
  const std::vector<Case> cases = {
      {3, 2, 81},      {5, 0, 5},           {5, -3, 5},       {-3, 2, 81},          {2, 4, 65536},
      {65536, 1, 0},   {46341, 1, -2147479015}, {3, 5, -501334399}, {3, 40, 1},     {3, kIntMax, 1},
      {2, kIntMax, 0}, {-1, 1, 1},          {0, 7, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtils::PositiveIntPow(c.i, c.p), c.expected) << c.i << " ^ 2^" << c.p;
  }
}

TEST(MathUtilsTest, ToIntByMode) {
  struct Case {
    float f;
    ToIntType type;
    int expected;
  };
  const auto F = ToIntType::Floored;
  const auto C = ToIntType::Ceiled;
  const auto R = ToIntType::Rounded;
  // Stands for a mode outside the three named ones. It truncates toward zero, so -1.7 gives -1,
  // where Floored would give -2.
  const auto other = static_cast<ToIntType>(3);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {-1.5f, F, -2}, {-1.5f, C, -1}, {-1.5f, R, -2}, {0.5f, R, 0},   {1.5f, R, 2},     {2.5f, R, 2},
      {3.5f, R, 4},   {-2.5f, R, -2}, {-0.5f, R, 0},  {0.5f, F, 0},   {0.5f, C, 1},     {-0.5f, C, 0},
      {2.5f, F, 2},   {2.5f, C, 3},   {-1.7f, other, -1}, {1.7f, other, 1},
      {nan, F, 0},    {nan, R, 0},    {nan, other, 0},
      {1e10f, R, kIntMax}, {-1e10f, F, kIntMin}, {std::numeric_limits<float>::infinity(), C, kIntMax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtils::ToInt(c.f, c.type), c.expected) << c.f << " mode " << static_cast<int>(c.type);
  }
}

TEST(MathUtilsTest, StepSnapPicksTheNearestStep) {
  struct Case {
    float from, to, value;
    int steps;
    float expected;
  };
  // The steps count the points, both ends included, so 3 steps over 0 to 10 lie 5 apart. 3.4 / 5 =
  // 0.68 goes to point 1, which is 5. A descending range works alike: the spacing is -2.5, (2.6 -
  // 10) / -2.5 = 2.96 goes to 3, and 10 - 7.5 = 2.5.
  const std::vector<Case> cases = {
      {0, 10, 3.4f, 3, 5},  {0, 10, 2.5f, 3, 0},  // k = 0.5 goes to the even 0
      {0, 10, 7.5f, 3, 10},                        // k = 1.5 goes to the even 2
      {0, 10, 12, 3, 10},   {0, 10, -4, 3, 0},   {5, 5, 3, 4, 5},    {10, 0, 2.6f, 5, 2.5f},
      {0, 1, 0.3f, 2, 0},   {0, 1, 0.6f, 2, 1},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(MathUtils::StepSnap(c.from, c.to, c.value, c.steps), c.expected)
        << c.value << " in " << c.steps << " steps";
  }
  EXPECT_TRUE(std::isnan(MathUtils::StepSnap(0, 10, 3, 1)));  // one step has no spacing
  // The number of intervals is steps - 1, which would overflow an int at kIntMin; the test asks
  // only for a finite result.
  EXPECT_TRUE(std::isfinite(MathUtils::StepSnap(0, 10, 3, kIntMin)));
}

TEST(MathUtilsTest, InverseLerpUnclampedAndBellHeight) {
  // With equal ends the divisor is 0, so the sign of the distance decides between the infinities,
  // and no distance at all gives NaN.
  EXPECT_EQ(MathUtils::InverseLerpUnclamped(2, 2, 3), std::numeric_limits<float>::infinity());
  EXPECT_EQ(MathUtils::InverseLerpUnclamped(2, 2, 1), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(MathUtils::InverseLerpUnclamped(2, 2, 2)));
  EXPECT_FLOAT_EQ(MathUtils::InverseLerpUnclamped(0, 4, 6), 1.5f);
  EXPECT_FLOAT_EQ(MathUtils::InverseLerpUnclamped(4, 0, 5), -0.25f);

  EXPECT_FLOAT_EQ(MathUtils::GetNormalizedBellHeight(2, 0), 0);
  EXPECT_FLOAT_EQ(MathUtils::GetNormalizedBellHeight(2, 1), 0);
  EXPECT_FLOAT_EQ(MathUtils::GetNormalizedBellHeight(2, 0.5f), 2);
  // The four heights fit the parabola h * 4t(1 - t): 2 * 4 * 0.25 * 0.75 = 1.5.
  EXPECT_FLOAT_EQ(MathUtils::GetNormalizedBellHeight(2, 0.25f), 1.5f);
}

TEST(MathUtilsTest, CalculateIdealCountLimitsTheDefault) {
  struct Case {
    float space, minSize, maxSize;
    int defaultCount;
    int count;
    float size;
    bool fits;
  };
  // Sizes from 2 to 5 in a space of 10 allow 10/5 = 2 up to 10/2 = 5 items. A default in that
  // range is kept and reported as fitting; 9 drops to 5 and 1 rises to 2, and both report false.
  const std::vector<Case> cases = {
      {10, 2, 5, 3, 3, 10.0f / 3.0f, true},
      {10, 2, 5, 9, 5, 2, false},
      {10, 2, 5, 1, 2, 5, false},
      {10, 2, 5, 2, 2, 5, true},
      {10, 2, 5, 5, 5, 2, true},
      {1, 2, 5, 3, 0, std::numeric_limits<float>::infinity(), false},  // nothing fits
  };
  for (const Case& c : cases) {
    // Start values that no case expects show that both outputs are written even when the call
    // returns false.
    int count = -1;
    float size = -1;
    EXPECT_EQ(MathUtils::CalculateIdealCount(c.space, c.minSize, c.maxSize, c.defaultCount, count, size), c.fits)
        << c.defaultCount;
    EXPECT_EQ(count, c.count) << c.defaultCount;
    EXPECT_FLOAT_EQ(size, c.size) << c.defaultCount;
  }
}

TEST(MathUtilsTest, FlatIndexAndCoordinates) {
  struct Case {
    int i, w;
    Vector2Int coords;
  };
  // The quotient and remainder truncate toward zero, so -4 in width 3 gives (-1, -1), with a
  // negative x that Repeat would not return. This keeps y * w + x equal to the index: -1 * 3 - 1 =
  // -4.
  const std::vector<Case> cases = {
      {7, 3, {1, 2}},  {-1, 3, {-1, 0}}, {-4, 3, {-1, -1}}, {0, 5, {0, 0}},   {4, 5, {4, 0}},
      {5, 5, {0, 1}},  {7, -3, {1, -2}}, {9, 0, {9, 0}},     // a zero width is one unbounded row
      {kIntMin, -1, {0, kIntMin}},                            // the quotient wraps instead of overflowing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtils::IndexToCoords(c.i, c.w), c.coords) << c.i << " width " << c.w;
    // Converting back must restore the index for the negative and zero widths as well.
    EXPECT_EQ(MathUtils::CoordsToIndex(c.coords, c.w), c.i) << c.i << " width " << c.w;
    EXPECT_EQ(MathUtils::CoordsToIndex(c.coords.x, c.coords.y, c.w), c.i) << c.i << " width " << c.w;
  }
  EXPECT_EQ(MathUtils::CoordsToIndex(1, 2, 3), 7);
  EXPECT_EQ(MathUtils::CoordsToIndex(0, kIntMax, 2), -2);  // wraps at 32 bits
}

TEST(MathUtilsTest, ScaleCoordsBetweenGrids) {
  struct Case {
    Vector2Int coords, from, to;
    ToIntType type;
    Vector2Int expected;
  };
  const auto F = ToIntType::Floored;
  const auto C = ToIntType::Ceiled;
  const auto R = ToIntType::Rounded;
  // Each axis is multiplied by the target size, divided by the source size and then converted by
  // the mode: 3 * 2 / 4 = 1.5 floors to 1. The result is not limited to the target grid, as x = 2
  // in a grid 2 wide shows. A zero source axis does not disturb the other one.
  const std::vector<Case> cases = {
      {{3, 5}, {4, 8}, {4, 8}, F, {3, 5}},
      {{30, -5}, {4, 8}, {4, 8}, C, {30, -5}},  // equal sizes: no conversion at all
      {{3, 5}, {4, 8}, {2, 2}, F, {1, 1}},
      {{1, 1}, {2, 2}, {8, 8}, F, {4, 4}},      // coarse to fine: the first fine cell
      {{1, 0}, {3, 3}, {4, 4}, C, {2, 0}},
      {{1, 0}, {3, 3}, {4, 4}, F, {1, 0}},
      {{1, 1}, {4, 4}, {2, 2}, R, {0, 0}},      // 0.5 rounds to the even 0
      {{3, 3}, {4, 4}, {2, 2}, R, {2, 2}},      // 1.5 rounds to the even 2
      {{3, 3}, {0, 4}, {2, 2}, F, {0, 1}},      // a zero source axis maps to 0
      {{3, 3}, {0, 0}, {2, 2}, C, {0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtils::ScaleCoords(c.coords, c.from, c.to, c.type), c.expected)
        << c.coords << " from " << c.from << " to " << c.to;
  }
  EXPECT_EQ(MathUtils::ScaleCoords({3, 5}, {4, 8}, {2, 2}), Vector2Int(1, 1));  // floored by default
}

TEST(MathUtilsTest, ScaleIndexBetweenGrids) {
  struct Case {
    int i;
    Vector2Int from, to;
    ToIntType type;
    int expected;
  };
  const auto F = ToIntType::Floored;
  // The index is split by the source width and rebuilt with the target width: 10 in 4 by 4 is (2,
  // 2), which scales to (1, 1) and gives 1 * 2 + 1 = 3. With width 0, index 6 becomes (6, 0);
  // equal grids then leave it alone, others turn x into 0.
  const std::vector<Case> cases = {
      {5, {4, 4}, {2, 2}, F, 0},   // cell (1, 1) maps to (0, 0)
      {15, {4, 4}, {2, 2}, F, 3},
      {10, {4, 4}, {2, 2}, F, 3},
      {3, {2, 2}, {4, 4}, F, 10},  // (1, 1) to (2, 2)
      {3, {2, 2}, {2, 2}, ToIntType::Ceiled, 3},
      {6, {0, 3}, {2, 2}, F, 0},   // a zero source width maps to 0
      {6, {0, 3}, {0, 3}, F, 6},   // equal grids keep the index
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathUtils::ScaleIndex(c.i, c.from, c.to, c.type), c.expected)
        << c.i << " from " << c.from << " to " << c.to;
  }
  EXPECT_EQ(MathUtils::ScaleIndex(15, {4, 4}, {2, 2}), 3);
}

}  // namespace
