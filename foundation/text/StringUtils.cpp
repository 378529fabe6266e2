/*
 * Turns text and numbers into compact display forms: transcoded text, hashes, ordinals, Roman
 * numerals, edit distances and short numbers with magnitude suffixes. Both transcoders run on one
 * strict UTF-8 decoder and step a single byte past whatever it rejects; the edit distance is
 * counted on the UTF-16 they produce. The two short-number routines divide by 1000 until the value
 * is below 1000, and the number of divisions picks the suffix. They then hand value and suffix to
 * the shared text formatter, which uses the shown culture. No state is kept between calls.
 */
#include "foundation/text/StringUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <nettle/sha2.h>

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"

namespace TarsinExtra {
namespace {

// Decodes one UTF-8 sequence at text[k]; 0 bytes used means a malformed
// sequence (an overlong form, a surrogate, a stray or missing byte).
std::size_t DecodeUtf8(std::string_view text, std::size_t k, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[k]);
  // The top bits of the lead byte give the number of continuation bytes: 0xC3 >> 5 is 6, so one
  // follows. A stray continuation byte such as 0x82 matches no pattern and gives -1.
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  // This bound is checked before the loop reads ahead, so a sequence cut off by the end of the
  // text is rejected without reading past it.
  if (extra < 0 || k + static_cast<std::size_t>(extra) >= text.size()) return 0;
  cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : extra == 2 ? (lead & 0x0Fu) : (lead & 0x07u);
  for (int n = 1; n <= extra; ++n) {
    const auto next = static_cast<unsigned char>(text[k + static_cast<std::size_t>(n)]);
    if ((next & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  // The smallest code point that needs each length. 0xC0 0x80 decodes to 0, below the 0x80 a
  // two-byte form must reach, so it is rejected as overlong.
  static constexpr std::array<char32_t, 4> kMinimum = {0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[static_cast<std::size_t>(extra)] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return static_cast<std::size_t>(extra) + 1;
}

// 1000^exponent as a big integer.
BigInteger Thousands(int exponent) {
  // An exponent of 0 gives 1, so values below 1000 divide by 1 in ShortFormat and leave no
  // decimals.
  BigInteger p = 1;
  for (int k = 0; k < exponent; ++k) p *= 1000;
  return p;
}

}  // namespace

std::u16string StringUtils::ToUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input: one to three bytes give one unit, four give two, and a malformed byte
  // gives one.
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size();) {
    char32_t cp = 0;
    const std::size_t used = DecodeUtf8(text, k, cp);
    if (used == 0) {
      out.push_back(u'\uFFFD');
      // Only one byte is skipped, so decoding resumes at the very next one. A cut-off 0xE2 0x82
      // therefore gives two U+FFFD, and a valid character after a bad lead byte is kept.
      ++k;
      continue;
    }
    if (cp >= 0x10000) {
      // Code points past the 16-bit range become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
      // whose upper bits give 0xD83D and lower ten bits 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    k += used;
  }
  return out;
}

std::string StringUtils::ToValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t k = 0; k < bytes.size();) {
    char32_t cp = 0;
    const std::size_t used = DecodeUtf8(bytes, k, cp);
    if (used == 0) {
      // U+FFFD as UTF-8 takes three bytes in place of one, so the result can be longer than the
      // input and outgrow the reserved size.
      out += "\xEF\xBF\xBD";
      ++k;
      continue;
    }
    out.append(bytes.substr(k, used));
    k += used;
  }
  return out;
}

std::string StringUtils::FastHash(std::string_view text) { return HashSHA256(text); }

std::string StringUtils::HashSHA256(std::string_view text) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
  std::array<std::uint8_t, SHA256_DIGEST_SIZE> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digest.size());
  for (const std::uint8_t byte : digest) {
    // High half first, so byte 0x0A shows as "0a" and each byte always takes two digits.
    hex.push_back(kHex[byte >> 4]);
    hex.push_back(kHex[byte & 0xF]);
  }
  return hex;
}

std::string StringUtils::ToOrdinals(int i) {
  std::string text = std::to_string(i);
  if (i <= 0) return text;
  // The teens are tested before the last digit; otherwise 111 would end in 1 and become "111st".
  const int lastTwo = i % 100;
  if (lastTwo >= 11 && lastTwo <= 13) return text + "th";
  switch (i % 10) {
    case 1:
      return text + "st";
    case 2:
      return text + "nd";
    case 3:
      return text + "rd";
    default:
      return text + "th";
  }
}

