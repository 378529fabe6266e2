#pragma once
// The wood shape prepared for the carve grid and the bottom grids: a mask of
// true (inside the wood) and false cells read once from the shape's mask
// texture, columns from the left and rows from the bottom.
#include <functional>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "workpiece/support/BoolGrid.h"

class WoodInputData {
 public:
  WoodInputData() = default;
  // From the shape's area mask: inside where the grey value is at least 0.5.
  explicit WoodInputData(const engine::Texture2D& areaMask);

  int width = 0;
  int height = 0;
  Support::BoolGrid inArea;  // [column, row]

  // Pixel i of the texture (left to right, rows from the bottom) becomes
  // entry [i mod width, i div width] of an array [width, pixels / width
  // rounded up], each entry the converter's answer for its pixel.
  static void TextureToArray(const engine::Texture2D& texture, Support::BoolGrid& array,
                             const std::function<bool(engine::Color)>& converter);
  // 0.299 r + 0.587 g + 0.114 b >= 0.5.
  static bool IsInWood(engine::Color color);
};
