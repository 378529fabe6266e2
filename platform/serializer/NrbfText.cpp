/*
 * Two checks over borrowed text that keep no state: one decodes UTF-8 sequence by sequence and
 * refuses the first bad one, the other strips fixed pieces off a generic type name until just its
 * two library names are left.
 */
#include "platform/serializer/NrbfText.h"

#include <cstddef>
#include <cstdint>

namespace platform::nrbf {

bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t point = 0;
    std::uint32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      point = lead & 0x1Fu;
      least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      point = lead & 0x0Fu;
      least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      point = lead & 0x07u;
      least = 0x10000;
    } else {
      return false;
    }
    // i is below the size here, so the subtraction cannot wrap. A sequence cut short by the end of
    // the text fails before the loop would read past it.
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3Fu);
    }
    // C0 80 decodes to 0, below the 0x80 a two-byte form must reach; ED A0 80 gives 0xD800, a
    // surrogate.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

namespace {

// A library name inside a generic argument: anything without brackets.
bool IsPlainLibrary(std::string_view library) {
  return !library.empty() && library.find_first_of("[]") == std::string_view::npos;
}

}  // namespace

bool IsTextToObjectGeneric(std::string_view name, std::string_view genericName) {
  constexpr std::string_view kFirst = "[[System.String, ";
  constexpr std::string_view kSecond = "],[System.Object, ";
  constexpr std::string_view kEnd = "]]";
  if (!name.starts_with(genericName)) return false;
  name.remove_prefix(genericName.size());
  if (!name.starts_with(kFirst) || !name.ends_with(kEnd)) return false;
  name.remove_prefix(kFirst.size());
  name.remove_suffix(kEnd.size());
  // The first match is enough: a second one would leave brackets in the right half, which
  // IsPlainLibrary refuses.
  const std::size_t split = name.find(kSecond);
  if (split == std::string_view::npos) return false;
  return IsPlainLibrary(name.substr(0, split)) && IsPlainLibrary(name.substr(split + kSecond.size()));
}

}  // namespace platform::nrbf
