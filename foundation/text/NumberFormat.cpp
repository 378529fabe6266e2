/*
 * Writes integers and floating-point numbers as text, following a format spec and a culture's
 * separators. The public methods go through AppendInteger or AppendFloating, which parse the spec,
 * turn the value into decimal Digits and pass these to the general, fixed, scientific or custom
 * writer. The first three expect digits already rounded to the place they show; the custom writer
 * rounds for itself, because it must read the format section first. A spec that is refused sets
 * the error and leaves the caller's text alone.
 */
#include "foundation/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <vector>

namespace TarsinExtra {
namespace {

// The limit also keeps the to_chars buffers large enough. The longest fixed text of a double has a
// sign, 309 integer digits, a point and 101 decimals (P99 asks for two extra), 412 characters in a
// buffer of 512.
constexpr int kMaxPrecision = 99;
// Significant digits a custom format gets to see. With more, the binary error would show: 0.1f has
// 0.100000001 at nine digits.
constexpr int kDoublePrecision = 15;
constexpr int kFloatPrecision = 7;
constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// A decimal number as 0.d1d2d3... x 10^scale: significant digits without
// leading or trailing zeros (empty for zero) and the sign apart.
struct Digits {
  bool negative = false;
  std::string digits;
  // 1250 is "125" with scale 4, and 0.05 is "5" with scale -1.
  int scale = 0;

  bool IsZero() const { return digits.empty(); }
  std::size_t size() const { return digits.size(); }
};

// Zeros at the end of 0.d1d2d3 carry no value, so the scale stays. Zero itself gets a single form,
// no digits and scale 0, which the writers count on.
void TrimTrailingZeros(Digits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.scale = 0;
}

// Each zero dropped in front lowers the scale by one: "005" with scale 1 becomes "5" with scale
// -1, both 0.05.
void TrimLeadingZeros(Digits& d) {
  std::size_t zeros = 0;
  while (zeros < d.digits.size() && d.digits[zeros] == '0') ++zeros;
  d.digits.erase(0, zeros);
  d.scale -= static_cast<int>(zeros);
  TrimTrailingZeros(d);
}

Digits IntegerDigits(bool negative, std::uint64_t magnitude) {
  Digits d;
  d.negative = negative;
  // The largest 64-bit magnitude has 20 digits, so the conversion cannot run out of room.
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
  d.digits.assign(buffer.data(), result.ptr);
  d.scale = static_cast<int>(d.digits.size());
  TrimLeadingZeros(d);
  return d;
}

// Reads to_chars output: "[-]ddd[.ddd]" or "[-]d[.ddd]e(+|-)dd".
Digits ParseCharsOutput(std::string_view text) {
  Digits d;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    d.negative = true;
    ++i;
  }
  const std::size_t expAt = std::min(text.find('e', i), text.size());
  int integerDigits = 0;
  bool seenPoint = false;
  for (std::size_t k = i; k < expAt; ++k) {
    if (text[k] == '.') {
      seenPoint = true;
      continue;
    }
    d.digits.push_back(text[k]);
    if (!seenPoint) ++integerDigits;
  }
  int exponent = 0;
  if (expAt < text.size()) {
    std::size_t k = expAt + 1;
    bool negativeExponent = false;
    // from_chars does not accept a plus sign, so the sign is stepped over by hand and applied
    // afterwards.
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) negativeExponent = text[k++] == '-';
    std::from_chars(text.data() + k, text.data() + text.size(), exponent);
    if (negativeExponent) exponent = -exponent;
  }
  // The point sits after the integer digits, moved by the exponent: "1.25e+03" has one integer
  // digit and exponent 3, so "125" gets scale 4. For "0.05" the zeros count at first, and trimming
  // then corrects the scale.
  d.scale = integerDigits + exponent;
  TrimLeadingZeros(d);
  return d;
}

// Rounds to `count` significant digits, at least one. The scientific precision counts the digits
// after the first, hence count - 1.
template <class F>
Digits SignificantDigits(F value, int count) {
  std::array<char, 160> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                    std::chars_format::scientific, std::max(count, 1) - 1);
  Digits d = ParseCharsOutput({buffer.data(), result.ptr});
  d.negative = std::signbit(value);
  return d;
}

