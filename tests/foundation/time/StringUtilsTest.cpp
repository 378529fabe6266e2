// Hash texts, ordinals, Roman numerals, edit distance and short numbers.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "foundation/text/NumberCulture.h"
#include "foundation/text/StringUtils.h"
#include "tests/support/EngineFixture.h"

namespace {

using TarsinExtra::BigInteger;
using TarsinExtra::StringUtils;

TEST(StringUtilsTest, FastHashIsTheLowerCaseSha256OfTheUtf8Bytes) {
  struct Case {
    const char* text;
    const char* hash;
  };
  // The non-ASCII texts are spelled as UTF-8 bytes, so the expected hash does not depend on the
  // source file's encoding.
  const std::vector<Case> cases = {
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"h\xC3\xA9llo w\xC3\xB6rld \xE2\x9C\x93", "c2a59c71097b678dc5af2eb1f98ddc575b63948b0fa6740071a945673aaada4d"},
      {"\xE6\x97\xA5\xE6\x9C\xAC", "cf2abf0c5be326cb922a70f8163f91079c4d9aa8655c60ead89ad545c9de2e92"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::FastHash(c.text), c.hash) << c.text;
  // A text with an embedded zero byte is hashed whole.
  EXPECT_NE(StringUtils::FastHash(std::string("a\0b", 3)), StringUtils::FastHash("a"));
}

TEST(StringUtilsTest, Ordinals) {
  // The last digit picks the ending, except that 11, 12 and 13 take "th", also after a hundred:
  // 111 is "111th" though 21 is "21st". Zero and negative numbers get no ending.
  const std::vector<std::pair<int, const char*>> cases = {
      {1, "1st"},   {2, "2nd"},    {3, "3rd"},    {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"},
      {21, "21st"}, {22, "22nd"},  {111, "111th"}, {112, "112th"}, {0, "0"}, {-3, "-3"},
  };
  for (const auto& [i, text] : cases) EXPECT_EQ(StringUtils::ToOrdinals(i), text);
}

TEST(StringUtilsTest, RomanNumeralsAndTheirRange) {
  // Covers the subtractive pairs: 1994 is M + CM + XC + IV.
  EXPECT_EQ(StringUtils::ToRoman(1994), "MCMXCIV");
  EXPECT_EQ(StringUtils::ToRoman(3999), "MMMCMXCIX");
  EXPECT_EQ(StringUtils::ToRoman(4), "IV");
  // Zero is an empty text, not a failure; only numbers outside 0 to 3999 return no value.
  EXPECT_EQ(StringUtils::ToRoman(0), "");
  for (const int bad : {4000, -1}) {
    // A fresh capture in each round keeps the first number's error from satisfying the check for
    // the second. The message is matched as written, so changing its wording means changing it
    // here.
    engine::LogCapture log;
    EXPECT_FALSE(StringUtils::ToRoman(bad).has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "insert value betwheen 1 and 3999"));
  }
}

TEST(StringUtilsTest, LevenshteinCountsUtf16Units) {
  // Two replacements (k to s, e to i) and one added g. Against an empty text the distance is the
  // other text's length.
  EXPECT_EQ(StringUtils::LevenshteinDistance("kitten", "sitting"), 3);
  EXPECT_EQ(StringUtils::LevenshteinDistance("", "abc"), 3);
  EXPECT_EQ(StringUtils::LevenshteinDistance("abc", ""), 3);
  EXPECT_EQ(StringUtils::LevenshteinDistance("", ""), 0);
  EXPECT_EQ(StringUtils::LevenshteinDistance("caf\xC3\xA9", "cafe"), 1);  // two bytes, one unit
  // A character beyond the basic plane is two units.
  EXPECT_EQ(StringUtils::LevenshteinDistance("a\xF0\x9F\x98\x80", "a"), 2);
}

TEST(StringUtilsTest, ShortFormatOfDoubles) {
  struct Case {
    double d;
    int decimals;
    const char* text;
  };
  // The number is divided by 1000 until it fits its unit, then rounded with ties to even, and
  // trailing zeros go: 999'960 is 999.96K, which rounds to 1000.0 and shows as "1000K". After T
  // the units are letters. A small negative that rounds to zero loses its sign.
  const std::vector<Case> cases = {
      {1234, 0, "1K"},
      {1234, 2, "1.23K"},
      {1'050'000, 2, "1.05M"},
      {-1500, 0, "-2K"},  // 1.5 rounds to the even 2
      {-1500, 1, "-1.5K"},
      {2500, 0, "2K"},
      {999, 0, "999"},
      {1e12, 0, "1T"},
      {1e15, 0, "1a"},
      {1e18, 0, "1b"},
      {1e15 * std::pow(1000.0, 26), 0, "1aa"},
      {999'999, 0, "1000K"},  // the unit is chosen before rounding: no carry
      {999'960, 1, "1000K"},
      {999'949, 1, "999.9K"},
      {-0.2, 0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::ShortFormat(c.d, c.decimals), c.text) << c.d;
  // In the pattern {0} is the number and {1} the unit.
  EXPECT_EQ(StringUtils::ShortFormat(2'500'000.0, 1, "{0} {1}"), "2.5 M");
  // NaN and infinity have no magnitude to choose a unit by and come out as words.
  EXPECT_EQ(StringUtils::ShortFormat(std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(StringUtils::ShortFormat(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(StringUtilsTest, ShortFormatOfBigIntegersTruncates) {
  struct Case {
    const char* d;
    int decimals;
    const char* text;
  };
  // Digits past the wanted decimals are cut, unlike the rounding of doubles: 1999999 stays "1M".
  // The fraction keeps its leading zeros, so 1005000 gives 1.005 and not 1.5. The last case is
  // 1000 to the power 11, which is magnitude 11 and so "g".
  const std::vector<Case> cases = {
      {"1050000", 2, "1.05M"},
      {"1500000", 2, "1.5M"},  // trailing zero dropped
      {"1999999", 0, "1M"},
      {"1999999", 3, "1.999M"},
      {"1000", 2, "1K"},  // no decimals shown for a zero fraction
      {"1005000", 3, "1.005M"},
      {"-1500000", 1, "-1.5M"},
      {"999", 2, "999"},
      {"1000000000000000000000000000000000", 0, "1g"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::ShortFormat(BigInteger(c.d), c.decimals), c.text) << c.d;
}

// The compact number is shown: its decimals follow the shown language.
class ShortFormatCultureTest : public testsupport::EngineTest {};

TEST_F(ShortFormatCultureTest, TheDecimalSeparatorIsTheShownLanguages) {
  using TarsinExtra::NumberCulture;
  struct Case {
    const char* locale;
    double d;
    int decimals;
    const char* text;
  };
  // Only the decimal separator follows the language. Units stay the same, and "1000K" gets no
  // grouping mark in German. An empty locale uses a point.
  const std::vector<Case> cases = {
      {"en", 1234, 1, "1.2K"},   {"fr", 1234, 1, "1,2K"},     {"de", -1'050'000, 2, "-1,05M"},
      {"ru", 2500, 1, "2,5K"},   {"zh_Hans", 2500, 1, "2.5K"}, {"de", 999'999, 0, "1000K"},
      {"fr", 0.25, 2, "0,25"},   {"", 1234, 2, "1.23K"},
  };
  for (const auto& c : cases) {
    // The shown culture is shared state that ShortFormat reads for itself, so it must be set
    // before each call.
    NumberCulture::SetShown(NumberCulture::ForLocale(c.locale));
    EXPECT_EQ(StringUtils::ShortFormat(c.d, c.decimals), c.text) << c.locale << " " << c.d;
  }
  NumberCulture::SetShown(NumberCulture::ForLocale("de"));
  EXPECT_EQ(StringUtils::ShortFormat(2'500'000.0, 1, "{0} {1}"), "2,5 M");
  // The word for NaN does not follow the language.
  EXPECT_EQ(StringUtils::ShortFormat(std::numeric_limits<double>::quiet_NaN()), "NaN");
}

TEST_F(ShortFormatCultureTest, BigIntegersTakeTheShownDecimalSeparatorToo) {
  using TarsinExtra::NumberCulture;
  struct Case {
    const char* locale;
    const char* d;
    int decimals;
    const char* text;
  };
  // The digits are cut as before and only the separator varies; a zero fraction, as in "1000",
  // shows no separator at all.
  const std::vector<Case> cases = {
      {"en", "1050000", 2, "1.05M"}, {"fr", "1050000", 2, "1,05M"}, {"de", "-1500000", 1, "-1,5M"},
      {"ru", "1999999", 3, "1,999M"}, {"de", "1000", 2, "1K"},       {"zh_Hans", "1500", 1, "1.5K"},
  };
  for (const auto& c : cases) {
    NumberCulture::SetShown(NumberCulture::ForLocale(c.locale));
    EXPECT_EQ(StringUtils::ShortFormat(BigInteger(c.d), c.decimals), c.text) << c.locale << " " << c.d;
  }
}

TEST(StringUtilsTest, MagnitudeSuffixes) {
  // Magnitudes 5 to 30 are the 26 single letters. Two-letter suffixes start at 31 and there are 26
  // * 26 = 676 of them, so 707 is the first with three.
  const std::vector<std::pair<int, const char*>> cases = {
      {0, ""}, {1, "K"}, {4, "T"}, {5, "a"}, {30, "z"}, {31, "aa"}, {32, "ab"}, {57, "ba"}, {31 + 26 * 26, "aaa"}};
  for (const auto& [i, text] : cases) EXPECT_EQ(StringUtils::MagnitudeSuffix(i), text) << i;
}

TEST(StringUtilsTest, MalformedUtf8BecomesReplacementCharacters) {
  // The bad byte alone is replaced, and the text after it survives.
  EXPECT_EQ(StringUtils::ToValidUtf8("ok\xFF!"), "ok\xEF\xBF\xBD!");
  EXPECT_EQ(StringUtils::ToValidUtf8("\xC3"), "\xEF\xBF\xBD");          // cut short
  // C0 can never start a character, which leaves AF as a stray continuation byte, so each is
  // replaced separately.
  EXPECT_EQ(StringUtils::ToValidUtf8("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // overlong
  EXPECT_EQ(StringUtils::ToValidUtf8("\xE2\x9C\x93"), "\xE2\x9C\x93");
}

}  // namespace
