/*
 * Blends 8-bit colours channel by channel and prints them as integers.
 */
#include "engine/math/Color32.h"

#include <ostream>

#include "engine/math/detail/Format.h"

namespace engine {

namespace {

std::uint8_t LerpChannel(std::uint8_t x, std::uint8_t y, float t) {
  // The int difference may be negative; 0 to 255 at t 0.5 gives 127.5, stored as 127.
  const int value = Mathf::SaturatingToInt(x + (y - x) * static_cast<double>(t));
  return static_cast<std::uint8_t>(Mathf::Clamp(value, 0, 255));
}

}  // namespace

Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
  return {LerpChannel(x.r, y.r, t), LerpChannel(x.g, y.g, t), LerpChannel(x.b, y.b, t), LerpChannel(x.a, y.a, t)};
}

std::ostream& operator<<(std::ostream& os, Color32 c) {
  os << "RGBA";
  // Widened to int, since a uint8_t would stream as a character.
  detail::WriteComponents(os, {int{c.r}, int{c.g}, int{c.b}, int{c.a}});
  return os;
}

}  // namespace engine
