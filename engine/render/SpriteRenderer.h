#pragma once
// SpriteRenderer: draws a sprite as a quad in the object's x-y plane, sized
// by the sprite's pixels per unit, tinted by color (alpha included) and
// optionally mirrored. Without a material it draws with its own
// "Sprites/Default" material (alpha blended).

#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  Sprite* sprite() const { return sprite_.get(); }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  Bounds localBounds() const override;
  const Mesh* PrepareMesh(const Camera& camera) override;
  const MaterialPropertyBlock* intrinsicProperties() const override { return &intrinsic_; }

 protected:
  const Material* defaultMaterial() const override;

 private:
  Ref<Sprite> sprite_;
  Color color_ = Color::white;
  bool flipX_ = false;
  bool flipY_ = false;
  Mesh quad_;
  MaterialPropertyBlock intrinsic_;
  mutable std::unique_ptr<Material> default_;
  // What the quad was last built from, so an unchanged sprite is not re-uploaded.
  struct Built {
    const Sprite* sprite = nullptr;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit = 0;
    Color color;
    bool flipX = false;
    bool flipY = false;
    bool operator==(const Built&) const = default;
  };
  Built built_;
};

}  // namespace engine
