/*
 * Checks the four masked number types: the text they show, how they keep a value under a key,
 * their arithmetic and the serialized form of the integer. A number carries its own key beside the
 * masked bits, while the key for new numbers and the table of units are static and shared. Tests
 * change those statics freely, and the fixture's destructor puts them back. Most expectations sit
 * at the edges, such as NaN, ties in rounding, integer overflow and division by zero.
 */
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "foundation/text/NumberCulture.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/secured/SecuredFloat.h"
#include "framework/secured/SecuredInt.h"
#include "framework/secured/SecuredLong.h"
#include "tests/support/EngineFixture.h"

namespace {

class SecuredNumbers : public testing::Test {
 protected:
  // The unit table and the static keys outlive a test, so a table or key set in one test would
  // otherwise change the texts and keys seen by the next.
  ~SecuredNumbers() override {
    SecuredDouble::ResetForTests();
    SecuredFloat::ResetForTests();
    SecuredInt::ResetForTests();
    SecuredLong::ResetForTests();
  }
};

// The plain bits of a masked double, unmasked without a floating register.
std::uint64_t PlainBits(const SecuredDouble& number) { return number.masked ^ static_cast<std::uint64_t>(number.key); }

// ---- the magnitude text -----------------------------------------------------------

struct TextCase {
  double value;
  int table;  // SetUnit's argument: 0 letter pairs, 1 exponents, 2 short letters
  const char* text;
};

class SecuredDoubleText : public SecuredNumbers, public testing::WithParamInterface<TextCase> {};

// The table is chosen before the text is made because ToString takes it from static state, not
// from the number.
TEST_P(SecuredDoubleText, ShowsTheValueWithItsUnit) {
  SecuredDouble::SetUnit(GetParam().table);
  EXPECT_EQ(SecuredDouble(GetParam().value).ToString(), GetParam().text) << GetParam().value;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The unit is picked before the rounding: 999950 is 999.95k, which rounds to 1000k and does not
// move on to 1m. Ties go away from zero, so 1.25 shows as 1.3 where half to even would give 1.2.
// With table 1, 2.5e17 keeps its own exponent instead of being shown as a multiple of a power of a
// thousand.
INSTANTIATE_TEST_SUITE_P(
    Table, SecuredDoubleText,
    testing::Values(TextCase{0, 2, "0"}, TextCase{999, 2, "999"}, TextCase{1000, 2, "1k"}, TextCase{1250, 2, "1.3k"},
                    // 1.15 is 1.149999... in binary; 15 significant digits first make it a tie.
                    TextCase{1150, 2, "1.2k"}, TextCase{1500000, 2, "1.5m"}, TextCase{12345678901, 2, "12.3b"},
                    TextCase{-2500, 2, "-2.5k"}, TextCase{0.25, 2, "0.3"}, TextCase{999950, 2, "1000k"},
                    TextCase{1e66, 2, "1Ce"}, TextCase{kNaN, 2, "Infinity or NaN"},
                    TextCase{-kInfinity, 2, "Infinity or NaN"}, TextCase{2.5e17, 1, "2.5e17"},
                    TextCase{1.5e12, 1, "1.5T"}, TextCase{1e308, 1, "1e308"}, TextCase{1e15, 0, "1aa"},
                    TextCase{2e3, 0, "2K"}, TextCase{1e306, 0, "1dz"}, TextCase{0.25, 0, "0.3"}));

// Past the last unit the exponent is 0, so the value has a name to show but is not scaled down.
TEST_F(SecuredNumbers, ValuesBeyondTheTableGetTheOverflowUnit) {
  EXPECT_EQ(SecuredDouble::FindShortLetterUnit(1e69).name, "(VeryBIG)");
  EXPECT_EQ(SecuredDouble::FindShortLetterUnit(1e69).exponent, 0);
  EXPECT_EQ(SecuredDouble::FindShortLetterUnit(0.001).name, "");
  EXPECT_EQ(SecuredDouble::FindExponentUnit(0.5).exponent, 0);
}

// With a unit handed in, two decimals are shown: 1234567 / 10^6 = 1.234567 gives 1.23M, where the
// table's texts above stop at one.
TEST_F(SecuredNumbers, ShowsATextForAGivenUnit) {
  EXPECT_EQ(SecuredDouble(1234567).ToString(SecuredDouble::Unit{6, "M"}), "1.23M");
  EXPECT_EQ(SecuredDouble(2.5).ToPlainString(), "2.5");
}

// The plain texts are what the data storage converts and reads back, so a
// shown language never reaches them.
class SecuredPlainTextTest : public testsupport::EngineTest {};

TEST_F(SecuredPlainTextTest, PlainTextsStayInTheCLocaleWhateverTheShownLanguage) {
  struct Case {
    std::string text;
    std::string expected;
  };
  for (const char* locale : {"fr", "de", "ru"}) {
    TarsinExtra::NumberCulture::SetShown(TarsinExtra::NumberCulture::ForLocale(locale));
    // Built inside the loop, after SetShown, so the texts are made while that language is in
    // force.
    const std::vector<Case> cases{
        {SecuredDouble(1250.5).ToPlainString(), "1250.5"},
        {SecuredFloat(-2.25f).ToString(), "-2.25"},
        {SecuredFloat(0.1f).ToString("R"), "0.1"},
        {SecuredLong(-1'250'000'000'000).ToString(), "-1250000000000"},
        {SecuredInt(1250).ToString(), "1250"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << locale;
  }
}

// ---- masking --------------------------------------------------------------------

TEST_F(SecuredNumbers, TheAllZeroRecordIsZero) {
  EXPECT_EQ(SecuredDouble().Value(), 0.0);
  // -0.0 compares equal to 0.0, so the line above would accept it; the sign bit tells them apart.
  EXPECT_FALSE(std::signbit(SecuredDouble().Value()));
  EXPECT_EQ(SecuredInt(), SecuredInt(0));
  EXPECT_EQ(SecuredLong().Value(), 0);
  EXPECT_EQ(SecuredFloat().Value(), 0.0f);
}

// The key and the masked bits are readable fields, which lets the test see that the plain bits of
// 150 are not what is stored.
TEST_F(SecuredNumbers, NewNumbersAreMaskedWithTheStaticKey) {
  const SecuredDouble gold(150.0);
  EXPECT_EQ(gold.key, SecuredDouble::StaticKey());
  EXPECT_NE(gold.masked, std::bit_cast<std::uint64_t>(150.0));
  EXPECT_EQ(gold.Value(), 150.0);
}

TEST_F(SecuredNumbers, ReKeyingKeepsTheValueBitForBit) {
  // Plain bits that form a signalling NaN, a negative quiet NaN, an infinity and -0.
  for (const std::uint64_t plain :
       {0x7FF0000000000001ULL, 0xFFF8000000000123ULL, 0x7FF0000000000000ULL, 0x8000000000000000ULL}) {
    // Built from masked bits, so the pattern never passes through a double on its way in. Loading
    // a signalling NaN into a floating register may turn it into a quiet one and change its bits.
    SecuredDouble number = SecuredDouble::FromMasked(0x55AA, plain ^ 0x55AA);
    // Key -1 flips every bit and the last key mixes set and clear bits. After each change, masked
    // ^ key must still give the same plain bits.
    for (const std::int64_t key : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{0x0123456789ABCDEF}}) {
      number.ApplyNewKey(key);
      EXPECT_EQ(number.key, key);
      // Compares bits because a NaN is unequal even to itself.
      EXPECT_EQ(PlainBits(number), plain) << std::hex << plain;
    }
  }
  SecuredInt answer(42);
  answer.ApplyNewKey(-12345);
  EXPECT_EQ(answer.Value(), 42);
  SecuredFloat half(0.5f);
  // This key has bits set above the 32 that a float holds, and the value must come through all the
  // same.
  half.ApplyNewKey(0x7FFFFFFF00000001LL);
  EXPECT_EQ(half.Value(), 0.5f);
}

// A number is read with the key it carries, so a changed static key does not disturb it. Sums are
// new numbers and take the static key of the moment, here 99.
TEST_F(SecuredNumbers, ANewStaticKeyLeavesStoredNumbersReadable) {
  const SecuredDouble before(10.0);
  SecuredDouble::SetNewKey(0);
  EXPECT_EQ(SecuredDouble::StaticKey(), SecuredDouble::kInitialStaticKey) << "0 is ignored";
  SecuredDouble::SetNewKey(99);
  EXPECT_EQ(SecuredDouble(1.0).key, 99);
  EXPECT_EQ(before.Value(), 10.0);
  EXPECT_EQ((before + 1.0).key, 99);
}

// ---- arithmetic and comparisons --------------------------------------------------

TEST_F(SecuredNumbers, RoundsHalvesToEven) {
  // The last two rows catch rounding done as floor(x + 0.5). 0.49999999999999994 + 0.5 comes out
  // as 1.0 in double arithmetic, and 4503599627370497, just above 2^52, would become ...498.
  const struct {
    double value;
    double rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.49999999999999994, 0}, {4503599627370497.0, 4503599627370497.0}};
  for (const auto& c : cases) EXPECT_EQ(SecuredDouble(c.value).Round().Value(), c.rounded) << c.value;
  EXPECT_EQ(SecuredFloat(2.5f).Round().Value(), 2.0f);
}

// Rules out writing >= as the negation of <: nan < one is false, so its negation would be true.
TEST_F(SecuredNumbers, ComparisonsWithNaNAreFalse) {
  const SecuredDouble nan(kNaN);
  const SecuredDouble one(1.0);
  EXPECT_FALSE(nan < one);
  EXPECT_FALSE(nan >= one);
  EXPECT_FALSE(one > nan);
  EXPECT_FALSE(one <= nan);
}

// The first constructor argument is the key, used here as a tag. Equal values with different keys
// show which operand came back, and that it was not masked anew.
TEST_F(SecuredNumbers, MaxMinAndClampReturnTheOperandsThemselves) {
  const SecuredDouble a(1, 5.0);
  const SecuredDouble b(2, 5.0);
  EXPECT_EQ(SecuredDouble::Max(a, b).key, 2) << "equal values give the second";
  EXPECT_EQ(SecuredDouble::Min(a, b).key, 2);
  const SecuredDouble low(3, 1.0);
  const SecuredDouble high(4, 9.0);
  // Key 3 marks the low bound, 4 the high one and 5 the value itself, so the returned key tells
  // which branch was taken.
  EXPECT_EQ(SecuredDouble::Clamp(SecuredDouble(5, 0.0), low, high).key, 3);
  EXPECT_EQ(SecuredDouble::Clamp(SecuredDouble(5, 10.0), low, high).key, 4);
  EXPECT_EQ(SecuredDouble::Clamp(SecuredDouble(5, 2.0), low, high).key, 5);
  EXPECT_EQ(SecuredInt::Max(SecuredInt(1, 7), SecuredInt(2, 7)).key, 2);
}

// Converting NaN or an out-of-range double to int is undefined in C++, hence 0 for NaN and the
// maximum for 1e20. AsBool is no test against zero: 0.3 is still false and 0.31 is true.
TEST_F(SecuredNumbers, GuardsConversionsToInt) {
  EXPECT_EQ(SecuredDouble(kNaN).AsInt(), 0);
  EXPECT_EQ(SecuredDouble(1e20).AsInt(), std::numeric_limits<int>::max());
  EXPECT_EQ(SecuredDouble(-2.9).AsInt(), -2);
  EXPECT_TRUE(SecuredDouble(0.31).AsBool());
  EXPECT_FALSE(SecuredDouble(0.3).AsBool());
}

TEST_F(SecuredNumbers, IntegerArithmeticWrapsAndNeverDividesByZero) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ((SecuredInt(kMax) + SecuredInt(1)).Value(), kMin);
  EXPECT_EQ((SecuredInt(kMin) - SecuredInt(1)).Value(), kMax);
  // The product is 2^32 - 2, which modulo 2^32 is -2.
  EXPECT_EQ((SecuredInt(kMax) * SecuredInt(2)).Value(), -2);
  // The quotient 2^31 does not fit, and the plain C++ division is undefined and traps on some
  // processors. The expected result wraps back to the minimum.
  EXPECT_EQ((SecuredInt(kMin) / SecuredInt(-1)).Value(), kMin);
  EXPECT_EQ((SecuredInt(-7) / SecuredInt(2)).Value(), -3) << "truncates toward zero";
  SecuredInt counter(kMax);
  // The postfix form hands back the old value, while the counter itself wraps to the minimum.
  EXPECT_EQ((counter++).Value(), kMax);
  EXPECT_EQ(counter.Value(), kMin);
  EXPECT_EQ(counter.key, SecuredInt::StaticKey());

  constexpr std::int64_t kLongMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ((SecuredLong(std::numeric_limits<std::int64_t>::max()) + SecuredLong(1)).Value(), kLongMin);
  EXPECT_EQ((SecuredLong(kLongMin) / SecuredLong(-1)).Value(), kLongMin);
  EXPECT_EQ(SecuredLong(SecuredInt(-5)).Value(), -5);

  // Capturing starts here, so the two errors counted below can come only from the two divisions by
  // zero, one from each type.
  engine::LogCapture log;
  EXPECT_EQ((SecuredInt(5) / SecuredInt(0)).Value(), 0);
  EXPECT_EQ((SecuredLong(5) / SecuredLong(0)).Value(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

// ---- the serialized text of SecuredInt --------------------------------------------

TEST_F(SecuredNumbers, SerializedTextIsKeyAtMasked) {
  // The key comes first: 7 ^ 12 is 0111 ^ 1100 = 1011, which is 11.
  const SecuredInt read("7@12");
  EXPECT_EQ(read.key, 7);
  EXPECT_EQ(read.masked, 12);
  EXPECT_EQ(read.Value(), 11);
  // Both fields sit at the ends of the 32-bit range, so the parser has to accept the full span.
  // The minimum is written as a difference because 2147483648 alone is no int.
  const SecuredInt number = SecuredInt::FromMasked(-2147483647 - 1, 2147483647);
  EXPECT_EQ(number.ToSerializedString(), "-2147483648@2147483647");
  const std::optional<SecuredInt> back = SecuredInt::FromSerializedString(number.ToSerializedString());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->key, number.key);
  EXPECT_EQ(back->masked, number.masked);
}

TEST_F(SecuredNumbers, MalformedSerializedTextIsRefused) {
  // Each row breaks the form in one way, such as a missing part, a third part, a number past 32
  // bits or a leading space, which strtol would skip.
  for (const char* text : {"", "7", "7@", "@12", "a@1", "1@2@3", "1@99999999999", " 1@2"}) {
    EXPECT_FALSE(SecuredInt::FromSerializedString(text)) << text;
  }
  // The constructor cannot return an empty result as FromSerializedString does, so it logs one
  // warning and leaves key and masked at 0.
  engine::LogCapture log;
  const SecuredInt fallback("nonsense");
  EXPECT_EQ(fallback.key, 0);
  EXPECT_EQ(fallback.masked, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

}  // namespace
