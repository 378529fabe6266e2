/*
 * Converts colours between gamma and linear space and between RGB and HSV, and prints them. The
 * HSV pair splits the hue circle into six sextants: RGBToHSV finds the sextant from the strongest
 * channel, HSVToRGB rebuilds the channels from sextant and fraction. A grey loses its hue on the
 * way, since with zero saturation the hue no longer affects the result.
 */
#include "engine/math/Color.h"

#include <cmath>
#include <ostream>

#include "engine/math/detail/Format.h"

namespace engine {

Color Color::linear() const {
  return {Mathf::GammaToLinearSpace(r), Mathf::GammaToLinearSpace(g), Mathf::GammaToLinearSpace(b), a};
}

Color Color::gamma() const {
  return {Mathf::LinearToGammaSpace(r), Mathf::LinearToGammaSpace(g), Mathf::LinearToGammaSpace(b), a};
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  const float maxChannel = rgb.maxColorComponent();
  const float minChannel = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
  const float chroma = maxChannel - minChannel;
  v = maxChannel;
  // Rules out a zero divisor in both divisions below; black and greys report hue and saturation 0.
  if (maxChannel == 0.0f || chroma == 0.0f) {
    s = 0.0f;
    h = 0.0f;
    return;
  }
  s = chroma / maxChannel;
  // Sextant of the dominant channel; blue wins ties over green, green over red.
  float sextant;
  if (rgb.b > rgb.g && rgb.b > rgb.r) {
    sextant = 4.0f + (rgb.r - rgb.g) / chroma;
  } else if (rgb.g > rgb.r) {
    sextant = 2.0f + (rgb.b - rgb.r) / chroma;
  } else {
    sextant = (rgb.g - rgb.b) / chroma;
  }
  h = sextant / 6.0f;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives sextant -0.5 and h -0.083, wrapped
  // to 0.917.
  if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color result{v, v, v, 1.0f};
  if (s != 0.0f && v != 0.0f) {
    const float scaled = h * 6.0f;
    const float sextantFloor = std::floor(scaled);
    // h 0.5 with s and v 1 scales to 3 with fraction 0, so p is 0, q is 1 and case 3 gives cyan
    // (0, 1, 1).
    const float fraction = scaled - sextantFloor;
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * fraction);
    const float t = v * (1.0f - s * (1.0f - fraction));
    // Hue wraps: sextant 6 is sextant 0 and -1 is 5.
    int sextant = Mathf::SaturatingToInt(sextantFloor) % 6;
    if (sextant < 0) sextant += 6;
    switch (sextant) {
      case 0: result = {v, t, p, 1.0f}; break;
      case 1: result = {q, v, p, 1.0f}; break;
      case 2: result = {p, v, t, 1.0f}; break;
      case 3: result = {p, q, v, 1.0f}; break;
      case 4: result = {t, p, v, 1.0f}; break;
      default: result = {v, p, q, 1.0f}; break;
    }
  }
  if (!hdr) {
    result.r = Mathf::Clamp01(result.r);
    result.g = Mathf::Clamp01(result.g);
    result.b = Mathf::Clamp01(result.b);
  }
  return result;
}

std::ostream& operator<<(std::ostream& os, Color c) {
  os << "RGBA";
  detail::WriteComponents(os, {c.r, c.g, c.b, c.a});
  return os;
}

}  // namespace engine