// The fewest digits that read back as the same F. The type matters: 0.1f gives the single digit 1,
// while the same value widened to double would need many more.
template <class F>
Digits ShortestDigits(F value) {
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
  Digits d = ParseCharsOutput({buffer.data(), result.ptr});
  d.negative = std::signbit(value);
  return d;
}

// Rounds the exact binary value straight at the wanted decimal. Going through 15 digits first
// would round twice: 2.675 is stored slightly below that, so two decimals give 2.67, not 2.68.
template <class F>
Digits FixedDigits(F value, int decimals) {
  std::array<char, 512> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  Digits d = ParseCharsOutput({buffer.data(), result.ptr});
  d.negative = std::signbit(value);
  return d;
}

// Keeps the first `count` digits; the next one rounds half away from zero.
void RoundDigits(Digits& d, int count) {
  // A negative count means the value is below a tenth of the last place kept, so it rounds to
  // zero: 0.06 to no decimals has count -1. A count of 0 goes on, since 0.6 can still become 1.
  if (count < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  if (static_cast<std::size_t>(count) >= d.size()) return;
  const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
  d.digits.resize(static_cast<std::size_t>(count));
  if (up) {
    // The carry passes over nines, which turn into zeros and are dropped. 1296 to three digits
    // cuts to "129" and becomes "13", still with scale 4, so 1300. When all are nines, as in 996
    // to two digits, a single 1 remains and the scale rises from 3 to 4, giving 1000.
    int i = count - 1;
    while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') --i;
    if (i < 0) {
      d.digits = '1';
      ++d.scale;
    } else {
      d.digits.resize(static_cast<std::size_t>(i) + 1);
      ++d.digits[static_cast<std::size_t>(i)];
    }
  }
  // The cut can expose zeros: 1004 to three digits leaves "100", trimmed to "1".
  TrimTrailingZeros(d);
}

// Pads the exponent with zeros to minDigits and never cuts a longer one: -5 with two digits is
// E-05, while 120 stays 120.
void AppendExponent(std::string& out, int exponent, char expChar, int minDigits, bool positiveSign) {
  out += expChar;
  if (exponent < 0) {
    out += '-';
    exponent = -exponent;
  } else if (positiveSign) {
    out += '+';
  }
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), exponent);
  const int length = static_cast<int>(result.ptr - buffer.data());
  out.append(static_cast<std::size_t>(std::max(0, minDigits - length)), '0');
  out.append(buffer.data(), result.ptr);
}

// General form: plain digits unless the decimal exponent lies beyond
// `maxDigits` or below -4, then d.dddE+dd.
void AppendGeneral(std::string& out, const Digits& d, int maxDigits, char expChar, const NumberCulture& culture) {
  if (d.negative) out += '-';
  int digPos = d.scale;
  bool scientific = false;
  // The scale is one more than the decimal exponent, so -3 here is the exponent -4 of the limit:
  // 0.0001 stays plain and 0.00001 becomes 1E-05. In scientific form one digit goes before the
  // point.
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  std::size_t cur = 0;
  if (digPos > 0) {
    do {
      // Trailing zeros were trimmed from the digits, so integer places past the last one are
      // filled again: "125" with scale 4 prints 1250.
      out += cur < d.size() ? d.digits[cur++] : '0';
    } while (--digPos > 0);
  } else {
    out += '0';
  }
  // A negative digPos is the number of zeros between the point and the first digit: 0.05 has -1
  // and prints one. Without digits left there is no separator.
  if (cur < d.size() || digPos < 0) {
    out += culture.decimalSeparator;
    for (; digPos < 0; ++digPos) out += '0';
    while (cur < d.size()) out += d.digits[cur++];
  }
  // One digit stands before the point, so the exponent is the scale less one.
  if (scientific) AppendExponent(out, d.scale - 1, expChar, 2, true);
}

