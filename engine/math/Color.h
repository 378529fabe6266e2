/*
 * Holds a colour as four plain floats that nothing here confines to [0, 1], with arithmetic,
 * blending and colour-space conversion around them. The arithmetic operators build new values
 * channel by channel, alpha included, and the compound forms assign through them. Comparison goes
 * through the conversion to Vector4. The named constants are declared in the struct and defined
 * once it is complete.
 */
#pragma once
// Linear-or-gamma float colour (r, g, b, a); the three-channel constructor
// gives an opaque colour. Equality is approximate, as for Vector4.

#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  constexpr Color() = default;
  constexpr Color(float rValue, float gValue, float bValue, float aValue = 1.0f)
      : r(rValue), g(gValue), b(bValue), a(aValue) {}
  constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  // Implicit, so a colour fits where a Vector4 is wanted; the way back is explicit and has to be
  // spelled out.
  constexpr operator Vector4() const { return {r, g, b, a}; }  // NOLINT(google-explicit-constructor)

  static const Color white, black, red, green, blue, clear, gray, grey, yellow, cyan, magenta;

  constexpr float operator[](int index) const {
    if (index == 1) return g;
    if (index == 2) return b;
    if (index == 3) return a;
    // An index outside 0..3 is logged and reads red. In a constant expression it fails to compile
    // instead, as the logger is not constexpr.
    if (index != 0) detail::ReportBadIndex("Color", index);
    return r;
  }
  constexpr float& operator[](int index) {
    if (index == 1) return g;
    if (index == 2) return b;
    if (index == 3) return a;
    if (index != 0) detail::ReportBadIndex("Color", index);
    // A bad index lands here too, so writing through it changes red.
    return r;
  }

  static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    // t outside [0, 1] extrapolates: from 0.2 to 0.6, t 0.5 gives 0.4 and t 2 gives 1.0.
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }

  // Perceived brightness (Rec. 601 weights).
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  // The sRGB curve per channel; alpha unchanged.
  Color linear() const;
  // Undoes linear() up to rounding for channels from 0 up; negative channels become 0.
  Color gamma() const;

  // Hexcone conversion; h, s and v in [0, 1] for colours in [0, 1].
  static void RGBToHSV(Color rgb, float& h, float& s, float& v);
  // Opaque result. Without hdr the channels are clamped to [0, 1].
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Alpha scales too: white * 0.5f is a half-transparent grey, so set a again where only brightness
// should change.
constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, Color x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
constexpr Color& operator+=(Color& x, Color y) { return x = x + y; }
constexpr Color& operator-=(Color& x, Color y) { return x = x - y; }
constexpr Color& operator*=(Color& x, Color y) { return x = x * y; }
constexpr Color& operator*=(Color& x, float d) { return x = x * d; }
// Alpha takes part as w.
constexpr bool operator==(Color x, Color y) { return Vector4(x) == Vector4(y); }

std::ostream& operator<<(std::ostream& os, Color c);

// inline lets several source files include these definitions without clashing at link time.
inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
// A warm yellow rather than pure (1, 1, 0).
inline constexpr Color Color::yellow{1, 0.921568632f, 0.0156862754f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};

}  // namespace engine
