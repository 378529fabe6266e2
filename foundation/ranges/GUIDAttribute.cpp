/*
 * Draws sixteen bytes from the system's random device, overwrites the version and variant bits,
 * and prints the result as dashed hexadecimal text in one pass.
 */
#include "foundation/ranges/GUIDAttribute.h"

#include <array>
#include <cstdint>
#include <random>

namespace TarsinExtra {

std::string GUIDAttribute::Generate() {
  // One device per thread, so concurrent calls share no state.
  static thread_local std::random_device entropy;
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t k = 0; k < bytes.size(); k += 4) {
    const std::uint32_t word = entropy();
    for (std::size_t b = 0; b < 4; ++b) bytes[k + b] = static_cast<std::uint8_t>(word >> (8 * b));
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // The top two bits become 10, so the 17th hexadecimal digit is 8, 9, a or b.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t k = 0; k < bytes.size(); ++k) {
    if (k == 4 || k == 6 || k == 8 || k == 10) text.push_back('-');
    text.push_back(kHex[bytes[k] >> 4]);
    text.push_back(kHex[bytes[k] & 0xF]);
  }
  return text;
}

}  // namespace TarsinExtra
