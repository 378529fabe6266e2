/*
 * Builds sprites from a texture and a pixel rectangle, and derives their texture coordinates and
 * world-space quad on demand. Both Create overloads end in the same checks, which the constructor
 * relies on.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Debug.h"

namespace engine {

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit,
                                       Vector4 border) {
  if (!texture) {
    Debug::LogError("Sprite::Create: no texture");
    return nullptr;
  }
  // Written as a negated comparison so that NaN is refused too.
  if (!(pixelsPerUnit > 0.0f)) {
    Debug::LogError("Sprite::Create: pixelsPerUnit must be above zero for '" + texture->name() + "'");
    return nullptr;
  }
  const float w = static_cast<float>(texture->width());
  const float h = static_cast<float>(texture->height());
  const float xMin = Mathf::Clamp(rect.xMin(), 0.0f, w);
  const float yMin = Mathf::Clamp(rect.yMin(), 0.0f, h);
  // The far edge is clamped from the near one up, so the size can't go negative. On a 64-pixel
  // width, 50..80 becomes 50..64 and 70..80 becomes the empty 64..64.
  const float xMax = Mathf::Clamp(rect.xMax(), xMin, w);
  const float yMax = Mathf::Clamp(rect.yMax(), yMin, h);
  return std::unique_ptr<Sprite>(
      new Sprite(texture, Rect::MinMaxRect(xMin, yMin, xMax, yMax), pivot, pixelsPerUnit, border));
}

std::unique_ptr<Sprite> Sprite::Create(Texture2D* texture, float pixelsPerUnit) {
  if (!texture) return Create(nullptr, Rect(), {0.5f, 0.5f}, pixelsPerUnit);
  return Create(texture, Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                {0.5f, 0.5f}, pixelsPerUnit);
}

// Reads the texture's name, so the texture must not be null.
Sprite::Sprite(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : Object(texture->name()), texture_(texture), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit),
      border_(border) {}

Rect Sprite::uvRect() const {
  const Texture2D* t = texture_.get();
  // With the texture gone there is no size to divide by.
  if (!t) return Rect(0, 0, 1, 1);
  const float w = static_cast<float>(t->width());
  const float h = static_cast<float>(t->height());
  return Rect(rect_.x() / w, rect_.y() / h, rect_.width() / w, rect_.height() / h);
}

Bounds Sprite::bounds() const {
  const Vector2 size = rect_.size() / pixelsPerUnit_;
  // Offset from the pivot to the middle of the quad. A 200 x 100 rect at 100 pixels per unit with
  // pivot (0, 0) has size (2, 1) and centre (1, 0.5).
  const Vector2 centre = (Vector2(0.5f, 0.5f) - pivot_) * size;
  return Bounds(Vector3(centre.x, centre.y, 0), Vector3(size.x, size.y, 0));
}

}  // namespace engine
