/*
 * Fills templates whose placeholders have the form {index,width:spec}, and formats single values
 * by a spec alone. One parser walks the template and passes each argument to a dispatcher that
 * picks the formatter for its kind; errors travel back as a false result and a reason. The Try
 * forms return that reason with the text, while the plain forms log it as a warning and still
 * return a text. Overloads without a culture use the invariant one.
 */
#include "foundation/text/TextFormat.h"

#include "engine/core/Debug.h"
#include "foundation/text/NumberFormat.h"
#include "foundation/text/TimeSpanFormat.h"

namespace TarsinExtra {
namespace {

// Bounds both indexes and widths, exclusively: 999999 is accepted, 1000000 is not.
constexpr int kNumberLimit = 1'000'000;

// Null appends nothing, so {0,5} on it gives five blanks. The spec is ignored for null, booleans,
// characters and text; only numbers and time spans can fail on it. Time spans are formatted
// without the culture.
bool AppendValue(std::string& out, const FormatArg& value, std::string_view spec, std::string& error,
                 const NumberCulture& culture) {
  switch (value.kind()) {
    case FormatArg::Kind::Null:
      return true;
    case FormatArg::Kind::Bool:
      out += value.boolValue() ? "True" : "False";
      return true;
    case FormatArg::Kind::Char:
    case FormatArg::Kind::Text:
      out += value.text();
      return true;
    case FormatArg::Kind::Signed:
      return NumberFormat::AppendSigned(out, value.signedValue(), value.bits(), spec, error, culture);
    case FormatArg::Kind::Unsigned:
      return NumberFormat::AppendUnsigned(out, value.unsignedValue(), value.bits(), spec, error, culture);
    case FormatArg::Kind::Float:
      return NumberFormat::AppendFloat(out, value.floatValue(), spec, error, culture);
    case FormatArg::Kind::Double:
      return NumberFormat::AppendDouble(out, value.doubleValue(), spec, error, culture);
    case FormatArg::Kind::TimeSpan:
      return TimeSpanFormat::Append(out, value.timeSpan(), spec, error);
  }
  return true;
}

// Characters, not bytes, so aligned columns of UTF-8 text line up.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    // Continuation bytes have the form 10xxxxxx and are skipped, so the two bytes of "é" count
    // once. A combining mark is a code point of its own and still counts.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads decimal digits at `pos` into `value`; false when there are none or
// the number reaches the limit.
bool ReadNumber(std::string_view format, std::size_t& pos, int& value) {
  if (pos >= format.size() || !IsDigit(format[pos])) return false;
  value = 0;
  while (pos < format.size() && IsDigit(format[pos])) {
    value = value * 10 + (format[pos++] - '0');
    // Tested after every digit, so value is at most 999999 before the next multiplication and a
    // long run of digits cannot overflow the int.
    if (value >= kNumberLimit) return false;
  }
  return true;
}

void SkipBlanks(std::string_view format, std::size_t& pos) {
  while (pos < format.size() && format[pos] == ' ') ++pos;
}

// Appends to `out` as it goes, so a failure leaves a partly filled text there; TryFormatList
// replaces it.
bool Fill(std::string& out, std::string_view format, std::span<const FormatArg> args, std::string& error,
          const NumberCulture& culture) {
  std::size_t pos = 0;
  auto fail = [&](std::string reason) {
    error = std::move(reason);
    return false;
  };
  while (pos < format.size()) {
    const char ch = format[pos++];
    // A literal closing brace must be doubled: "a}}" gives "a}", while a single one outside a
    // placeholder fails.
    if (ch == '}') {
      if (pos < format.size() && format[pos] == '}') {
        out += '}';
        ++pos;
        continue;
      }
      return fail("a '}' without its '{' at " + std::to_string(pos - 1));
    }
    if (ch != '{') {
      out += ch;
      continue;
    }
    if (pos < format.size() && format[pos] == '{') {
      out += '{';
      ++pos;
      continue;
    }

    // Byte offset of the opening brace, which the syntax errors below report wherever inside the
    // placeholder the parse stopped.
    const std::size_t start = pos - 1;
    int index = 0;
    // Digits must follow the brace at once, so "{ 0}" fails, while "{0 , 5}" passes because blanks
    // are skipped after the index and around the comma.
    if (!ReadNumber(format, pos, index)) return fail("a bad placeholder index at " + std::to_string(start));
    SkipBlanks(format, pos);
    int width = 0;
    bool leftAlign = false;
    if (pos < format.size() && format[pos] == ',') {
      ++pos;
      SkipBlanks(format, pos);
      // A minus means left alignment, not a negative width; the digits must follow it directly.
      if (pos < format.size() && format[pos] == '-') {
        leftAlign = true;
        ++pos;
      }
      if (!ReadNumber(format, pos, width)) return fail("a bad alignment at " + std::to_string(start));
      SkipBlanks(format, pos);
    }
    std::string_view spec;
    if (pos < format.size() && format[pos] == ':') {
      const std::size_t specStart = ++pos;
      // The spec runs to the first '}' with its blanks kept. Braces have no escape here, not even
      // inside a quoted literal of a custom number format.
      while (pos < format.size() && format[pos] != '}') {
        if (format[pos] == '{') return fail("a '{' inside the placeholder at " + std::to_string(start));
        ++pos;
      }
      spec = format.substr(specStart, pos - specStart);
    }
    if (pos >= format.size() || format[pos] != '}') return fail("an unclosed placeholder at " + std::to_string(start));
    ++pos;

    // Comes after the whole placeholder has been parsed, so a syntax error is reported ahead of an
    // index out of range.
    if (static_cast<std::size_t>(index) >= args.size()) {
      return fail("index " + std::to_string(index) + " is beyond the " + std::to_string(args.size()) +
                  " argument(s)");
    }
    // Built apart from `out` because right alignment needs the length before the blanks are
    // written.
    std::string value;
    if (!AppendValue(value, args[static_cast<std::size_t>(index)], spec, error, culture)) return false;
    const std::size_t length = CodePoints(value);
    // The comparison keeps the unsigned subtraction from wrapping; a value wider than the column
    // is written whole. "1.5" in {0,6} gets three blanks before it, in {0,-6} three after.
    const std::size_t padding = static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) - length : 0;
    if (!leftAlign) out.append(padding, ' ');
    out += value;
    if (leftAlign) out.append(padding, ' ');
  }
  return true;
}

void WarnBadFormat(std::string_view format, std::string_view reason) {
  std::string line = "Format error in \"";
  line += format;
  line += "\": ";
  line += reason;
  engine::Debug::LogWarning(line);
}

}  // namespace

