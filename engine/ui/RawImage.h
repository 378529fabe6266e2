#pragma once
// RawImage: draws a texture over its rectangle, sampling uvRect of it
// (normalised; (0, 0, 1, 1) is the whole texture, larger rectangles repeat
// or clamp by the texture's wrap mode).

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  Ref<Texture2D> texture;
  Rect uvRect{0, 0, 1, 1};

  const Texture2D* mainTexture() const override { return texture.get(); }
  void SetNativeSize();

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;
  bool RefreshMeshKey() override;

 private:
  Rect builtUv_{0, 0, 1, 1};
};

}  // namespace engine
