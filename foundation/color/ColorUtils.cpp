/*
 * Blends colours and changes them in hue, saturation and value. Shifts and offsets share one path,
 * ChangeHSV, which converts to HSV, applies the change and converts back; they differ only in
 * whether a result wraps or is clamped.
 */
#include "foundation/color/ColorUtils.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "foundation/text/TextFormat.h"

namespace TarsinExtra {

using engine::Color;
using engine::Mathf;

namespace {

// x - floor(x) raises a negative value into [0, 1) in one step, where adding
// 1 until it is no longer negative would never end for -infinity.
float Wrap01(float x) {
  // -0.25 becomes 0.75. A tiny negative such as -1e-9 rounds to 1.0 here, and fmod then brings it
  // to 0.
  if (x < 0.0f) x -= std::floor(x);
  return std::fmod(x, 1.0f);
}

template <class Change>
Color ChangeHSV(Color c, float dh, float ds, float dv, Change change) {
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(c, h, s, v);
  // A zero delta must skip the change: wrapping would turn an untouched value of 1 into 0, making
  // the colour black.
  if (dh != 0.0f) h = change(h, dh);
  if (ds != 0.0f) s = change(s, ds);
  if (dv != 0.0f) v = change(v, dv);
  Color result = Color::HSVToRGB(h, s, v);
  result.a = c.a;
  return result;
}

// The clamp keeps each channel within two hex digits: 0.5 gives 128, and 1.5 gives 255.
int Channel(float value) { return Mathf::Clamp(Mathf::RoundToInt(value * 255.0f), 0, 255); }

}  // namespace

Color ColorUtils::Blend(Color src, Color dst, BlendFunc blendFunc) {
  switch (blendFunc) {
    case BlendFunc::Add: return src + dst;
    case BlendFunc::Multiply: return src * dst;
    case BlendFunc::Halfway: return src + (dst - src) * 0.5f;
    case BlendFunc::AlphaBlend: return src * src.a + dst * (1.0f - src.a);
    case BlendFunc::AlphaAdd: {
      // With src.a at 0.5, a red of 0.2 moves half the way to 1, giving 0.6.
      const float t = Mathf::Clamp01(src.a);
      return {dst.r + (src.r - dst.r) * t, dst.g + (src.g - dst.g) * t, dst.b + (src.b - dst.b) * t,
              Mathf::Clamp01(src.a + dst.a)};
    }
  }
  return src;
}

Color ColorUtils::ShiftHSV(Color c, float dh, float ds, float dv) {
  return ChangeHSV(c, dh, ds, dv, [](float x, float delta) { return Wrap01(x + delta); });
}

Color ColorUtils::OffsetHSV(Color c, float dh, float ds, float dv) {
  return ChangeHSV(c, dh, ds, dv, [](float x, float delta) { return Mathf::Clamp01(x + delta); });
}

float ColorUtils::GetHSVValue(Color c, HSVValueType type) {
  const engine::Vector3 hsv = GetHSVVector(c);
  switch (type) {
    case HSVValueType::Hue: return hsv.x;
    case HSVValueType::Saturation: return hsv.y;
    case HSVValueType::Value: return hsv.z;
  }
  return 0.0f;
}

engine::Vector3 ColorUtils::GetHSVVector(Color c) {
  float h = 0, s = 0, v = 0;
  Color::RGBToHSV(c, h, s, v);
  return {h, s, v};
}

Color ColorUtils::FromHSVVector(engine::Vector3 v) { return Color::HSVToRGB(v.x, v.y, v.z); }

std::string ColorUtils::RichTextTag(Color c) {
  return TextFormat::Format("#{0:X2}{1:X2}{2:X2}{3:X2}", Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
}

}  // namespace TarsinExtra
