/*
 * Turns a tick count into text in two stages: Split breaks the span into a sign and unsigned unit
 * values, then one of three writers lays them out. Append picks the writer from the spec: the
 * constant form, the general form in its short or long shape, or a custom format scanned letter by
 * letter. The writers share two helpers, one padding whole numbers and one cutting the fraction.
 * Only the custom writer can fail, so it fills a separate string that joins the caller's text
 * after the whole format has been read.
 */
#include "foundation/text/TimeSpanFormat.h"

#include <algorithm>
#include <cstdint>

namespace TarsinExtra {
namespace {

// The fraction is held as a seven-digit number, so 5 ticks print as 0000005. The divisions in
// AppendFraction and the length limit on f and F rest on this width.
constexpr int kFractionDigits = 7;

// The span's parts, each within the larger unit, as magnitudes.
struct Parts {
  bool negative = false;
  std::uint64_t days = 0;
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int fraction = 0;  // ticks within the second
};

Parts Split(TimeSpanArg span) {
  Parts p;
  // Adding 1 before negating keeps the lowest count in range: for -5 ticks, -(-5 + 1) is 4, and
  // the last + 1, done unsigned, gives 5.
  p.negative = span.ticks < 0;
  // The magnitude of the most negative tick count does not fit the signed type.
  const std::uint64_t magnitude = p.negative ? static_cast<std::uint64_t>(-(span.ticks + 1)) + 1
                                             : static_cast<std::uint64_t>(span.ticks);
  const auto perDay = static_cast<std::uint64_t>(TimeSpanArg::TicksPerDay);
  p.days = magnitude / perDay;
  const std::uint64_t rest = magnitude % perDay;
  p.hours = static_cast<int>(rest / TimeSpanArg::TicksPerHour);
  // Whole minutes and seconds are counted over rest and then reduced: 3,725 seconds give 1 hour,
  // 62 % 60 = 2 minutes and 3,725 % 60 = 5 seconds.
  p.minutes = static_cast<int>(rest / TimeSpanArg::TicksPerMinute % 60);
  p.seconds = static_cast<int>(rest / TimeSpanArg::TicksPerSecond % 60);
  p.fraction = static_cast<int>(rest % TimeSpanArg::TicksPerSecond);
  return p;
}

void AppendPadded(std::string& out, std::uint64_t value, int minDigits) {
  const std::string text = std::to_string(value);
  // minDigits is a minimum and never cuts: 123 with 2 stays "123". The max with 0 keeps a negative
  // difference from becoming a huge unsigned count.
  out.append(static_cast<std::size_t>(std::max(0, minDigits - static_cast<int>(text.size()))), '0');
  out += text;
}

// The first `digits` fraction digits; trailing zeros dropped when `trim`.
void AppendFraction(std::string& out, int fraction, int digits, bool trim) {
  int value = fraction;
  // Dividing from the right truncates: a fraction of 1,250,000 with two digits becomes 12.
  for (int i = digits; i < kFractionDigits; ++i) value /= 10;
  if (trim) {
    // Each dropped zero lowers digits too, so leading zeros survive the padding: 500,000 at seven
    // digits ends as 5 with two digits and prints "05". For a zero fraction the digits > 0 test
    // ends the loop, and nothing is written.
    while (digits > 0 && value % 10 == 0) {
      value /= 10;
      --digits;
    }
    if (digits == 0) return;
  }
  AppendPadded(out, static_cast<std::uint64_t>(value), digits);
}

// One day, two hours and half a second give "1.02:00:00.5000000": the fraction is left out when
// zero and otherwise written at full width.
void AppendConstant(std::string& out, const Parts& p) {
  if (p.negative) out += '-';
  if (p.days != 0) {
    AppendPadded(out, p.days, 1);
    out += '.';
  }
  AppendPadded(out, static_cast<std::uint64_t>(p.hours), 2);
  out += ':';
  AppendPadded(out, static_cast<std::uint64_t>(p.minutes), 2);
  out += ':';
  AppendPadded(out, static_cast<std::uint64_t>(p.seconds), 2);
  if (p.fraction != 0) {
    out += '.';
    AppendFraction(out, p.fraction, kFractionDigits, false);
  }
}

// For 1 hour, 2 minutes and 3.5 seconds the short form gives "1:02:03.5" and the long form
// "0:01:02:03.5000000".
void AppendGeneral(std::string& out, const Parts& p, bool longForm) {
  if (p.negative) out += '-';
  if (longForm || p.days != 0) {
    AppendPadded(out, p.days, 1);
    out += ':';
  }
  AppendPadded(out, static_cast<std::uint64_t>(p.hours), longForm ? 2 : 1);
  out += ':';
  AppendPadded(out, static_cast<std::uint64_t>(p.minutes), 2);
  out += ':';
  AppendPadded(out, static_cast<std::uint64_t>(p.seconds), 2);
  if (longForm || p.fraction != 0) {
    out += '.';
    AppendFraction(out, p.fraction, kFractionDigits, !longForm);
  }
}

// The position must lie inside the format; the count is then at least 1, which keeps the scan in
// AppendCustom moving forward.
std::size_t RepeatCount(std::string_view format, std::size_t at) {
  std::size_t end = at;
  while (end < format.size() && format[end] == format[at]) ++end;
  return end - at;
}

// On failure out may already hold the start of the text, so callers must be ready to discard it.
bool AppendCustom(std::string& out, const Parts& p, std::string_view format, std::string& error) {
  auto fail = [&](std::string reason) {
    error = std::move(reason) + " in time-span format \"" + std::string(format) + "\"";
    return false;
  };
  std::size_t i = 0;
  while (i < format.size()) {
    const char ch = format[i];
    std::size_t length = 1;
    switch (ch) {
      case 'h':
      case 'm':
      case 's': {
        length = RepeatCount(format, i);
        if (length > 2) return fail(std::string("more than two '") + ch + "'");
        const int value = ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds;
        AppendPadded(out, static_cast<std::uint64_t>(value), static_cast<int>(length));
        break;
      }
      case 'f':
      case 'F':
        length = RepeatCount(format, i);
        if (length > kFractionDigits) return fail(std::string("more than seven '") + ch + "'");
        AppendFraction(out, p.fraction, static_cast<int>(length), ch == 'F');
        break;
      case 'd':
        length = RepeatCount(format, i);
        if (length > 8) return fail("more than eight 'd'");
        AppendPadded(out, p.days, static_cast<int>(length));
        break;
      case '\'':
      case '"': {
        // The closing quote must match the opening one, so the other kind can stand inside as
        // plain text. The length skips both quotes.
        const std::size_t close = format.find(ch, i + 1);
        if (close == std::string_view::npos) return fail("an unclosed quote");
        out.append(format.substr(i + 1, close - i - 1));
        length = close - i + 1;
        break;
      }
      case '%': {
        if (i + 1 >= format.size() || format[i + 1] == '%') return fail("a '%' without a format letter");
        // The recursion sees one character only, so "%hh" writes the hours through the "%" pair
        // and then again for the second h. An error from inside names just that character as the
        // format.
        if (!AppendCustom(out, p, format.substr(i + 1, 1), error)) return false;
        length = 2;
        break;
      }
      case '\\':
        if (i + 1 >= format.size()) return fail("a '\\' at the end");
        out += format[i + 1];
        length = 2;
        break;
      default:
        return fail(std::string("the unescaped character '") + ch + "'");
    }
    i += length;
  }
  return true;
}

}  // namespace

bool TimeSpanFormat::Append(std::string& out, TimeSpanArg span, std::string_view spec, std::string& error) {
  const Parts parts = Split(span);
  if (spec.empty() || spec == "c" || spec == "t" || spec == "T") {
    AppendConstant(out, parts);
    return true;
  }
  if (spec == "g" || spec == "G") {
    AppendGeneral(out, parts, spec == "G");
    return true;
  }
  // This test must come after the standard letters and before the custom scan, which would accept
  // a lone "h" as a field.
  if (spec.size() == 1) {
    error = '"' + std::string(spec) + "\" is not a standard time-span format (a one-letter custom format is \"%" +
            std::string(spec) + "\")";
    return false;
  }
  std::string text;
  if (!AppendCustom(text, parts, spec, error)) return false;
  out += text;
  return true;
}

}  // namespace TarsinExtra
