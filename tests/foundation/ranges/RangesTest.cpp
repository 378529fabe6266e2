// Ranges: random picks reach both ends, interpolation and texts; growth
// rules in floats and big integers; identifiers.

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/ranges/GUIDAttribute.h"
#include "foundation/ranges/IncrementValue.h"
#include "foundation/ranges/Ranges.h"
#include "tests/support/EngineFixture.h"

namespace {

using TarsinExtra::IncrementValue;
using TarsinExtra::RangeFloat;
using TarsinExtra::RangeInteger;

// Covers ranges with two inclusive ends, growth rules evaluated in floats and in big integers, and
// generated identifiers. The random tests share this fixture because Rnd takes no generator; they
// draw repeatedly and check the set or the bounds of the results, not a fixed sequence. The
// remaining tests are plain ones that compare values and texts. The growth tests build their rules
// through the helper Rule and then ask for a float, a big integer or a formula.
class RangeRandomTest : public testsupport::EngineTest {};

TEST_F(RangeRandomTest, IntegerPicksReachBothEndsAndNothingElse) {
  for (const RangeInteger range : {RangeInteger(2, 5), RangeInteger(5, 2)}) {
    // Comparing the whole set proves at once that both ends occur and that nothing lies outside.
    // With 400 draws over four values, the chance of missing one is negligible if the picks are
    // uniform.
    std::set<int> seen;
    for (int k = 0; k < 400; ++k) seen.insert(range.Rnd());
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
  }
  EXPECT_EQ(RangeInteger(7, 7).Rnd(), 7);
}

TEST_F(RangeRandomTest, IntegerPicksAtTheEdgesOfTheIntRange) {
  // An exclusive upper bound of max + 1 would overflow here, so the top value is reachable only if
  // the pick avoids that sum.
  const RangeInteger top(std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max());
  std::set<int> seen;
  for (int k = 0; k < 200; ++k) seen.insert(top.Rnd());
  EXPECT_EQ(seen.size(), 2u);
  const RangeInteger whole(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  // The span covers 2^32 values, one more than a 32-bit unsigned number can hold. Any int is a
  // valid result, so nothing is compared.
  for (int k = 0; k < 50; ++k) (void)whole.Rnd();  // no overflow in the span
}

TEST_F(RangeRandomTest, FloatPicksStayWithinTheEnds) {
  const RangeFloat reversed(3, 1);
  for (int k = 0; k < 200; ++k) {
    const float v = reversed.Rnd();
    EXPECT_GE(v, 1.0f);
    EXPECT_LE(v, 3.0f);
  }
  EXPECT_EQ(RangeFloat(4, 4).Rnd(), 4.0f);
}

struct EvaluateCase {
  int a, b;
  float i;
  float expected;
};

// Interpolates from a to b in the order given, limits the factor to 0..1 and rounds last. Both 2 +
// 0.5 * 3 and 5 - 0.5 * 3 are 3.5, so the two directions agree at the middle.
TEST(RangeIntegerTest, EvaluateRoundsHalvesToEvenAndStaysInRange) {
  const std::vector<EvaluateCase> cases = {
      {2, 5, 0.5f, 4},   // 3.5 rounds to the even 4
      {2, 5, 1.7f, 5},   // i clamps to 1
      {2, 5, -1, 2},     // i clamps to 0
      {0, 5, 0.5f, 2},   // 2.5 rounds to the even 2
      {5, 2, 0, 5},      // a reversed range starts at a
      {5, 2, 1, 2},      // and ends at b
      {5, 2, 0.5f, 4},   // 3.5 -> 4
  };
  for (const auto& c : cases)
    EXPECT_EQ(RangeInteger(c.a, c.b).Evaluate(c.i), c.expected) << c.a << ".." << c.b << " at " << c.i;
}

TEST(RangeTest, InterpolationAndTexts) {
  const RangeFloat reversed(3, 1);
  // Min and Max sort the ends, but Lerp and the text keep the order given, so factor 0 yields 3
  // here.
  EXPECT_EQ(reversed.Min(), 1.0f);
  EXPECT_EQ(reversed.Max(), 3.0f);
  EXPECT_EQ(reversed.Lerp(0), 3.0f);
  EXPECT_EQ(reversed.Lerp(2), 1.0f);
  EXPECT_EQ(reversed.InverseLerp(2), 0.5f);
  // An empty range gives 0, whereas MathUtils::InverseLerpUnclamped goes to an infinity there.
  EXPECT_EQ(RangeFloat(2, 2).InverseLerp(5), 0.0f);
  EXPECT_EQ(reversed.ToString(), "3.00 - 1.00");
  EXPECT_EQ(RangeFloat(1.5f, 3).ToString(), "1.50 - 3.00");
  EXPECT_EQ(RangeFloat(1.26f, 3).ToString(1), "1.3 - 3.0");
  EXPECT_EQ(RangeFloat(1, 2).ToString(0), "1 - 2");
  EXPECT_EQ(RangeInteger(-3, 7).ToString(), "-3 - 7");
  // The position within the range is (20 - 10) / (50 - 10) = 0.25.
  EXPECT_EQ(RangeInteger(10, 50).StepVal(20), 0.25f);
}

// Fills a default rule field by field, so a case without a clamp can leave out the last two
// arguments.
IncrementValue Rule(IncrementValue::Type type, float start, float delta,
                    IncrementValue::ClampType clamp = IncrementValue::ClampType::None, RangeFloat range = {}) {
  IncrementValue v;
  v.type = type;
  v.start = start;
  v.delta = delta;
  v.clampType = clamp;
  v.range = range;
  return v;
}

TEST(IncrementValueTest, FloatRulesWithClamps) {
  using T = IncrementValue::Type;
  using C = IncrementValue::ClampType;
  struct Case {
    IncrementValue rule;
    int incre;
    float expected;
  };
  // Add gives start + delta * x, Mult gives start * delta^x, and Pow gives start^(delta * x), as
  // in 2^(1.5 * 2) = 8. A clamp to one side ignores the other bound. The last case reaches 1600
  // and stops at the larger bound, although that is listed first.
  const std::vector<Case> cases = {
      {Rule(T::Add, 100, 5), 3, 115},
      {Rule(T::Mult, 10, 2), 3, 80},
      {Rule(T::Mult, 10, 2, C::Max, {0, 50}), 3, 50},
      {Rule(T::Pow, 2, 1.5f), 2, 8},
      {Rule(T::Add, 100, -50, C::Min, {0, 1000}), 3, 0},
      {Rule(T::Add, 100, 500, C::Both, {1000, 0}), 3, 1000},  // bounds in either order
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.rule.GetValue(c.incre), c.expected);
}

TEST(IncrementValueTest, BigIntegerRulesTruncateTheExactValue) {
  using T = IncrementValue::Type;
  using C = IncrementValue::ClampType;
  struct Case {
    IncrementValue rule;
    long incre;
    const char* expected;
  };
  // The fraction is dropped after the sum or product, but Pow truncates its base first: 2.9 acts
  // as 2. A fractional limit is cut as well, so 50.9 allows 50. The sum near 4e18 keeps its final
  // 1, which a double with its 53 bits would lose.
  const std::vector<Case> cases = {
      {Rule(T::Add, 2.5f, 0.25f), 6, "4"},
      {Rule(T::Add, 10, -0.5f), 3, "8"},   // 8.5 truncates to 8, not 9
      {Rule(T::Add, 0.1f, 0.1f), 9, "1"},  // the float 0.1 is a little above 0.1: 1.0000000149
      {Rule(T::Add, 1, 1), 4'000'000'000'000'000'000LL, "4000000000000000001"},
      {Rule(T::Mult, 10, 2), 3, "80"},
      {Rule(T::Mult, 1000, 1.1f), 2, "1210"},
      {Rule(T::Mult, 1, 10), 30, "1000000000000000000000000000000"},
      {Rule(T::Mult, 10, 2, C::Max, {0, 50.9f}), 3, "50"},
      {Rule(T::Pow, 2.9f, 10), 10, "1267650600228229401496703205376"},  // 2^100
      {Rule(T::Pow, 5, -1), 1, "0"},
      {Rule(T::Pow, -1, 1), 3, "-1"},
  };
  // Compares decimal text, because 2^100 does not fit a built-in 64-bit integer.
  for (const auto& c : cases) EXPECT_EQ(c.rule.GetValueBigInt(c.incre).str(), c.expected) << c.expected;
}

TEST(IncrementValueTest, FormulaTexts) {
  using T = IncrementValue::Type;
  using C = IncrementValue::ClampType;
  EXPECT_EQ(Rule(T::Add, 100, 5, C::Both, {0, 1000}).GetFormula(), "f(x) = 100 + 5*x  , 0 <= f(x) <= 1000");
  // A negative delta turns the sign into a minus instead of printing "+ -2.5". The trailing space
  // stays when no clamp follows, so trimming it would break this text.
  EXPECT_EQ(Rule(T::Add, 100, -2.5f).GetFormula(), "f(x) = 100 - 2.5*x ");
  EXPECT_EQ(Rule(T::Mult, 10, 1.5f, C::Min, {3, 9}).GetFormula(), "f(x) = 10 * 1.5^x  , 3 <= f(x)");
  EXPECT_EQ(Rule(T::Pow, 2, 0.5f, C::Max, {3, 9}).GetFormula(), "f(x) = 2 ^ (0.5*x)  , f(x) <= 9");
}

TEST(GUIDAttributeTest, GeneratesDistinctVersion4Texts) {
  std::set<std::string> seen;
  for (int k = 0; k < 50; ++k) {
    const std::string id = TarsinExtra::GUIDAttribute::Generate();
    // Must be fatal, because fixed positions up to 23 are read below. The length is 32 hex digits
    // plus four dashes.
    ASSERT_EQ(id.size(), 36u);
    for (std::size_t p = 0; p < id.size(); ++p) {
      if (p == 8 || p == 13 || p == 18 || p == 23) {
        EXPECT_EQ(id[p], '-') << id;
      } else {
        EXPECT_NE(std::string("0123456789abcdef").find(id[p]), std::string::npos) << id;
      }
    }
    EXPECT_EQ(id[14], '4') << id;
    // This digit carries the variant, whose top two bits are 10 in binary; that leaves 8, 9, a and
    // b.
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
