#pragma once
// Time-span texts for the composite formatter.
//
// Standard formats (one letter): "c", "t", "T" and no format give
// [-][d.]hh:mm:ss[.fffffff]; "g" gives [-][d:]h:mm:ss[.FFFFFFF]; "G" gives
// [-]d:hh:mm:ss.fffffff.
// Custom formats: d to dddddddd (whole days), h hh, m mm, s ss (the part
// within the larger unit), f to fffffff (fraction, truncated), F to FFFFFFF
// (the same without trailing zeros), 'literal', "literal", \c for one
// character and %c for a one-letter custom format. Every other character is
// an error and must be escaped, so the colons of "hh\:mm\:ss" are. A custom
// format shows no sign: a negative span shows its magnitude.

#include <string>
#include <string_view>

#include "foundation/text/FormatArg.h"

namespace TarsinExtra {

class TimeSpanFormat {
 public:
  // Appends the span's text in `spec` to `out`; false, with the reason in
  // `error` and `out` untouched, when the format text is not a time-span format.
  static bool Append(std::string& out, TimeSpanArg span, std::string_view spec, std::string& error);
};

}  // namespace TarsinExtra
