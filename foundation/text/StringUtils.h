#pragma once
// Small text tools: the SHA-256 text that seeds repeatable random picks,
// ordinals, Roman numerals, edit distance and compact number texts with
// magnitude suffixes (K, M, B, T, then a ... z, aa, ab, ...).

#include <optional>
#include <string>
#include <string_view>

#include "foundation/values/BigInteger.h"

namespace TarsinExtra {

class StringUtils {
 public:
  // The magnitude letters: K thousand, M million, B billion, T trillion;
  // beyond them a, b, ..., z, aa, ab, ... for each further thousand.
  static constexpr std::string_view _sfChars1 = "KMBT";
  static constexpr std::string_view _sfChars2 = "abcdefghijklmnopqrstuvwxyz";

  // HashSHA256 of the text.
  static std::string FastHash(std::string_view text);
  // SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal digits.
  static std::string HashSHA256(std::string_view text);

  // 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st, 111th; 0 and below plainly.
  static std::string ToOrdinals(int i);
  // The greedy Roman numeral; "" for 0. Below 0 or above 3999 logs the error
  // "insert value betwheen 1 and 3999" and gives none.
  static std::optional<std::string> ToRoman(int number);
  // Single-unit insertions, deletions and substitutions turning source into
  // target, counted on UTF-16 units.
  static int LevenshteinDistance(std::string_view source, std::string_view target);

  // The compact number the shop shows ("1.2K"):
  // |d| divided by 1000 while it is at least 1000, rounded to maxDecimal
  // decimals (halves to even; 0 to 15 decimals), given d's sign, and
  // `format` filled with that value ({0}) and the magnitude suffix ({1}).
  // The unit is chosen before rounding and kept (999,999 gives 1000K). NaN
  // and infinities give their plain text. The text is shown, never parsed:
  // its decimal separator is the shown culture's (NumberCulture.h), "1,2K"
  // in French.
  static std::string ShortFormat(double d, int maxDecimal = 0, std::string_view format = "{0}{1}");
  // The same for a big integer, by integer arithmetic: the decimals are
  // truncated, not rounded (1,999,999 gives 1M), and trailing zeros dropped.
  static std::string ShortFormat(const BigInteger& d, int maxDecimal = 0, std::string_view format = "{0}{1}");

  // UTF-8 text as UTF-16 units, and bytes made valid UTF-8; a malformed
  // sequence becomes one U+FFFD per byte it could not use.
  static std::u16string ToUtf16(std::string_view text);
  static std::string ToValidUtf8(std::string_view bytes);

  // The suffix of `thousands` divisions by 1000: "" for 0, K, M, B, T, a, ...
  static std::string MagnitudeSuffix(int thousands);
};

}  // namespace TarsinExtra