// Fixed form with exactly `decimals` decimals; the digits are already
// rounded there. The sign is the caller's.
void AppendFixed(std::string& out, const Digits& d, int decimals, bool grouping, const NumberCulture& culture) {
  std::size_t cur = 0;
  if (d.scale > 0) {
    for (int digPos = d.scale; digPos > 0; --digPos) {
      out += cur < d.size() ? d.digits[cur++] : '0';
      // digPos - 1 digits still follow before the point; a separator goes in when they form whole
      // groups. In 1234567 that is after the 1 and after the 4.
      if (grouping && digPos > 1 && (digPos - 1) % 3 == 0) out += culture.groupSeparator;
    }
  } else {
    out += '0';
  }
  if (decimals <= 0) return;
  out += culture.decimalSeparator;
  // 0.05 with three decimals has scale -1: one zero, then the 5, then a zero as filler, giving
  // 0.050.
  int leadingZeros = d.scale < 0 ? std::min(-d.scale, decimals) : 0;
  out.append(static_cast<std::size_t>(leadingZeros), '0');
  for (int k = leadingZeros; k < decimals; ++k) out += cur < d.size() ? d.digits[cur++] : '0';
}

// Scientific form with `count` significant digits: d.dddE+ddd.
void AppendScientific(std::string& out, const Digits& d, int count, char expChar, const NumberCulture& culture) {
  if (d.negative) out += '-';
  std::size_t cur = 0;
  out += cur < d.size() ? d.digits[cur++] : '0';
  // With a single significant digit no decimals follow, so the separator is left out: 1E+003.
  if (count != 1) out += culture.decimalSeparator;
  while (--count > 0) out += cur < d.size() ? d.digits[cur++] : '0';
  // Zero has scale 0, which would otherwise give an exponent of -1.
  AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, expChar, 3, true);
}

// substr shortens its length at the end of the text, so a cut-off sign merely compares unequal.
// `at` must not exceed the size, or substr throws.
bool IsPerMilleAt(std::string_view format, std::size_t at) { return format.substr(at, kPerMille.size()) == kPerMille; }

// Start of `section` (0 positive, 1 negative, 2 zero); the first section
// when that one is absent or empty.
std::size_t FindSection(std::string_view format, int section) {
  if (section == 0) return 0;
  std::size_t src = 0;
  // Quoted text and escaped characters are stepped over, so a semicolon inside them does not split
  // sections.
  while (src < format.size()) {
    const char ch = format[src++];
    switch (ch) {
      case '\'':
      case '"':
        while (src < format.size() && format[src++] != ch) {
        }
        break;
      case '\\':
        if (src < format.size()) ++src;
        break;
      case ';':
        // Counts the semicolons down to the wanted section. In "0;(0)" the negative section starts
        // at index 2, and the zero section is absent, so the result is 0. Callers also read 0 as
        // the first section, which for a negative number means that the minus sign must be
        // written.
        if (--section != 0) break;
        if (src < format.size() && format[src] != ';') return src;
        return 0;
      default:
        break;
    }
  }
  return 0;
}

// What one section asks for, gathered before writing because rounding and grouping depend on all
// of it. "#,##0.00" has digitCount 6, decimalPos 4, firstDigit 3 and lastDigit 6.
struct SectionLayout {
  int digitCount = 0;        // 0 and # placeholders
  int decimalPos = -1;       // placeholders before the decimal point
  int firstDigit = INT_MAX;  // index of the first 0
  int lastDigit = 0;         // index after the last 0
  int scaleAdjust = 0;       // powers of ten from %, per mille and scaling commas
  bool thousandSeps = false;
  bool scientific = false;
};

