#pragma once
// Grid2D<T>: a two-dimensional grid indexed [x, y], x across the width and y
// up the height, stored row-major (flat index x + y * width) so it maps one
// to one onto texture pixels. Cells start at T's default value. Any T works,
// bool included (std::vector<bool> could not hand out references).

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <utility>

namespace TarsinExtra {

template <class T>
class Grid2D {
 public:
  Grid2D() = default;
  // Negative sides count as 0.
  Grid2D(int width, int height) { Reshape(width, height); }
  Grid2D(const Grid2D& other) { *this = other; }
  // A moved-from grid is empty (0 x 0).
  Grid2D(Grid2D&& other) noexcept { Swap(other); }
  Grid2D& operator=(const Grid2D& other) {
    if (this == &other) return *this;
    Reshape(other.width_, other.height_);
    std::copy(other.cells_.get(), other.cells_.get() + other.size(), cells_.get());
    return *this;
  }
  Grid2D& operator=(Grid2D&& other) noexcept {
    Grid2D taken;
    taken.Swap(other);
    Swap(taken);
    return *this;
  }
  void Swap(Grid2D& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(cells_, other.cells_);
  }

  int width() const { return width_; }
  int height() const { return height_; }
  // The size of dimension 0 (width) or 1 (height).
  int GetLength(int dimension) const { return dimension == 0 ? width_ : height_; }
  std::size_t size() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }
  bool HasShape(int width, int height) const { return width_ == width && height_ == height; }
  bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  // Unchecked: the caller keeps x and y in bounds (InBounds).
  T& operator()(int x, int y) { return cells_[Index(x, y)]; }
  const T& operator()(int x, int y) const { return cells_[Index(x, y)]; }

  // The cells in flat order, row 0 first.
  std::span<T> cells() { return {cells_.get(), size()}; }
  std::span<const T> cells() const { return {cells_.get(), size()}; }

  // Keeps the storage when the shape is unchanged (cells keep their values);
  // otherwise the cells start again at T's default.
  void Reshape(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (cells_ && HasShape(width, height)) return;
    width_ = width;
    height_ = height;
    cells_ = std::make_unique<T[]>(size());
  }
  void Fill(const T& value) { std::fill(cells_.get(), cells_.get() + size(), value); }

  friend bool operator==(const Grid2D& a, const Grid2D& b) {
    return a.HasShape(b.width_, b.height_) && std::equal(a.cells().begin(), a.cells().end(), b.cells().begin());
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }

  int width_ = 0;
  int height_ = 0;
  std::unique_ptr<T[]> cells_ = std::make_unique<T[]>(0);
};

}  // namespace TarsinExtra
