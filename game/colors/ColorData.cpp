#include "game/colors/ColorData.h"

#include <string>

#include "engine/math/Color.h"

namespace {

// A colour channel outside 0..1 (or NaN) would paint garbage into the
// paint textures, which store bytes.
void ColorField(engine::JsonReader& in, std::string_view name, engine::Color& value) {
  in.Field(name, value);
  for (const float channel : {value.r, value.g, value.b, value.a})
    if (!(channel >= 0.0f && channel <= 1.0f)) in.Member(name).Fail("each channel must be 0..1");
}

}  // namespace

void ReadAsset(engine::JsonReader& in, ColorData& out) {
  ColorField(in, "mainColor", out.mainColor);
  ColorField(in, "outlineColor", out.outlineColor);
}