SectionLayout ReadSection(std::string_view format, std::size_t section) {
  SectionLayout s;
  // The number of placeholders before the latest run of commas; thousandCount is the length of
  // that run.
  int thousandPos = -1;
  int thousandCount = 0;
  std::size_t src = section;
  while (src < format.size()) {
    const char ch = format[src++];
    if (ch == ';') break;
    switch (ch) {
      case '#':
        ++s.digitCount;
        break;
      case '0':
        if (s.firstDigit == INT_MAX) s.firstDigit = s.digitCount;
        ++s.digitCount;
        s.lastDigit = s.digitCount;
        break;
      case '.':
        if (s.decimalPos < 0) s.decimalPos = s.digitCount;
        break;
      case ',':
        // Commas between placeholders group thousands; commas right before
        // the decimal point divide by a thousand each.
        if (s.digitCount > 0 && s.decimalPos < 0) {
          if (thousandPos >= 0) {
            // No placeholder came since the last comma, so this one extends the same run.
            // Otherwise the earlier run stood between placeholders and meant grouping.
            if (thousandPos == s.digitCount) {
              ++thousandCount;
              break;
            }
            s.thousandSeps = true;
          }
          thousandPos = s.digitCount;
          thousandCount = 1;
        }
        break;
      case '%':
        s.scaleAdjust += 2;
        break;
      case '\'':
      case '"':
        // Skipped so that placeholders and semicolons inside the quotes are not taken as layout.
        while (src < format.size() && format[src++] != ch) {
        }
        break;
      case '\\':
        if (src < format.size()) ++src;
        break;
      case 'E':
      case 'e':
        // The letter is an exponent only when a 0 follows, directly or after a sign; otherwise it
        // is plain text.
        if ((src < format.size() && format[src] == '0') ||
            (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
          // Starts past the sign or the first zero and consumes the rest, so that the exponent's
          // zeros are not counted as digit placeholders.
          while (++src < format.size() && format[src] == '0') {
          }
          s.scientific = true;
        }
        break;
      default:
        if (IsPerMilleAt(format, src - 1)) {
          s.scaleAdjust += 3;
          src += kPerMille.size() - 1;
        }
        break;
    }
  }
  if (s.decimalPos < 0) s.decimalPos = s.digitCount;
  if (thousandPos >= 0) {
    // Only now is it known where the last run stood. In "0,,." it touches the point, so the scale
    // drops by 6 and the value shows in millions; in "#,##0" placeholders follow it, so it groups.
    if (thousandPos == s.decimalPos) {
      s.scaleAdjust -= thousandCount * 3;
    } else {
      s.thousandSeps = true;
    }
  }
  return s;
}

void AppendCustom(std::string& out, Digits d, std::string_view format, const NumberCulture& culture) {
  std::size_t section = FindSection(format, d.IsZero() ? 2 : d.negative ? 1 : 0);
  SectionLayout s;
  // Runs at most twice. The second pass happens when rounding left zero and another section shows
  // zeros; it only reads that section's layout, since the digits are then empty.
  while (true) {
    s = ReadSection(format, section);
    if (d.IsZero()) break;
    d.scale += s.scaleAdjust;
    // In fixed form the digits kept are the integer digits plus the section's decimals: 1.256 in
    // "0.00" has scale 1 and two decimals, so three digits remain, 126. In scientific form there
    // is one for each placeholder.
    RoundDigits(d, s.scientific ? s.digitCount : d.scale + s.digitCount - s.decimalPos);
    if (!d.IsZero()) break;
    // Rounded away to zero: the zero section (or the first) shows it.
    const std::size_t zeroSection = FindSection(format, 2);
    if (zeroSection == section) break;
    section = zeroSection;
  }

  // From here on places are counted from the point: 1 is the units, 0 the first decimal, -1 the
  // second. firstDigit is the place where forced zeros begin, and lastDigit lies just past the
  // last forced decimal. "#,##0.00" gives 1 and -2.
  const int firstDigit = s.firstDigit < s.decimalPos ? s.decimalPos - s.firstDigit : 0;
  const int lastDigit = s.lastDigit > s.decimalPos ? s.decimalPos - s.lastDigit : 0;
  // digPos is the place of the next digit. adjust compares the number's integer digits with the
  // placeholders: 125 in "0" has two too many, 5 in "000" lacks two, so adjust is -2 and two
  // places pass before the 5.
  int digPos = s.scientific ? s.decimalPos : std::max(d.scale, s.decimalPos);
  int adjust = s.scientific ? 0 : d.scale - s.decimalPos;

  // Digit positions (counted from the decimal point) after which a thousands
  // separator goes, innermost last so the walk can pop them.
  std::vector<int> separators;
  if (s.thousandSeps) {
    // Counts only digits that will show: 5 in "#,##0" has digPos 4 and adjust -3, so one digit and
    // no separator. 1234567 gives groups at 3 and 6, and the 6 is used first.
    const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
    const int numDigits = std::max(firstDigit, totalDigits);
    for (int group = 3; numDigits > group; group += 3) separators.push_back(group);
  }
  auto maybeSeparator = [&]() {
    // Must run after a digit is written but before digPos goes down: the digit at place 7 is
    // followed by the separator for group 6.
    if (!separators.empty() && digPos > 1 && digPos == separators.back() + 1) {
      out += culture.groupSeparator;
      separators.pop_back();
    }
  };

  // A negative section shows its own sign text; a number that rounded to
  // zero shows none.
  if (d.negative && section == 0 && !d.IsZero()) out += '-';

  std::size_t cur = 0;
  bool decimalWritten = false;
  bool scientific = s.scientific;
  std::size_t src = section;
  while (src < format.size()) {
    const char ch = format[src++];
    if (ch == ';') break;
    // The point counts as well, so that 12 in ".00" puts both digits before it.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // More integer digits than placeholders: they all go before the first.
      for (; adjust > 0; --adjust, --digPos) {
        out += cur < d.size() ? d.digits[cur++] : '0';
        maybeSeparator();
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char shown = 0;
        // The number has no digit for this place. A zero is shown from the first 0 placeholder on,
        // nothing before it: 5 in "#00" prints 05.
        if (adjust < 0) {
          ++adjust;
          shown = digPos <= firstDigit ? '0' : 0;
        } else if (cur < d.size()) {
          shown = d.digits[cur++];
        } else {
          // The digits have run out. Zeros fill the integer places, whose trailing zeros were
          // trimmed, and the decimals up to the last 0 placeholder: 1.5 prints 1.50 in "0.00" and
          // 1.5 in "0.##".
          shown = digPos > lastDigit ? '0' : 0;
        }
        if (shown != 0) {
          out += shown;
          maybeSeparator();
        }
        --digPos;
        break;
      }
      case '.':
        // Only the first point, reached just after the units place, can be written.
        if (digPos != 0 || decimalWritten) break;
        // The separator needs a forced decimal or a digit left to show, so 3 in "0.##" prints 3
        // without a dangling point.
        if (lastDigit < 0 || (s.decimalPos < s.digitCount && cur < d.size())) {
          out += culture.decimalSeparator;
          decimalWritten = true;
        }
        break;
      case '%':
        out += '%';
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (src < format.size() && format[src] != ch) out += format[src++];
        if (src < format.size()) ++src;
        break;
      case '\\':
        if (src < format.size()) out += format[src++];
        break;
      case 'E':
      case 'e': {
        // Text such as a lone E, or a second exponent, lands here. Its sign and zeros are copied
        // along, as they would otherwise be read as placeholders.
        if (!scientific) {
          out += ch;
          if (src < format.size() && (format[src] == '+' || format[src] == '-')) out += format[src++];
          while (src < format.size() && format[src] == '0') out += format[src++];
          break;
        }
        bool positiveSign = false;
        int minDigits = 0;
        // The counting loop below steps forward before it looks, so a zero right after the letter
        // is counted here; after a sign, the step lands on the first zero.
        if (src < format.size() && format[src] == '0') {
          ++minDigits;
        } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
          positiveSign = true;
        } else if (!(src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0')) {
          out += ch;
          break;
        }
        while (++src < format.size() && format[src] == '0') ++minDigits;
        // All placeholders before the point are filled, so the exponent is the scale less their
        // number: 1234 in "0.00E+00" has scale 4 and one such placeholder, giving 1.23E+03.
        AppendExponent(out, d.IsZero() ? 0 : d.scale - s.decimalPos, ch, std::min(minDigits, 10), positiveSign);
        scientific = false;
        break;
      }
      default:
        // Other text is copied byte by byte, which leaves multi-byte UTF-8 characters whole.
        if (IsPerMilleAt(format, src - 1)) {
          out += kPerMille;
          src += kPerMille.size() - 1;
        } else {
          out += ch;
        }
        break;
    }
  }
}

