#pragma once
// Sprite: a rectangle of a texture with a pivot and a scale in pixels per
// world unit. Sprite renderers draw it as a quad in the world; the user
// interface draws it in screen pixels. The sprite does not own its texture.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Sprite : public Object {
 public:
  // rect in texture pixels (clamped into the texture), pivot normalised over
  // the rect ((0.5, 0.5) is the centre), border in pixels (left, bottom,
  // right, top) for nine-slice drawing. A null texture or a pixelsPerUnit
  // that is not above zero is logged and gives null.
  static std::unique_ptr<Sprite> Create(Texture2D* texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, Vector4 border = {});
  // The whole texture, pivot at the centre.
  static std::unique_ptr<Sprite> Create(Texture2D* texture, float pixelsPerUnit = 100.0f);

  // Null once the texture is destroyed.
  Texture2D* texture() const { return texture_.get(); }
  const Rect& rect() const { return rect_; }
  const Rect& textureRect() const { return rect_; }
  // In pixels from the rect's bottom-left corner.
  Vector2 pivot() const { return {pivot_.x * rect_.width(), pivot_.y * rect_.height()}; }
  Vector2 normalizedPivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const Vector4& border() const { return border_; }
  // The rect in texture coordinates (0..1).
  Rect uvRect() const;
  // The quad in the sprite's local space (world units), pivot at the origin.
  Bounds bounds() const;

 private:
  Sprite(Texture2D* texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit, Vector4 border);

  Ref<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100.0f;
  Vector4 border_;
};

}  // namespace engine
