#pragma once
// 8-bit colour. From a float colour each channel is clamped to [0, 1],
// scaled by 255 and rounded half to even (0.5 -> 127.5 -> 128); back to
// float it is channel / 255.

#include <cstdint>
#include <iosfwd>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"

namespace engine {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t rValue, std::uint8_t gValue, std::uint8_t bValue, std::uint8_t aValue = 255)
      : r(rValue), g(gValue), b(bValue), a(aValue) {}
  Color32(Color c)  // NOLINT(google-explicit-constructor)
      : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
  constexpr operator Color() const {  // NOLINT(google-explicit-constructor)
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  constexpr std::uint8_t operator[](int index) const {
    if (index == 1) return g;
    if (index == 2) return b;
    if (index == 3) return a;
    if (index != 0) detail::ReportBadIndex("Color32", index);
    return r;
  }
  constexpr std::uint8_t& operator[](int index) {
    if (index == 1) return g;
    if (index == 2) return b;
    if (index == 3) return a;
    if (index != 0) detail::ReportBadIndex("Color32", index);
    return r;
  }

  // Channel-wise blend, truncated toward zero; t clamped.
  static Color32 Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static Color32 LerpUnclamped(Color32 x, Color32 y, float t);

 private:
  static std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
  }
};

constexpr bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

std::ostream& operator<<(std::ostream& os, Color32 c);

}  // namespace engine