struct StandardSpec {
  char letter = 'G';
  // Kept apart from a given 0: "F" means two decimals, "F0" none.
  int precision = -1;  // none given
};

// A letter followed only by digits is a standard format; anything else is
// custom (nullopt). `tooPrecise` reports a precision above the limit.
std::optional<StandardSpec> ParseStandard(std::string_view spec, bool& tooPrecise) {
  tooPrecise = false;
  // An empty spec is the general format.
  if (spec.empty()) return StandardSpec{};
  const char letter = spec[0];
  if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return std::nullopt;
  long long precision = -1;
  for (std::size_t i = 1; i < spec.size(); ++i) {
    if (spec[i] < '0' || spec[i] > '9') return std::nullopt;
    // Adding digits stops here, so a long number cannot overflow, but the scan goes on: a later
    // non-digit still makes the whole spec custom, and then tooPrecise is of no concern only if
    // the caller has not seen it set.
    if (tooPrecise) continue;
    precision = std::max(precision, 0LL) * 10 + (spec[i] - '0');
    if (precision > kMaxPrecision) tooPrecise = true;
  }
  return StandardSpec{letter, static_cast<int>(std::min<long long>(precision, kMaxPrecision))};
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char ExponentCharFor(char letter) { return (letter >= 'a' && letter <= 'z') ? 'e' : 'E'; }

std::string UnknownSpec(std::string_view spec, std::string_view kind) {
  return "format \"" + std::string(spec) + "\" does not apply to " + std::string(kind);
}

// `magnitude` is the absolute value for decimal text, while `raw` holds the value's two's
// complement bits for hexadecimal text.
bool AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, std::uint64_t raw, int bits,
                   std::string_view spec, std::string& error, const NumberCulture& culture) {
  bool tooPrecise = false;
  const std::optional<StandardSpec> standard = ParseStandard(spec, tooPrecise);
  if (tooPrecise) {
    error = "precision above " + std::to_string(kMaxPrecision) + " in \"" + std::string(spec) + "\"";
    return false;
  }
  Digits d = IntegerDigits(negative, magnitude);
  if (!standard) {
    AppendCustom(out, std::move(d), spec, culture);
    return true;
  }
  const int precision = standard->precision;
  switch (Upper(standard->letter)) {
    case 'G':
      // G with no precision, or with 0, prints the integer in full through the code for D.
      if (precision >= 1) {
        RoundDigits(d, precision);
        AppendGeneral(out, d, precision, ExponentCharFor(standard->letter), culture);
        return true;
      }
      [[fallthrough]];
    case 'R':
    case 'D': {
      if (negative) out += '-';
      const std::string text = std::to_string(magnitude);
      // Only D pads; a missing precision is -1 and so adds nothing.
      const int minDigits = Upper(standard->letter) == 'D' ? precision : 0;
      out.append(static_cast<std::size_t>(std::max(0, minDigits - static_cast<int>(text.size()))), '0');
      out += text;
      return true;
    }
    case 'X': {
      // Sign extension filled the upper bits, so they are cut to the source type's width: -1 from
      // 8 bits prints FF. Shifting by 64 would be undefined, hence the separate case.
      const std::uint64_t mask = bits >= 64 ? ~0ULL : ((1ULL << bits) - 1);
      std::array<char, 24> buffer{};
      const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), raw & mask, 16);
      const int length = static_cast<int>(result.ptr - buffer.data());
      out.append(static_cast<std::size_t>(std::max(0, precision - length)), '0');
      // to_chars writes lower-case digits; X raises them and x leaves them.
      for (const char* c = buffer.data(); c != result.ptr; ++c) out += standard->letter == 'X' ? Upper(*c) : *c;
      return true;
    }
    case 'F':
    case 'N':
      if (negative) out += '-';
      AppendFixed(out, d, precision < 0 ? 2 : precision, Upper(standard->letter) == 'N', culture);
      return true;
    case 'E': {
      const int count = (precision < 0 ? 6 : precision) + 1;
      RoundDigits(d, count);
      AppendScientific(out, d, count, standard->letter, culture);
      return true;
    }
    case 'P':
      // Times a hundred is two more on the scale: 5 prints as 500.00 %. Zero must keep scale 0, or
      // it would print two integer digits.
      if (!d.IsZero()) d.scale += 2;
      if (negative) out += '-';
      AppendFixed(out, d, precision < 0 ? 2 : precision, true, culture);
      out += " %";
      return true;
    default:
      error = UnknownSpec(spec, "an integer");
      return false;
  }
}