TextFormat::Result TextFormat::TryFormatList(std::string_view format, std::span<const FormatArg> args) {
  return TryFormatList(NumberCulture::Invariant(), format, args);
}

std::string TextFormat::FormatList(std::string_view format, std::span<const FormatArg> args) {
  return FormatList(NumberCulture::Invariant(), format, args);
}

TextFormat::Result TextFormat::TryToString(const FormatArg& value, std::string_view spec) {
  return TryToString(NumberCulture::Invariant(), value, spec);
}

std::string TextFormat::ToString(const FormatArg& value, std::string_view spec) {
  return ToString(NumberCulture::Invariant(), value, spec);
}

TextFormat::Result TextFormat::TryFormatList(const NumberCulture& culture, std::string_view format,
                                             std::span<const FormatArg> args) {
  Result result;
  // On failure the caller gets the raw template, not the half-filled text: "Hi {0} {9}" with one
  // argument comes back unchanged.
  if (!Fill(result.text, format, args, result.error, culture)) result.text.assign(format);
  return result;
}

std::string TextFormat::FormatList(const NumberCulture& culture, std::string_view format,
                                   std::span<const FormatArg> args) {
  Result result = TryFormatList(culture, format, args);
  if (!result.ok()) WarnBadFormat(format, result.error);
  // A member of a local is not moved by a plain return, so the move is spelled out to avoid a
  // copy. The warning has to come first only in that it reads `result` before it is given up.
  return std::move(result.text);
}

TextFormat::Result TextFormat::TryToString(const NumberCulture& culture, const FormatArg& value,
                                           std::string_view spec) {
  Result result;
  // With no template to fall back on, a failure returns the spec itself as the text, not the value
  // in some default form.
  if (!AppendValue(result.text, value, spec, result.error, culture)) result.text.assign(spec);
  return result;
}

std::string TextFormat::ToString(const NumberCulture& culture, const FormatArg& value, std::string_view spec) {
  Result result = TryToString(culture, value, spec);
  if (!result.ok()) WarnBadFormat(spec, result.error);
  return std::move(result.text);
}

// For text meant for display: separators follow the shown culture, whereas ToString without a
// culture stays invariant.
std::string TextFormat::ToShownString(const FormatArg& value, std::string_view spec) {
  return ToString(NumberCulture::Shown(), value, spec);
}

}  // namespace TarsinExtra