std::optional<std::string> StringUtils::ToRoman(int number) {
  if (number < 0 || number > 3999) {
    engine::Debug::LogError("insert value betwheen 1 and 3999");
    return std::nullopt;
  }
  // Values must stay in descending order, with pairs such as CM and IV listed as entries of their
  // own, so that plain subtraction suffices: 1994 gives M, CM, XC, IV.
  static constexpr std::array<std::pair<int, std::string_view>, 13> kNumerals = {{{1000, "M"},
                                                                                  {900, "CM"},
                                                                                  {500, "D"},
                                                                                  {400, "CD"},
                                                                                  {100, "C"},
                                                                                  {90, "XC"},
                                                                                  {50, "L"},
                                                                                  {40, "XL"},
                                                                                  {10, "X"},
                                                                                  {9, "IX"},
                                                                                  {5, "V"},
                                                                                  {4, "IV"},
                                                                                  {1, "I"}}};
  std::string roman;
  for (const auto& [value, letters] : kNumerals) {
    while (number >= value) {
      roman += letters;
      number -= value;
    }
  }
  return roman;
}

int StringUtils::LevenshteinDistance(std::string_view source, std::string_view target) {
  const std::u16string s = ToUtf16(source), t = ToUtf16(target);
  if (s.empty()) return static_cast<int>(t.size());
  if (t.empty()) return static_cast<int>(s.size());
  // Two rows replace the full table. Before each pass, previous[j] is the distance from the first
  // i - 1 source units to the first j target units; for an empty source that is j insertions.
  std::vector<int> previous(t.size() + 1), current(t.size() + 1);
  for (std::size_t j = 0; j <= t.size(); ++j) previous[j] = static_cast<int>(j);
  for (std::size_t i = 1; i <= s.size(); ++i) {
    current[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= t.size(); ++j) {
      const int cost = s[i - 1] == t[j - 1] ? 0 : 1;
      // The cheapest of dropping a source unit, inserting a target unit, or keeping or replacing
      // one.
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
    }
    // The finished row becomes previous, which is why the result is read from there after the
    // loop.
    std::swap(previous, current);
  }
  return previous[t.size()];
}

std::string StringUtils::MagnitudeSuffix(int thousands) {
  if (thousands <= 0) return {};
  if (thousands <= static_cast<int>(_sfChars1.size())) return std::string(1, _sfChars1[thousands - 1]);
  std::string suffix;
  // Letters count without a zero digit, hence the - 1 on each carry: 5 gives c = 0, "a"; 30 gives
  // "z"; 31 gives c = 26, which writes "a", carries to 0 and writes another, "aa".
  for (int c = thousands - 5; c >= 0; c = c / 26 - 1) suffix.insert(suffix.begin(), _sfChars2[c % 26]);
  return suffix;
}

std::string StringUtils::ShortFormat(double d, int maxDecimal, std::string_view format) {
  // Must come before the loop below, since infinity divided by 1000 stays infinite and would never
  // end it.
  if (!std::isfinite(d)) return TextFormat::ToShownString(d);
  double b = std::fabs(d);
  int i = 0;
  while (b >= 1000) {
    b /= 1000;
    ++i;
  }
  // Rounding works on the scaled value: 1250 with one decimal is 1.25, scaled to 12.5, rounded to
  // the even 12, shown as 1.2K.
  const double scale = std::pow(10.0, std::clamp(maxDecimal, 0, 15));
  // The unit is chosen before rounding and never changes after it: 999,999
  // shows as 1000K, not 1M.
  double value = std::nearbyint(b * scale) / scale;
  // A value that rounds to zero shows no sign.
  if (d < 0 && value != 0) value = -value;
  return TextFormat::FormatShown(format, value, MagnitudeSuffix(i));
}

std::string StringUtils::ShortFormat(const BigInteger& d, int maxDecimal, std::string_view format) {
  const BigInteger a = boost::multiprecision::abs(d);
  BigInteger v = a;
  int g = 0;
  // Truncating at each step gives the same whole part as one division by 1000^g. A nonzero d
  // leaves v at 1 or more, so the sign below never lands on a zero.
  while (v >= 1000) {
    v /= 1000;
    ++g;
  }
  std::string text = (d < 0 ? BigInteger(-v) : v).str();
  if (maxDecimal > 0) {
    BigInteger p = 1;
    for (int k = 0; k < maxDecimal; ++k) p *= 10;
    // Multiplying before dividing keeps the decimals in integers: 1,234,567 with two decimals is
    // 123456700 / 1000000 = 123, and the remainder by 100 is 23, for "1.23".
    const BigInteger f = (a * p / Thousands(g)) % p;
    if (f > 0) {
      std::string digits = f.str();
      // Restores leading zeros that the integer lost: 1,050,000 with two decimals leaves 5, which
      // must become "05" to show 1.05M and not 1.5M.
      digits.insert(0, static_cast<std::size_t>(maxDecimal) - std::min(digits.size(), std::size_t(maxDecimal)), '0');
      while (!digits.empty() && digits.back() == '0') digits.pop_back();
      text += NumberCulture::Shown().decimalSeparator + digits;
    }
  }
  return TextFormat::FormatShown(format, text, MagnitudeSuffix(g));
}

}  // namespace TarsinExtra
