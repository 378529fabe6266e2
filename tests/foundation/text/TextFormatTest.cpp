// The composite formatter: placeholders, alignment, numbers in standard and
// custom formats, time spans, and malformed formats that must never throw.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

namespace {

using TarsinExtra::FormatArg;
using TarsinExtra::TextFormat;
using TarsinExtra::TimeSpanArg;

// Table tests for the formatter, one row per format with its arguments and expected text. Good
// rows go through ExpectFormats, which runs both entry points: TryFormatList, which reports an
// error in its result, and FormatList, which logs a warning and returns the raw format. Malformed
// rows have their own test, where the expected text is the format itself. Every expected text uses
// invariant separators, as no culture is passed.
struct FormatCase {
  std::string format;
  std::vector<FormatArg> args;
  std::string expected;
};

// Shared check for formats that must succeed. Both entry points have to agree, and neither may
// warn. EXPECT is used throughout, so one bad row does not hide the rows after it.
void ExpectFormats(const std::vector<FormatCase>& cases) {
  for (const FormatCase& c : cases) {
    // A new capture for each row, so a warning is counted against the row that caused it.
    engine::LogCapture log;
    const TextFormat::Result result = TextFormat::TryFormatList(c.format, c.args);
    EXPECT_TRUE(result.ok()) << c.format << ": " << result.error;
    EXPECT_EQ(result.text, c.expected) << "format " << c.format;
    EXPECT_EQ(TextFormat::FormatList(c.format, c.args), c.expected) << "format " << c.format;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u) << c.format;
  }
}

// Used as a double here; the float infinity has a row of its own below.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TextFormatTest, PlaceholdersBracesAndAlignment) {
  ExpectFormats({
      {"{0}", {3}, "3"},
      {"shown {0}", {3}, "shown 3"},
      {"{1} {0} {1}", {"a", "b"}, "b a b"},
      {"{{0}}", {7}, "{0}"},
      {"{{0}}", {}, "{0}"},
      {"{{{0}}}", {7}, "{7}"},
      {"{{0:f{0}}} - {{1:f{0}}}", {2}, "{0:f2} - {1:f2}"},  // a format built by a format
      {"no placeholders", {1, 2}, "no placeholders"},
      {"{0,5}|", {42}, "   42|"},
      {"{0,-5}|", {42}, "42   |"},
      {"{0 , -5 }|", {42}, "42   |"},
      {"{0,2}", {"long"}, "long"},
      {"{0,4}", {"\xC3\xA9t\xC3\xA9"}, " \xC3\xA9t\xC3\xA9"},  // counted in characters, not bytes
      {"{0,6:0.0}", {2.25}, "   2.3"},
      {"{0:}", {1.5}, "1.5"},
  });
}

// Null pointers, empty arguments and empty optionals print as nothing, even with a number format.
// A char counts as text, so "D3" does not pad it, while a filled optional behaves as the value
// inside it.
TEST(TextFormatTest, ValuesOtherThanNumbersIgnoreTheFormat) {
  ExpectFormats({
      {"[{0}]", {nullptr}, "[]"},
      {"[{0:0.00}]", {FormatArg()}, "[]"},
      {"[{0}]", {static_cast<const char*>(nullptr)}, "[]"},
      {"{0} {1}", {true, false}, "True False"},
      {"{0:D3}", {'x'}, "x"},
      {"{0:0.00}", {std::string("abc")}, "abc"},
      {"{0}", {std::optional<int>()}, ""},
      {"{0}", {std::optional<int>(5)}, "5"},
  });
}

