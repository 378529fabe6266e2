#pragma once
// Small grids drawn as text for the workpiece tests: one string per row,
// the top row first (rows count from the bottom, as in the game).
#include <string>
#include <vector>

#include "workpiece/WoodInputData.h"
#include "workpiece/support/BoolGrid.h"

namespace workpiecetest {

// '#' is an uncarved cell, anything else carved: the grid's true cells are
// the carved ones, as the region pass reads them.
inline Support::BoolGrid CarveGrid(const std::vector<std::string>& rows) {
  const int height = static_cast<int>(rows.size());
  const int width = height == 0 ? 0 : static_cast<int>(rows.front().size());
  Support::BoolGrid grid(width, height);
  for (int y = 0; y < height; ++y) {
    const std::string& row = rows[static_cast<std::size_t>(height - 1 - y)];
    for (int x = 0; x < width; ++x) grid.Set(x, y, row[static_cast<std::size_t>(x)] != '#');
  }
  return grid;
}

// '#' is true (inside the mask).
inline Support::BoolGrid MaskGrid(const std::vector<std::string>& rows) {
  Support::BoolGrid carved = CarveGrid(rows);
  Support::BoolGrid mask(carved.width(), carved.height());
  for (int y = 0; y < carved.height(); ++y) {
    for (int x = 0; x < carved.width(); ++x) mask.Set(x, y, !carved(x, y));
  }
  return mask;
}

inline WoodInputData WoodFromMask(const Support::BoolGrid& mask) {
  WoodInputData wood;
  wood.width = mask.width();
  wood.height = mask.height();
  wood.inArea = mask;
  return wood;
}

inline WoodInputData SolidWood(int width = 1, int height = 1) {
  return WoodFromMask(Support::BoolGrid(width, height, true));
}

}  // namespace workpiecetest
