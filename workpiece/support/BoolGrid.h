#pragma once
// A two-dimensional grid of true and false cells indexed [x, y]: carve
// grids, wood and product masks, the scratch grids of the region pass.
// Cells are bytes, not a packed std::vector<bool>: the region pass reads
// them in its innermost loop.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector2Int.h"

namespace Support {

class BoolGrid {
 public:
  BoolGrid() = default;
  BoolGrid(int width, int height, bool value = false) { Reset(width, height, value); }

  int width() const { return width_; }
  int height() const { return height_; }
  engine::Vector2Int size() const { return {width_, height_}; }
  int cellCount() const { return width_ * height_; }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  bool Contains(engine::Vector2Int c) const { return Contains(c.x, c.y); }

  // The caller keeps (x, y) inside the grid.
  bool operator()(int x, int y) const { return cells_[Index(x, y)] != 0; }
  bool operator()(engine::Vector2Int c) const { return (*this)(c.x, c.y); }
  void Set(int x, int y, bool value) { cells_[Index(x, y)] = value ? 1 : 0; }
  void Set(engine::Vector2Int c, bool value) { Set(c.x, c.y, value); }

  // A new size with every cell set to value. Memory is kept when the grid
  // shrinks, so alternating between sizes allocates only on the first growth.
  void Reset(int width, int height, bool value = false) {
    width_ = width > 0 && height > 0 ? width : 0;
    height_ = width > 0 && height > 0 ? height : 0;
    cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), value ? 1 : 0);
  }
  void Fill(bool value) { cells_.assign(cells_.size(), value ? 1 : 0); }

  // Row-major bytes, flat index x + y * width; 1 is true.
  const std::uint8_t* data() const { return cells_.data(); }
  std::uint8_t* data() { return cells_.data(); }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }

  friend bool operator==(const BoolGrid& a, const BoolGrid& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.cells_ == b.cells_;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> cells_;
};

}  // namespace Support
