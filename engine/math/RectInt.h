/*
 * Describes a block of grid cells and answers containment, overlap and clipping queries on it. The
 * position and signed size are stored as given; the queries go through the edge accessors, which
 * put the smaller edge first on each call. Cell iteration takes ordered corners from those same
 * accessors, so a rectangle with a negative size still yields its cells.
 */
#pragma once
// Axis-aligned integer rectangle (x, y, width, height). Min and max are the
// smaller and larger edge even for a negative size; setting a min keeps the
// max and the other way round. Contains is half-open.

#include <iosfwd>
#include <iterator>

#include "engine/math/Vector2Int.h"

namespace engine {

class RectInt {
 public:
  // Every cell of a rectangle, x fastest, in a range-for without allocating.
  class PositionRange {
   public:
    // Holds the current cell plus the column limits needed to wrap to the next row; the last row
    // is known only to the end iterator.
    class Iterator {
     public:
      using value_type = Vector2Int;
      using difference_type = std::ptrdiff_t;
      constexpr Iterator() = default;
      constexpr Iterator(Vector2Int current, int xMin, int xMax) : current_(current), xMin_(xMin), xMax_(xMax) {}
      constexpr Vector2Int operator*() const { return current_; }
      constexpr Iterator& operator++() {
        // For corners (0,0) and (2,2) the walk is (0,0), (1,0), (0,1), (1,1), then (0,2), which
        // equals end().
        if (++current_.x >= xMax_) { current_.x = xMin_; ++current_.y; }
        return *this;
      }
      constexpr Iterator operator++(int) { Iterator old = *this; ++*this; return old; }
      // Compares the cell alone, so both iterators must come from the same range.
      constexpr bool operator==(const Iterator& other) const { return current_ == other.current_; }

     private:
      Vector2Int current_;
      int xMin_ = 0;
      int xMax_ = 0;
    };
    constexpr PositionRange(Vector2Int min, Vector2Int max) : min_(min), max_(max) {}
    constexpr Iterator begin() const { return empty() ? end() : Iterator(min_, min_.x, max_.x); }
    // The end is the first column of the row after the last, exactly where the final wrap lands.
    // An empty range ends at min instead, so a zero width with a positive height still visits
    // nothing.
    constexpr Iterator end() const { return Iterator({min_.x, empty() ? min_.y : max_.y}, min_.x, max_.x); }
    constexpr bool empty() const { return min_.x >= max_.x || min_.y >= max_.y; }

   private:
    Vector2Int min_;
    Vector2Int max_;
  };

  constexpr RectInt() = default;
  constexpr RectInt(int x, int y, int width, int height) : x_(x), y_(y), width_(width), height_(height) {}
  constexpr RectInt(Vector2Int position, Vector2Int size) : x_(position.x), y_(position.y), width_(size.x), height_(size.y) {}

  constexpr int x() const { return x_; }
  constexpr int y() const { return y_; }
  constexpr int width() const { return width_; }
  constexpr int height() const { return height_; }
  // With x 5 and width -3 the edges are 2 and 5, so xMin is 2 and xMax is 5.
  constexpr int xMin() const { return Mathf::Min(x_, x_ + width_); }
  constexpr int yMin() const { return Mathf::Min(y_, y_ + height_); }
  constexpr int xMax() const { return Mathf::Max(x_, x_ + width_); }
  constexpr int yMax() const { return Mathf::Max(y_, y_ + height_); }
  constexpr Vector2Int min() const { return {xMin(), yMin()}; }
  constexpr Vector2Int max() const { return {xMax(), yMax()}; }
  constexpr Vector2Int position() const { return {x_, y_}; }
  constexpr Vector2Int size() const { return {width_, height_}; }
  // Dividing by a float keeps the half cell of an odd size: width 3 from x 0 centres on 1.5.
  constexpr Vector2 center() const { return {x_ + width_ / 2.0f, y_ + height_ / 2.0f}; }

  constexpr void SetX(int value) { x_ = value; }
  constexpr void SetY(int value) { y_ = value; }
  constexpr void SetWidth(int value) { width_ = value; }
  constexpr void SetHeight(int value) { height_ = value; }
  constexpr void SetPosition(Vector2Int value) { x_ = value.x; y_ = value.y; }
  constexpr void SetSize(Vector2Int value) { width_ = value.x; height_ = value.y; }
  // The old max must be read before x_ changes, because xMax() is derived from x_ and width_.
  constexpr void SetXMin(int value) { const int oldMax = xMax(); x_ = value; width_ = oldMax - x_; }
  constexpr void SetYMin(int value) { const int oldMax = yMax(); y_ = value; height_ = oldMax - y_; }
  constexpr void SetXMax(int value) { width_ = value - x_; }
  constexpr void SetYMax(int value) { height_ = value - y_; }
  constexpr void SetMin(Vector2Int value) { SetXMin(value.x); SetYMin(value.y); }
  constexpr void SetMax(Vector2Int value) { SetXMax(value.x); SetYMax(value.y); }
  constexpr void SetMinMax(Vector2Int minPosition, Vector2Int maxPosition) {
    x_ = minPosition.x; y_ = minPosition.y;
    width_ = maxPosition.x - x_; height_ = maxPosition.y - y_;
  }

  constexpr bool Contains(Vector2Int p) const {
    return p.x >= xMin() && p.y >= yMin() && p.x < xMax() && p.y < yMax();
  }
  constexpr bool Overlaps(const RectInt& other) const {
    // Strict comparisons leave out rectangles that only share an edge: spans 0..2 and 2..4 fail on
    // 2 < 2.
    return other.xMin() < xMax() && other.xMax() > xMin() && other.yMin() < yMax() && other.yMax() > yMin();
  }
  // Shrinks this rectangle to its intersection with bounds (empty when apart).
  constexpr void ClampToBounds(const RectInt& bounds) {
    const Vector2Int lo = Vector2Int::Max(min(), bounds.min());
    const Vector2Int hi = Vector2Int::Min(max(), bounds.max());
    // For spans 0..2 and 5..8, lo is 5 and hi is 2. Raising hi to lo gives width 0 at 5; a width
    // of -3 would read as the cells from 2 to 5.
    SetMinMax(lo, Vector2Int::Max(lo, hi));
  }
  // The range holds its own copy of the corners, so changing the rectangle during a loop doesn't
  // alter the walk.
  constexpr PositionRange allPositionsWithin() const { return {min(), max()}; }

 private:
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
};

// Compares stored values, not covered cells: (0, 0, 2, 2) and (2, 2, -2, -2) cover the same cells
// but are unequal.
constexpr bool operator==(const RectInt& a, const RectInt& b) {
  return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

std::ostream& operator<<(std::ostream& os, const RectInt& r);

}  // namespace engine
