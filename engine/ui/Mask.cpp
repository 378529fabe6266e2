/*
 * Computes a mask's clipping box from the smallest and largest x and y of its rectangle's corners.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

Rect MaskBase::ScreenRect() const {
  const auto* rect = ComponentCast<RectTransform>(transform());
  if (!rect) return {};
  const auto corners = rect->GetWorldCorners();
  // Starts from a real corner, since starting at zero would stretch the box to the origin.
  Vector2 min(corners[0].x, corners[0].y);
  Vector2 max = min;
  for (const Vector3& c : corners) {
    min = Vector2::Min(min, Vector2(c.x, c.y));
    max = Vector2::Max(max, Vector2(c.x, c.y));
  }
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

}  // namespace engine