// The extreme 64-bit values check that nothing passes through a double or a narrower type. The
// number after D or X is a minimum of digits, so "d1" keeps 1234 whole. E writes at least three
// exponent digits and G at least two: 12345 as "E2" is 1.23E+004, and 12355 as "G3" is 1.24E+04.
// In "0,,", 1234567890 is divided by a million and rounds to 1235.
TEST(TextFormatTest, Integers) {
  ExpectFormats({
      {"{0}", {-42}, "-42"},
      {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
      {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
      {"{0:D3}", {-7}, "-007"},
      {"{0:d1}", {1234}, "1234"},
      {"{0:X2}", {255}, "FF"},
      {"{0:X2}", {static_cast<unsigned char>(10)}, "0A"},
      {"{0:x}", {-1}, "ffffffff"},  // two's complement in the argument's own width
      {"{0:X}", {std::int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0:N}", {-1234}, "-1,234.00"},
      {"{0:F}", {2}, "2.00"},
      {"{0:E2}", {12345}, "1.23E+004"},
      {"{0:G3}", {12355}, "1.24E+04"},
      {"{0:G}", {12355}, "12355"},
      {"{0:R}", {12}, "12"},
      {"{0:P0}", {3}, "300 %"},
      {"{0:00}", {7}, "07"},
      {"{0:00}", {123}, "123"},
      {"{0:00}", {-7}, "-07"},
      {"{0:#,##0}", {1234567}, "1,234,567"},
      {"{0:0,,}", {1234567890}, "1235"},  // each comma before the point divides by a thousand
      {"{0:0.0}", {5}, "5.0"},
      {"Level {0:00}", {3}, "Level 03"},
  });
}

// Without a format, a number gets the fewest digits that parse back to the same value, so 0.1 +
// 0.2 needs all 17. Doubles turn to exponent form at 1E+15 and below 0.0001. For floats 1e7f
// already does, but 16777216.0f stays plain because all eight of its digits are significant.
// Negative zero keeps its sign here, unlike in the custom formats.
TEST(TextFormatTest, ShortestRoundTripWithoutFormat) {
  ExpectFormats({
      {"{0}", {0.1}, "0.1"},
      {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
      {"{0:R}", {1.0 / 3.0}, "0.3333333333333333"},
      {"{0}", {1.0}, "1"},
      {"{0}", {-60.0}, "-60"},
      {"{0}", {1e14}, "100000000000000"},
      {"{0}", {1e15}, "1E+15"},
      {"{0}", {1.2345678901234568e17}, "1.2345678901234568E+17"},
      {"{0}", {0.0001}, "0.0001"},
      {"{0}", {0.00001}, "1E-05"},
      {"{0}", {-0.0}, "-0"},
      {"{0:g}", {1e-7}, "1e-07"},
      // Floats round-trip at float precision.
      {"{0}", {0.1f}, "0.1"},
      {"{0:R}", {3.14159f}, "3.14159"},
      {"{0}", {16777216.0f}, "16777216"},
      {"{0}", {1e7f}, "1E+07"},
      {"{0}", {1234567.0f}, "1234567"},
  });
}

// Standard formats round the stored binary value, so a tie exists just where the value is exact:
// 2.5 gives 2 and 0.25 gives 0.2. Rounding can carry into a new group, as 999.96 in "N1" becomes
// 1,000.0. P multiplies by 100 before rounding. G drops trailing zeros, so 0.5 in "G3" stays 0.5.
TEST(TextFormatTest, StandardFloatingFormats) {
  ExpectFormats({
      {"{0:f2}", {3.14159}, "3.14"},
      {"{0:F2}", {3.14159f}, "3.14"},
      {"{0:F0}", {2.5}, "2"},     // standard formats: exact value, ties to even
      {"{0:F1}", {0.25}, "0.2"},
      {"{0:F2}", {1.005}, "1.00"},  // 1.005 is stored as 1.00499999...
      {"{0:F2}", {-0.001}, "0.00"},  // shows zero, so no sign
      {"{0:F3}", {-1.5}, "-1.500"},
      {"{0:N2}", {1234567.891}, "1,234,567.89"},
      {"{0:N1}", {999.96}, "1,000.0"},
      {"{0:N0}", {0.4}, "0"},
      {"{0:E}", {12345.678}, "1.234568E+004"},
      {"{0:e2}", {0.0}, "0.00e+000"},
      {"{0:E0}", {-0.00012}, "-1E-004"},
      {"{0:G3}", {12345.0}, "1.23E+04"},
      {"{0:G3}", {0.5}, "0.5"},
      {"{0:G17}", {0.1}, "0.10000000000000001"},
      {"{0:P1}", {0.5}, "50.0 %"},
      {"{0:P}", {-0.12345}, "-12.35 %"},
  });
}

// Custom formats round differently from the standard ones: 2.5 gives 3 here and 2 under "F0". The
// sign is settled after rounding, so -0.05 shows as -0.1 but -0.04 as plain 0. A "0" always prints
// a digit, a "#" only when there is one to show, so zero under "#" is an empty text. Sections
// split by semicolons serve positive, negative and zero values, and a negative section replaces
// the minus sign: -1.5 gives (1.50).
TEST(TextFormatTest, CustomFormatsRoundHalfAwayFromZeroAtFifteenDigits) {
  ExpectFormats({
      {"{0:0.#}", {1.15}, "1.2"},  // 1.1499999999999999 taken to 15 digits first
      {"{0:0.#}", {1150.0 / 1000.0}, "1.2"},
      {"{0:0.#}", {-0.05}, "-0.1"},
      {"{0:0.#}", {-0.04}, "0"},  // rounds to zero: no minus sign
      {"{0:0.#}", {1.0}, "1"},
      {"{0:0.#}", {0.0}, "0"},
      {"{0:0.#}", {-0.0}, "0"},
      {"{0:0.#}", {999.96}, "1000"},
      {"{0:0.#}", {1.15f}, "1.2"},  // floats at 7 digits
      {"{0:0}", {2.5}, "3"},
      {"{0:0}", {3.5}, "4"},
      {"{0:0}", {-2.5}, "-3"},
      {"{0:0}", {0.5}, "1"},
      {"{0:0.###}", {1.23456}, "1.235"},
      {"{0:0.###}", {1.0005}, "1.001"},
      {"{0:0.###}", {2.5}, "2.5"},
      {"{0:0.###}", {0.0004}, "0"},
      {"{0:0.##}", {12.0}, "12"},
      {"{0:0.00}", {12.0}, "12.00"},
      {"{0:0.0#}", {1.0}, "1.0"},
      {"{0:00.0}", {1.25}, "01.3"},
      {"{0:0.}", {45.6}, "46"},
      {"{0:#}", {0.0}, ""},
      {"{0:#.##}", {0.5}, ".5"},
      {"{0:#,##0.00}", {1234567.891}, "1,234,567.89"},
      {"{0:0%}", {0.256}, "26%"},
      {"{0:0\xE2\x80\xB0}", {0.0125}, "13\xE2\x80\xB0"},  // per mille
      {"{0:0.##E+00}", {12345.0}, "1.23E+04"},
      {"{0:0E0}", {0.00012}, "1E-4"},
      {"{0:'#'0}", {5}, "#5"},
      {"{0:\\#0}", {5.0}, "#5"},
      {"{0:0 'km'}", {12.4}, "12 km"},
      {"{0:0.00;(0.00);zero}", {-1.5}, "(1.50)"},
      {"{0:0.00;(0.00);zero}", {0.0}, "zero"},
      {"{0:0.00;(0.00);zero}", {1.5}, "1.50"},
      {"{0:0.0;(0.0)}", {-0.01}, "0.0"},  // rounded to zero: the first section, unsigned
      {"{0:0.0;;zero}", {-2.0}, "-2.0"},    // an empty section falls back to the first
      {"{0:0;minus 0}", {-5}, "minus 5"},
  });
}

// The value is tested before the format is read. "D2" is an error on an ordinary double such as
// 1.5, yet NaN prints under it without a warning.
TEST(TextFormatTest, NotANumberAndInfinitiesIgnoreTheFormat) {
  ExpectFormats({
      {"{0}", {kNaN}, "NaN"},
      {"{0:0.#}", {kNaN}, "NaN"},
      {"{0}", {kInf}, "Infinity"},
      {"{0:F2}", {-kInf}, "-Infinity"},
      {"{0:0.###}", {std::numeric_limits<float>::infinity()}, "Infinity"},
      {"{0:D2}", {kNaN}, "NaN"},
  });
}

TEST(TextFormatTest, TimeSpans) {
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, three different digits, so swapped fields
  // would show.
  const TimeSpanArg hourMinuteSecond = TimeSpanArg::FromSeconds(3725);
  // A tick is a ten-millionth of a second: 751,290,000 ticks are 75.129 seconds, shown as 01:15.12
  // because "ff" cuts digits off and does not round. "FFF" drops trailing zeros but not the
  // literal point before it, hence "05." for whole seconds. The sign shows in the standard form
  // alone; a custom format has to do without it.
  ExpectFormats({
      {"{0:hh\\:mm\\:ss}", {hourMinuteSecond}, "01:02:05"},
      {"{0:h\\:m\\:s}", {hourMinuteSecond}, "1:2:5"},
      {"{0:hh\\:mm\\:ss}", {TimeSpanArg::FromSeconds(-3725)}, "01:02:05"},  // custom formats show no sign
      {"{0}", {TimeSpanArg::FromSeconds(-3725)}, "-01:02:05"},
      {"{0}", {TimeSpanArg::FromSeconds(90061.5)}, "1.01:01:01.5000000"},
      {"{0:c}", {TimeSpanArg{0}}, "00:00:00"},
      {"{0:g}", {hourMinuteSecond}, "1:02:05"},
      {"{0:g}", {TimeSpanArg::FromSeconds(1.25)}, "0:00:01.25"},
      {"{0:G}", {hourMinuteSecond}, "0:01:02:05.0000000"},
      {"{0:%d}", {TimeSpanArg::FromSeconds(90061)}, "1"},
      {"{0:dd'd 'hh'h'}", {TimeSpanArg::FromSeconds(90061)}, "01d 01h"},
      {"{0:mm\\:ss\\.ff}", {TimeSpanArg{751'290'000}}, "01:15.12"},
      {"{0:ss\\.FFF}", {TimeSpanArg::FromSeconds(5.5)}, "05.5"},
      {"{0:ss\\.FFF}", {TimeSpanArg::FromSeconds(5)}, "05."},
  });
  // The product is 19,999,999.9999 ticks; rounding would have made it two full seconds.
  EXPECT_EQ(TimeSpanArg::FromSeconds(1.99999999999).ticks, 19'999'999);  // truncated
  // Converting NaN to an integer is undefined in C++, so it has to be caught first and gives zero
  // ticks.
  EXPECT_EQ(TimeSpanArg::FromSeconds(kNaN).ticks, 0);
}

TEST(TextFormatTest, SingleValueToString) {
  // ToString takes the bare format, without braces or an index.
  EXPECT_EQ(TextFormat::ToString(0.1 + 0.2, "R"), "0.30000000000000004");
  EXPECT_EQ(TextFormat::ToString(1.25, "0.#"), "1.3");
  EXPECT_EQ(TextFormat::ToString(TimeSpanArg::FromSeconds(59), "hh\\:mm\\:ss"), "00:00:59");
  EXPECT_EQ(TextFormat::ToString(12), "12");

  // Opened after the good calls, so the count below belongs to the failing one.
  engine::LogCapture log;
  // The colons are not escaped, which makes the time-span format malformed. The bare format comes
  // back, just as FormatList returns a whole raw text.
  EXPECT_EQ(TextFormat::ToString(TimeSpanArg::FromSeconds(59), "hh:mm:ss"), "hh:mm:ss");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

// Every malformed format gives one warning naming it and comes back unformatted.
TEST(TextFormatTest, MalformedFormatsComeBackRawWithOneWarning) {
  // Has no expected text, since the right answer is always the format itself.
  struct BadCase {
    std::string format;
    std::vector<FormatArg> args;
  };
  // Each row breaks one rule. Some fail while the placeholder is parsed, others once the format
  // meets the type of the argument: "D2" is fine for an int but not for 1.5. A new kind of
  // malformed format belongs here, and needs no more than the format and its arguments.
  const std::vector<BadCase> cases = {
      {"{0} {1}", {1}},          // index beyond the arguments
      {"{0}", {}},
      {"{1000000}", {1}},        // index beyond the limit
      {"shown {0", {1}},         // unclosed placeholder
      {"{", {1}},
      {"a } b", {1}},            // stray closing brace
      {"{}", {1}},               // no index
      {"{ 0}", {1}},             // blank before the index
      {"{-1}", {1}},
      {"{a}", {1}},
      {"{0,}", {1}},             // empty alignment
      {"{0,-}", {1}},
      {"{0,x}", {1}},
      {"{0,1000000}", {1}},
      {"{0 x}", {1}},            // junk after the index
      {"{0:{1}}", {1, 2}},       // brace inside the format
      {"{0:C2}", {1.5}},         // unsupported standard format
      {"{0:D2}", {1.5}},         // integer-only format on a double
      {"{0:X}", {1.5f}},
      {"{0:Z}", {3}},
      {"{0:F100}", {1.5}},       // precision above 99
      {"{0:hh:mm}", {TimeSpanArg{0}}},  // unescaped colon in a time-span format
      {"{0:hhh}", {TimeSpanArg{0}}},
      {"{0:h}", {TimeSpanArg{0}}},      // one letter is not a custom time-span format
      {"{0:'ss}", {TimeSpanArg{0}}},
      {"{0:0.0}", {TimeSpanArg{0}}},
  };
  for (const BadCase& c : cases) {
    engine::LogCapture log;
    // Declared outside the macro, so the text assigned inside it can still be compared afterwards.
    std::string text;
    EXPECT_NO_THROW(text = TextFormat::FormatList(c.format, c.args)) << c.format;
    EXPECT_EQ(text, c.format);
    const std::vector<std::string> warnings = log.Texts(engine::LogLevel::Warning);
    // ASSERT, because the next line reads warnings[0]. It leaves the whole test, so later rows are
    // not run after a failure here.
    ASSERT_EQ(warnings.size(), 1u) << c.format;
    // The warning must quote the format, or nobody could tell from the log which text was at
    // fault.
    EXPECT_NE(warnings[0].find("\"" + c.format + "\""), std::string::npos) << warnings[0];
    // Counts entries of every level: the one warning is the entire output.
    EXPECT_EQ(log.Entries().size(), 1u);

    // The same row through the other entry point, which reports the failure in its result while
    // still handing back the raw format.
    const TextFormat::Result result = TextFormat::TryFormatList(c.format, c.args);
    EXPECT_FALSE(result.ok()) << c.format;
    EXPECT_EQ(result.text, c.format);
  }
}

// Inserted text is not scanned again. The second argument would be a malformed placeholder if it
// were, and the braces in both arguments have to come out untouched, with nothing logged.
TEST(TextFormatTest, ArgumentTextIsNeverReadAsAFormat) {
  engine::LogCapture log;
  EXPECT_EQ(TextFormat::Format("[{0}] {1}", "{tag}", "{0:bad} }{"), "[{tag}] {0:bad} }{");
  EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace
