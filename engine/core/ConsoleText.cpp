#include "engine/core/ConsoleText.h"

#include <cstdint>

#include "engine/ui/RichText.h"

namespace engine {
namespace {

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence starting at text[at], or 0.
// The second byte's range excludes overlong forms, surrogates and code
// points past U+10FFFF (the table of well-formed sequences in Unicode 3.9).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  return length;
}

}  // namespace

std::string EscapeInvalidUtf8(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (const std::size_t length = SequenceLength(text, i)) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    // One byte at a time: what follows a bad byte may start a good sequence.
    const auto bad = static_cast<std::uint8_t>(text[i]);
    out += "\\x";
    out += kHex[bad >> 4];
    out += kHex[bad & 0x0F];
    ++i;
  }
  return out;
}

std::string ConsoleText(std::string_view logged) { return EscapeInvalidUtf8(RichText::Parse(logged).plain); }

}  // namespace engine
