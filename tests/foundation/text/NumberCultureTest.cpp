// Numbers shown in the current language's culture: grouping and decimal
// separators per language in every number format, the invariant culture
// kept for everything stored, and the shown culture owned by the engine run.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "foundation/text/NumberCulture.h"
#include "foundation/text/TextFormat.h"
#include "tests/support/EngineFixture.h"

namespace {

using TarsinExtra::FormatArg;
using TarsinExtra::NumberCulture;
using TarsinExtra::TextFormat;

// U+202F narrow no-break space (French), U+00A0 no-break space (Russian).
#define NNBSP "\u202F"
// Macros and not constants, so that they join with the string literals beside them: "1" NBSP "250"
// is one literal.
#define NBSP "\u00A0"

// The order here is the column order of every expected row below; moving a locale means moving its
// column as well.
constexpr std::array<const char*, 5> kLocales = {"en", "fr", "de", "ru", "zh_Hans"};

TEST(NumberCultureTest, EachLanguageGroupsAndSeparatesDecimalsItsOwnWay) {
  struct Case {
    const char* format;
    FormatArg value;
    // Sized by kLocales. A row with too few texts still compiles and leaves empty strings at its
    // end, which then fail the comparison.
    std::array<std::string, kLocales.size()> shown;  // en, fr, de, ru, zh_Hans
  };
  // The culture changes separators and never digits. Rounding depends on the kind of format:
  // custom "0.#" takes 1.25 up to 1.3, while standard "F1" takes the tie -3.25 to the even -3.2.
  // "D6" pads without grouping in any language.
  const std::vector<Case> cases = {
      {"{0:N0}", 1250, {"1,250", "1" NNBSP "250", "1.250", "1" NBSP "250", "1,250"}},
      {"{0:N0}", -1250, {"-1,250", "-1" NNBSP "250", "-1.250", "-1" NBSP "250", "-1,250"}},
      {"{0:N2}", 1234567.891,
       {"1,234,567.89", "1" NNBSP "234" NNBSP "567,89", "1.234.567,89", "1" NBSP "234" NBSP "567,89", "1,234,567.89"}},
      {"{0:N0}", 999, {"999", "999", "999", "999", "999"}},
      {"{0:#,0} coins", 1250000,
       {"1,250,000 coins", "1" NNBSP "250" NNBSP "000 coins", "1.250.000 coins", "1" NBSP "250" NBSP "000 coins",
        "1,250,000 coins"}},
      {"{0:0.#}", 1.25, {"1.3", "1,3", "1,3", "1,3", "1.3"}},
      {"{0:0.#}k", 1.15, {"1.2k", "1,2k", "1,2k", "1,2k", "1.2k"}},
      {"{0}", 2.5, {"2.5", "2,5", "2,5", "2,5", "2.5"}},
      {"{0:F1}", -3.25, {"-3.2", "-3,2", "-3,2", "-3,2", "-3.2"}},
      {"{0:E2}", 1250.0, {"1.25E+003", "1,25E+003", "1,25E+003", "1,25E+003", "1.25E+003"}},
      {"{0:P1}", 0.125, {"12.5 %", "12,5 %", "12,5 %", "12,5 %", "12.5 %"}},
      {"{0:D6}", 1250, {"001250", "001250", "001250", "001250", "001250"}},
      {"{0:'1,5.'0}", 7, {"1,5.7", "1,5.7", "1,5.7", "1,5.7", "1,5.7"}},  // quoted text is not a separator
  };
  for (std::size_t l = 0; l < kLocales.size(); ++l) {
    // The culture is passed in by hand, so this test needs no engine and no shown culture.
    const NumberCulture culture = NumberCulture::ForLocale(kLocales[l]);
    for (const Case& c : cases) {
      const std::array<FormatArg, 1> args{c.value};
      const TextFormat::Result result = TextFormat::TryFormatList(culture, c.format, args);
      // Checked apart from the text, because a failed format also returns a text, namely the raw
      // format.
      EXPECT_TRUE(result.ok()) << kLocales[l] << " " << c.format << ": " << result.error;
      EXPECT_EQ(result.text, c.shown[l]) << kLocales[l] << " " << c.format;
    }
  }
}

TEST(NumberCultureTest, UnknownLocalesAreInvariantAndMalformedFormatsStillComeBackRaw) {
  // Neither an empty nor an unknown locale is an error; both fall back to the invariant
  // separators.
  EXPECT_EQ(NumberCulture::ForLocale(""), NumberCulture::Invariant());
  EXPECT_EQ(NumberCulture::ForLocale("xx"), NumberCulture::Invariant());
  EXPECT_EQ(NumberCulture::Invariant().groupSeparator, ",");
  EXPECT_EQ(NumberCulture::Invariant().decimalSeparator, ".");

  engine::LogCapture log;
  const std::array<FormatArg, 1> args{1250};
  // The closing brace is missing. A culture does not change how failure works: raw format back,
  // one warning.
  EXPECT_EQ(TextFormat::FormatList(NumberCulture::ForLocale("fr"), "{0:N0", args), "{0:N0");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(NumberCultureTest, WithoutAnEngineTheShownCultureIsInvariantAndCannotBeSet) {
  // A precondition, not a result: with an engine running, the checks below would mean something
  // else, so the test stops here.
  ASSERT_EQ(engine::Engine::TryGet(), nullptr);
  engine::LogCapture log;
  // The shown culture lives in the engine, so without one the call logs an error and changes
  // nothing.
  NumberCulture::SetShown(NumberCulture::ForLocale("fr"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no engine runs"));
  EXPECT_EQ(NumberCulture::Shown(), NumberCulture::Invariant());
  // Showing a number still works without an engine, with invariant separators.
  EXPECT_EQ(TextFormat::FormatShown("{0:N0}", 1250), "1,250");
}

// Brings the running engine that holds the shown culture.
class ShownCultureTest : public testsupport::EngineTest {};

TEST_F(ShownCultureTest, ShownTextsFollowTheEnginesCultureAndStoredTextsStayInvariant) {
  EXPECT_EQ(NumberCulture::Shown(), NumberCulture::Invariant()) << "a new engine starts invariant";
  NumberCulture::SetShown(NumberCulture::ForLocale("fr"));
  // The literal is split after \xA8 because a hex escape takes in every hex digit that follows,
  // and the "c" and "e" of "ces" are hex digits.
  EXPECT_EQ(TextFormat::FormatShown("{0:N0} pi\xC3\xA8" "ces", 1250), "1" NNBSP "250 pi\xC3\xA8" "ces");
  // The shown variant follows the culture; plain ToString two lines down does not.
  EXPECT_EQ(TextFormat::ToShownString(1.5), "1,5");
  EXPECT_EQ(TextFormat::Format("{0:N0}", 1250), "1,250") << "the formatter's own default stays invariant";
  EXPECT_EQ(TextFormat::ToString(1.5, "R"), "1.5") << "round-trip texts are stored and parsed";

  {
    // A second engine (a nested run) has its own culture; the first keeps its.
    engine::Engine nested;
    // The nested engine starts invariant and does not inherit French from the outer one.
    EXPECT_EQ(TextFormat::FormatShown("{0:N0}", 1250), "1,250");
    // Goes to the nested engine, the one current at this point.
    NumberCulture::SetShown(NumberCulture::ForLocale("de"));
    EXPECT_EQ(TextFormat::FormatShown("{0:N0}", 1250), "1.250");
  }
  // The nested engine was destroyed at the closing brace, so the outer one is current again with
  // its French separators.
  EXPECT_EQ(TextFormat::FormatShown("{0:N0}", 1250), "1" NNBSP "250");
}

}  // namespace
