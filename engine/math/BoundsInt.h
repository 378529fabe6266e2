/*
 * Stores a box as one corner plus a signed size and derives the ordered corners whenever they are
 * asked for. Containment, clamping and cell iteration work from those derived corners, so they
 * accept negative sizes without normalising the box first. The setters write position and size
 * directly, and the order of their reads and writes matters.
 */
#pragma once
// Axis-aligned integer box as min corner (position) and size. Min and max
// are the smaller and larger corner even for a negative size; setting a min
// keeps the max. Contains is half-open.

#include <iosfwd>
#include <iterator>

#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"

namespace engine {

struct BoundsInt {
  // Every cell of a box, x fastest, then y, then z, without allocating.
  class PositionRange {
   public:
    // Holds its own copy of the corners, so it stays usable after the range or the box is gone.
    class Iterator {
     public:
      using value_type = Vector3Int;
      using difference_type = std::ptrdiff_t;
      constexpr Iterator() = default;
      constexpr Iterator(Vector3Int current, Vector3Int min, Vector3Int max) : current_(current), min_(min), max_(max) {}
      constexpr Vector3Int operator*() const { return current_; }
      // Works like an odometer: x wraps into y, and y into z. z never wraps, so stepping past the
      // last cell leaves (min x, min y, max z), the value end() is built from. For corners (0, 0,
      // 0) and (2, 2, 1), the step after (1, 1, 0) gives (0, 0, 1).
      constexpr Iterator& operator++() {
        if (++current_.x < max_.x) return *this;
        current_.x = min_.x;
        if (++current_.y < max_.y) return *this;
        current_.y = min_.y;
        ++current_.z;
        return *this;
      }
      constexpr Iterator operator++(int) { Iterator old = *this; ++*this; return old; }
      // Compares the cell alone, so it is meaningful only between iterators of the same range.
      constexpr bool operator==(const Iterator& other) const { return current_ == other.current_; }

     private:
      Vector3Int current_;
      Vector3Int min_;
      Vector3Int max_;
    };
    constexpr PositionRange(Vector3Int min, Vector3Int max) : min_(min), max_(max) {}
    // A box that is flat in x or y may still have depth in z, and starting at min would then visit
    // cells outside it. Making begin equal to end avoids that.
    constexpr Iterator begin() const { return empty() ? end() : Iterator(min_, min_, max_); }
    constexpr Iterator end() const { return Iterator({min_.x, min_.y, empty() ? min_.z : max_.z}, min_, max_); }
    constexpr bool empty() const { return min_.x >= max_.x || min_.y >= max_.y || min_.z >= max_.z; }

   private:
    Vector3Int min_;
    Vector3Int max_;
  };

  Vector3Int position;
  Vector3Int size;

  constexpr BoundsInt() = default;
  constexpr BoundsInt(Vector3Int minPosition, Vector3Int boxSize) : position(minPosition), size(boxSize) {}
  constexpr BoundsInt(int x, int y, int z, int sizeX, int sizeY, int sizeZ) : position(x, y, z), size(sizeX, sizeY, sizeZ) {}

  constexpr int x() const { return position.x; }
  constexpr int y() const { return position.y; }
  constexpr int z() const { return position.z; }
  // With position 5 and size -3 the range is 2 to 5.
  constexpr int xMin() const { return Mathf::Min(position.x, position.x + size.x); }
  constexpr int yMin() const { return Mathf::Min(position.y, position.y + size.y); }
  constexpr int zMin() const { return Mathf::Min(position.z, position.z + size.z); }
  constexpr int xMax() const { return Mathf::Max(position.x, position.x + size.x); }
  constexpr int yMax() const { return Mathf::Max(position.y, position.y + size.y); }
  constexpr int zMax() const { return Mathf::Max(position.z, position.z + size.z); }
  constexpr Vector3Int min() const { return {xMin(), yMin(), zMin()}; }
  constexpr Vector3Int max() const { return {xMax(), yMax(), zMax()}; }
  // Divides as floats, so a size of 3 from 0 centres on 1.5.
  constexpr Vector3 center() const { return Vector3(position) + Vector3(size) / 2.0f; }

  // The old maximum is read first because it depends on both fields written next. From position 2
  // and size 3, SetXMin(4) leaves size 1 and the maximum at 5.
  constexpr void SetXMin(int value) { const int oldMax = xMax(); position.x = value; size.x = oldMax - value; }
  constexpr void SetYMin(int value) { const int oldMax = yMax(); position.y = value; size.y = oldMax - value; }
  constexpr void SetZMin(int value) { const int oldMax = zMax(); position.z = value; size.z = oldMax - value; }
  constexpr void SetXMax(int value) { size.x = value - position.x; }
  constexpr void SetYMax(int value) { size.y = value - position.y; }
  constexpr void SetZMax(int value) { size.z = value - position.z; }
  constexpr void SetMin(Vector3Int value) { SetXMin(value.x); SetYMin(value.y); SetZMin(value.z); }
  constexpr void SetMax(Vector3Int value) { SetXMax(value.x); SetYMax(value.y); SetZMax(value.z); }
  constexpr void SetMinMax(Vector3Int minPosition, Vector3Int maxPosition) {
    position = minPosition;
    size = maxPosition - minPosition;
  }

  // The maximum is excluded, matching the cells that allPositionsWithin visits, so a box with zero
  // size on some axis contains nothing.
  constexpr bool Contains(Vector3Int p) const {
    return p.x >= xMin() && p.y >= yMin() && p.z >= zMin() && p.x < xMax() && p.y < yMax() && p.z < zMax();
  }
  // Shrinks this box to its intersection with bounds (empty when apart).
  constexpr void ClampToBounds(const BoundsInt& bounds) {
    const Vector3Int lo = Vector3Int::Max(min(), bounds.min());
    const Vector3Int hi = Vector3Int::Min(max(), bounds.max());
    // When the boxes are apart hi falls below lo, say 3 against 5. Raising it to lo gives size 0,
    // whereas a size of -2 would read as a real box from 3 to 5.
    SetMinMax(lo, Vector3Int::Max(lo, hi));
  }
  // The range copies the corners, so changing the box during a loop does not affect the cells
  // visited.
  constexpr PositionRange allPositionsWithin() const { return {min(), max()}; }
};

// Compares the stored fields, so position 0 with size 5 differs from position 5 with size -5
// although their corners agree.
constexpr bool operator==(const BoundsInt& a, const BoundsInt& b) { return a.position == b.position && a.size == b.size; }

std::ostream& operator<<(std::ostream& os, const BoundsInt& b);

}  // namespace engine