template <class F>
bool AppendFloating(std::string& out, F value, int precisionDigits, std::string_view spec, std::string& error,
                    const NumberCulture& culture) {
  // Tested before the spec is read, so NaN and the infinities print the same words under any spec,
  // even one refused for other values.
  if (std::isnan(value)) {
    out += "NaN";
    return true;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return true;
  }
  bool tooPrecise = false;
  const std::optional<StandardSpec> standard = ParseStandard(spec, tooPrecise);
  if (tooPrecise) {
    error = "precision above " + std::to_string(kMaxPrecision) + " in \"" + std::string(spec) + "\"";
    return false;
  }
  if (!standard) {
    AppendCustom(out, SignificantDigits(value, precisionDigits), spec, culture);
    return true;
  }
  const int precision = standard->precision;
  const char letter = standard->letter;
  switch (Upper(letter)) {
    case 'G':
      if (precision >= 1) {
        AppendGeneral(out, SignificantDigits(value, precision), precision, ExponentCharFor(letter), culture);
        return true;
      }
      [[fallthrough]];
    case 'R': {
      const Digits d = ShortestDigits(value);
      // Short values stay plain up to the type's precision, so 1E+15 but 60.
      AppendGeneral(out, d, std::max(static_cast<int>(d.size()), precisionDigits), ExponentCharFor(letter), culture);
      return true;
    }
    case 'F':
    case 'N': {
      const int decimals = precision < 0 ? 2 : precision;
      const Digits d = FixedDigits(value, decimals);
      // A value that rounds to zero loses its sign: -0.001 with two decimals prints 0.00. The
      // general and scientific forms keep it.
      if (d.negative && !d.IsZero()) out += '-';
      AppendFixed(out, d, decimals, Upper(letter) == 'N', culture);
      return true;
    }
    case 'E': {
      const int count = (precision < 0 ? 6 : precision) + 1;
      AppendScientific(out, SignificantDigits(value, count), count, letter, culture);
      return true;
    }
    case 'P': {
      const int decimals = precision < 0 ? 2 : precision;
      // The percent shift moves two decimals before the point, so two more are rounded to: 0.1234
      // in P1 is taken as 0.123 and prints 12.3 %.
      Digits d = FixedDigits(value, decimals + 2);
      if (!d.IsZero()) d.scale += 2;
      if (d.negative && !d.IsZero()) out += '-';
      AppendFixed(out, d, decimals, true, culture);
      out += " %";
      return true;
    }
    default:
      error = UnknownSpec(spec, "a floating-point number");
      return false;
  }
}

