#pragma once
// Colour operations: blending by mode, shifts and offsets in hue, saturation
// and value, HSV reads, the rich-text colour code, and a few named colours.
// Channels are not limited unless an operation says so.

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"

namespace TarsinExtra {

class ColorUtils {
 public:
  enum class BlendFunc : int { Add = 0, Multiply = 1, Halfway = 2, AlphaBlend = 3, AlphaAdd = 4 };
  enum class HSVValueType : int { Hue = 0, Saturation = 1, Value = 2 };

  static constexpr engine::Color pink = engine::Color32(255, 105, 180, 255);
  static constexpr engine::Color orange = engine::Color32(255, 162, 0, 255);
  static constexpr engine::Color gold = engine::Color32(255, 208, 180, 255);
  static constexpr engine::Color lightPink = engine::Color32(255, 182, 193, 255);
  static constexpr engine::Color lightGreen = engine::Color32(11, 255, 111, 255);
  static constexpr engine::Color lightBlue = engine::Color32(127, 232, 255, 255);
  static constexpr engine::Color niceBlue = engine::Color32(51, 153, 255, 255);

  // AlphaBlend blends alpha by the same formula (src.a^2 + dst.a(1 - src.a));
  // AlphaAdd moves rgb towards src by src.a limited to [0, 1] and adds the
  // alphas, limited to [0, 1]. A mode outside the list returns src.
  static engine::Color Blend(engine::Color src, engine::Color dst, BlendFunc blendFunc = BlendFunc::AlphaBlend);

  // Each component with a non-zero delta moves by it and wraps into [0, 1);
  // alpha is kept.
  static engine::Color ShiftHSV(engine::Color c, float dh = 0, float ds = 0, float dv = 0);
  // Each component with a non-zero delta moves by it, limited to [0, 1].
  static engine::Color OffsetHSV(engine::Color c, float dh = 0, float ds = 0, float dv = 0);

  // 0 for a type outside the list.
  static float GetHSVValue(engine::Color c, HSVValueType type = HSVValueType::Hue);
  static engine::Vector3 GetHSVVector(engine::Color c);
  // Opaque.
  static engine::Color FromHSVVector(engine::Vector3 v);

  // "#RRGGBBAA", each channel times 255 rounded half to even and limited to
  // 0..255: opaque red gives "#FF0000FF".
  static std::string RichTextTag(engine::Color c);
};

}  // namespace TarsinExtra
