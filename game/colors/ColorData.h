#pragma once
// ColorData: one paint colour of a colour set: the colour the piece is
// painted with and the rim its swatch shows. DataIndex is its position in
// its set, numbered when the catalogue is loaded (the asset does not hold it).

#include "engine/math/Color.h"
#include "engine/resources/JsonReader.h"

struct ColorData {
  engine::Color mainColor;     // the paint colour
  engine::Color outlineColor;  // the swatch's rim
  int DataIndex = 0;
};

// Fields "mainColor" and "outlineColor" ({"r","g","b","a"}); each channel
// must lie in 0..1.
void ReadAsset(engine::JsonReader& in, ColorData& out);