// Appends to a scratch text first, so a failure leaves `out` as it was.
template <class Append>
bool Guarded(std::string& out, Append&& append) {
  std::string text;
  if (!append(text)) return false;
  out += text;
  return true;
}

}  // namespace

bool NumberFormat::AppendSigned(std::string& out, std::int64_t value, int bits, std::string_view spec,
                                std::string& error, const NumberCulture& culture) {
  // The magnitude of the most negative value does not fit the signed type.
  const std::uint64_t magnitude =
      value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
  return Guarded(out, [&](std::string& text) {
    // The cast keeps the two's complement bits, which only the hexadecimal form uses.
    return AppendInteger(text, value < 0, magnitude, static_cast<std::uint64_t>(value), bits, spec, error, culture);
  });
}

bool NumberFormat::AppendUnsigned(std::string& out, std::uint64_t value, int bits, std::string_view spec,
                                  std::string& error, const NumberCulture& culture) {
  return Guarded(out, [&](std::string& text) {
    return AppendInteger(text, false, value, value, bits, spec, error, culture);
  });
}

bool NumberFormat::AppendDouble(std::string& out, double value, std::string_view spec, std::string& error,
                                const NumberCulture& culture) {
  return Guarded(out, [&](std::string& text) {
    return AppendFloating(text, value, kDoublePrecision, spec, error, culture);
  });
}

bool NumberFormat::AppendFloat(std::string& out, float value, std::string_view spec, std::string& error,
                               const NumberCulture& culture) {
  return Guarded(out, [&](std::string& text) {
    // The value stays a float all the way, so the shortest form of 0.1f is 0.1 and not the longer
    // text of its double.
    return AppendFloating(text, value, kFloatPrecision, spec, error, culture);
  });
}

}  // namespace TarsinExtra
