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
};

}  // namespace TarsinExtra
