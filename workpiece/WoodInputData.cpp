/*
 * Turns the wood's mask texture into a grid of booleans, one cell per pixel, that tells wood from
 * empty space.
 */
#include "workpiece/WoodInputData.h"

#include <cstddef>
#include <vector>

WoodInputData::WoodInputData(const engine::Texture2D& areaMask)
    : width(areaMask.width()), height(areaMask.height()) {
  TextureToArray(areaMask, inArea, IsInWood);
}

void WoodInputData::TextureToArray(const engine::Texture2D& texture, Support::BoolGrid& array,
                                   const std::function<bool(engine::Color)>& converter) {
  const std::vector<engine::Color> pixels = texture.GetPixels();
  const int columns = texture.width();
  if (columns <= 0 || pixels.empty()) {
    // An empty texture gives an empty grid, in which WoodData finds no wood, so every cover cell
    // starts carved.
    array.Reset(0, 0);
    return;
  }
  // Rounds up so that a partly filled last row still gets cells: 10 pixels in 4 columns need 3
  // rows.
  const int rows = static_cast<int>((pixels.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
  array.Reset(columns, rows);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Pixels are read row by row: with 4 columns, pixel 9 lands in cell (1, 2).
    const int x = static_cast<int>(i % static_cast<std::size_t>(columns));
    const int y = static_cast<int>(i / static_cast<std::size_t>(columns));
    array.Set(x, y, converter(pixels[i]));
  }
}

bool WoodInputData::IsInWood(engine::Color color) { return color.grayscale() >= 0.5f; }
