#pragma once
// Number texts for the composite formatter. The culture gives the text
// between thousands and before decimals; by default the invariant one, the
// C locale ("," between thousands, "." for decimals). "NaN", "Infinity",
// "-Infinity", the minus sign, exponents and "12.50 %"'s layout are the
// same in every culture. In a custom format "," and "." are placeholders
// and show as the culture's separators, as in .NET.
//
// Standard formats are a letter with an optional precision of at most 99:
//   D  integers, at least `precision` digits        X  integers, hexadecimal in the type's width
//   F  fixed decimals (default 2)                   N  as F, with thousands separators
//   E  scientific, d.ddddddE+ddd (default 6)        P  percent, "12.50 %" (default 2)
//   G  general: no precision gives the shortest round-trip text, switching to
//      scientific past 15 digits for doubles and 7 for floats (1E+15)
//   R  round-trip: the shortest text that reads back to the same value
//      (an integer gives its plain decimal text)
// Any other text is a custom format: 0 # . , % ‰ E+0 E-0 E0, 'literal',
// "literal", \c escapes, and up to three ';' sections (positive, negative,
// zero). Floats and doubles are first taken to 7 and 15 significant digits;
// the custom format then rounds its last shown digit half away from zero, so
// 1.15 in "0.#" gives 1.2 and 2.5 in "0" gives 3. Standard formats round the
// exact binary value, ties to even.
//
// A value that shows only zeros after rounding shows no minus sign in fixed,
// percent and custom formats (-0.04 in "0.#" gives 0); the general, round-trip
// and scientific forms keep the sign of a negative zero ("-0"), so it reads
// back as it was.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/text/NumberCulture.h"

namespace TarsinExtra {

class NumberFormat {
 public:
  // Each appends the value's text in `spec` (empty: the general form) to
  // `out`; false, with the reason in `error` and `out` untouched, when the
  // spec does not apply to the value.
  static bool AppendSigned(std::string& out, std::int64_t value, int bits, std::string_view spec, std::string& error,
                           const NumberCulture& culture = NumberCulture::Invariant());
  static bool AppendUnsigned(std::string& out, std::uint64_t value, int bits, std::string_view spec,
                             std::string& error, const NumberCulture& culture = NumberCulture::Invariant());
  static bool AppendDouble(std::string& out, double value, std::string_view spec, std::string& error,
                           const NumberCulture& culture = NumberCulture::Invariant());
  static bool AppendFloat(std::string& out, float value, std::string_view spec, std::string& error,
                          const NumberCulture& culture = NumberCulture::Invariant());
};

}  // namespace TarsinExtra
