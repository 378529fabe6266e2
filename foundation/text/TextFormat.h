#pragma once
// The composite formatter for the system's own format texts: "{0}",
// "{1:0.###}", "{0:00}", "{0,-5}", "{0:hh\:mm\:ss}", "{{" and "}}".
//
// A placeholder is {index[,alignment][:format]}: index and alignment are
// decimal (below 1,000,000), blanks may follow each, a positive alignment
// right-aligns in that many characters and a negative one left-aligns; the
// format runs to the first "}" and may not hold "{". Numbers follow
// NumberFormat, time spans TimeSpanFormat; texts, characters, bools ("True",
// "False") and the null value ("") ignore the format.
//
// Numbers are written in the invariant culture ("1,250.5", the C locale),
// for what is stored, parsed, sent or logged. Texts the player sees go
// through the Shown forms, which write them in the shown culture of the
// current engine run (NumberCulture.h: the current language's), or through
// the forms that take a culture.
//
// A malformed format (an unclosed or stray brace, a bad index or alignment,
// an index beyond the arguments, a format that does not apply to its value)
// never throws: Format logs one warning naming the format text and returns
// that text unformatted. TryFormat reports the reason instead. Outside text
// (names, tags, data) is always passed as an argument, never as the format.

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "foundation/text/FormatArg.h"
#include "foundation/text/NumberCulture.h"

namespace TarsinExtra {

template <class... Args>
concept FormatArgs = (std::constructible_from<FormatArg, const Args&> && ...);

class TextFormat {
 public:
  struct Result {
    std::string text;   // the filled text, or the format text on error
    std::string error;  // empty when the format was read
    bool ok() const { return error.empty(); }
  };

  template <class... Args>
    requires FormatArgs<Args...>
  static std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
  }
  template <class... Args>
    requires FormatArgs<Args...>
  static Result TryFormat(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return TryFormatList(format, list);
  }

  static std::string FormatList(std::string_view format, std::span<const FormatArg> args);
  static Result TryFormatList(std::string_view format, std::span<const FormatArg> args);

  // One value in one format ("0.#", "R", "hh\:mm\:ss"); on error the same
  // warning and the format text, as Format.
  static std::string ToString(const FormatArg& value, std::string_view spec = {});
  static Result TryToString(const FormatArg& value, std::string_view spec);

  // The same with the numbers in a culture.
  static std::string FormatList(const NumberCulture& culture, std::string_view format,
                                std::span<const FormatArg> args);
  static Result TryFormatList(const NumberCulture& culture, std::string_view format, std::span<const FormatArg> args);
  static std::string ToString(const NumberCulture& culture, const FormatArg& value, std::string_view spec = {});
  static Result TryToString(const NumberCulture& culture, const FormatArg& value, std::string_view spec);

  // Texts to show: the numbers in the shown culture (NumberCulture::Shown).
  template <class... Args>
    requires FormatArgs<Args...>
  static std::string FormatShown(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(NumberCulture::Shown(), format, list);
  }
  static std::string ToShownString(const FormatArg& value, std::string_view spec = {});
};

}  // namespace TarsinExtra
