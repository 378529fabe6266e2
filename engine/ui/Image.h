#pragma once
// Image: draws a sprite (or a whole texture, or plain white) over its
// rectangle in one of three ways:
//   Simple  one quad; with preserveAspect the sprite's aspect is kept,
//           the quad shrunk around the pivot to fit the rectangle.
//   Sliced  nine-slice: the sprite's border (pixels, scaled by the sprite's
//           pixels per unit against 100) keeps its size at the corners and
//           edges, the centre stretches; borders larger than the rectangle
//           shrink in proportion. fillCenter false leaves the centre out.
//   Filled  the part fillAmount (0..1) of the sprite, cut horizontally
//           (origin Left or Right), vertically (Bottom or Top), or as a
//           sweep around the centre (Radial360, starting at the origin edge
//           Bottom, Right, Top or Left, clockwise or not).
// As a layout element it reports the sprite's size as preferred size.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin360 { Bottom, Right, Top, Left };

  Ref<Sprite> sprite;
  Ref<Texture2D> texture;  // drawn whole when there is no sprite
  Type type = Type::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  bool fillClockwise = true;
  int fillOrigin = 0;  // an OriginHorizontal, OriginVertical or Origin360 by the method

  const Texture2D* mainTexture() const override;
  // Sizes the rectangle to the sprite's size.
  void SetNativeSize();

  float preferredWidth() const override;
  float preferredHeight() const override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool RefreshMeshKey() override;

 private:
  struct MeshKey {
    const Sprite* sprite = nullptr;
    const Texture2D* texture = nullptr;
    Rect spriteRect;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1;
    bool fillClockwise = true;
    int fillOrigin = 0;
    bool operator==(const MeshKey&) const = default;
  };

  Rect UvRect() const;
  Vector2 NativeSize() const;
  Rect DrawingRect() const;
  void AddSimple(VertexHelper& vh, const Rect& rect) const;
  void AddSliced(VertexHelper& vh, const Rect& rect) const;
  void AddFilled(VertexHelper& vh, const Rect& rect) const;
  void AddRadial360(VertexHelper& vh, const Rect& rect, float amount) const;

  MeshKey key_;
};

}  // namespace engine
