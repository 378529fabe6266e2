#pragma once
// Axis-aligned float rectangle: (x, y) is the min corner, then width and
// height. Setting a min edge keeps the max edge (the size changes) and the
// other way round; Contains is half-open (min <= p < max).

#include <iosfwd>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rect {
 public:
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : xMin_(x), yMin_(y), width_(width), height_(height) {}
  constexpr Rect(Vector2 position, Vector2 size) : xMin_(position.x), yMin_(position.y), width_(size.x), height_(size.y) {}

  static const Rect zero;
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  constexpr float x() const { return xMin_; }
  constexpr float y() const { return yMin_; }
  constexpr float width() const { return width_; }
  constexpr float height() const { return height_; }
  constexpr float xMin() const { return xMin_; }
  constexpr float yMin() const { return yMin_; }
  constexpr float xMax() const { return xMin_ + width_; }
  constexpr float yMax() const { return yMin_ + height_; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }
  constexpr Vector2 position() const { return {xMin_, yMin_}; }
  constexpr Vector2 size() const { return {width_, height_}; }
  constexpr Vector2 center() const { return {xMin_ + width_ / 2.0f, yMin_ + height_ / 2.0f}; }

  // These move the rectangle and keep its size.
  constexpr void SetX(float value) { xMin_ = value; }
  constexpr void SetY(float value) { yMin_ = value; }
  constexpr void SetPosition(Vector2 value) { xMin_ = value.x; yMin_ = value.y; }
  constexpr void SetCenter(Vector2 value) { xMin_ = value.x - width_ / 2.0f; yMin_ = value.y - height_ / 2.0f; }
  constexpr void SetWidth(float value) { width_ = value; }
  constexpr void SetHeight(float value) { height_ = value; }
  constexpr void SetSize(Vector2 value) { width_ = value.x; height_ = value.y; }
  constexpr void Set(float x, float y, float width, float height) {
    xMin_ = x; yMin_ = y; width_ = width; height_ = height;
  }
  // These move one edge and keep the opposite one.
  constexpr void SetXMin(float value) { const float oldMax = xMax(); xMin_ = value; width_ = oldMax - xMin_; }
  constexpr void SetYMin(float value) { const float oldMax = yMax(); yMin_ = value; height_ = oldMax - yMin_; }
  constexpr void SetXMax(float value) { width_ = value - xMin_; }
  constexpr void SetYMax(float value) { height_ = value - yMin_; }
  constexpr void SetMin(Vector2 value) { SetXMin(value.x); SetYMin(value.y); }
  constexpr void SetMax(Vector2 value) { SetXMax(value.x); SetYMax(value.y); }

  constexpr bool Contains(Vector2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  constexpr bool Contains(Vector3 p) const { return Contains(Vector2(p)); }
  // With allowInverse a negative width or height counts as the mirrored
  // rectangle, still half-open towards the max edge of the stored values.
  constexpr bool Contains(Vector3 p, bool allowInverse) const {
    if (!allowInverse) return Contains(p);
    const bool inX = (width_ < 0 && p.x <= xMin() && p.x > xMax()) || (width_ >= 0 && p.x >= xMin() && p.x < xMax());
    const bool inY = (height_ < 0 && p.y <= yMin() && p.y > yMax()) || (height_ >= 0 && p.y >= yMin() && p.y < yMax());
    return inX && inY;
  }
  // Open overlap: rectangles that only touch do not overlap.
  constexpr bool Overlaps(const Rect& other, bool allowInverse = false) const {
    if (!allowInverse) return OverlapsOrdered(*this, other);
    return OverlapsOrdered(OrderMinMax(*this), OrderMinMax(other));
  }

  // Point at normalized coordinates (0..1, clamped) inside the rectangle.
  static Vector2 NormalizedToPoint(const Rect& rect, Vector2 normalized);
  // Normalized coordinates (clamped to 0..1) of a point.
  static Vector2 PointToNormalized(const Rect& rect, Vector2 point);

 private:
  static constexpr Rect OrderMinMax(Rect r) {
    if (r.xMin() > r.xMax()) { const float t = r.xMin(); r.SetXMin(r.xMax()); r.SetXMax(t); }
    if (r.yMin() > r.yMax()) { const float t = r.yMin(); r.SetYMin(r.yMax()); r.SetYMax(t); }
    return r;
  }
  static constexpr bool OverlapsOrdered(const Rect& a, const Rect& b) {
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
  }

  float xMin_ = 0;
  float yMin_ = 0;
  float width_ = 0;
  float height_ = 0;
};

constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

std::ostream& operator<<(std::ostream& os, const Rect& r);

inline constexpr Rect Rect::zero{};

}  // namespace engine
