/*
 * Maps points between a rectangle's own space and 0..1 coordinates, one axis at a time, and prints
 * its position and size.
 */
#include "engine/math/Rect.h"

#include <ostream>

#include "engine/math/detail/Format.h"

namespace engine {

Vector2 Rect::NormalizedToPoint(const Rect& rect, Vector2 normalized) {
  // With xMin 10 and width 20, a normalized x of 0.25 gives 15.
  return {Mathf::Lerp(rect.xMin(), rect.xMax(), normalized.x), Mathf::Lerp(rect.yMin(), rect.yMax(), normalized.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rect, Vector2 point) {
  return {Mathf::InverseLerp(rect.xMin(), rect.xMax(), point.x),
          Mathf::InverseLerp(rect.yMin(), rect.yMax(), point.y)};
}

std::ostream& operator<<(std::ostream& os, const Rect& r) {
  detail::WriteComponents(os, {r.x(), r.y(), r.width(), r.height()});
  return os;
}

}  // namespace engine
