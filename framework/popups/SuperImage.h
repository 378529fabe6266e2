#pragma once
// SuperImage: an image that can leave a rectangular hole, the dim layer
// behind popups. Without a hole it draws as an ordinary image. With one it
// draws the frame between its own rectangle (outer, O) and the hole's
// rectangle shrunk by the margin (inner, I: x from the left, y from the
// top, z from the right, w from the bottom): eight vertices in the
// graphic's colour, 0..3 the corners of O and 4..7 those of I, each as
// (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin), and eight
// triangles.
//
// The inner rectangle is carried from the hole's space into this image's
// own, so the hole lines up with an off-centre panel too; the mesh follows
// the hole when it moves or changes size.

#include <array>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Image.h"

namespace engine {
class RectTransform;
}

namespace Vantle {

class SuperImage : public engine::Image {
 public:
  engine::Ref<engine::RectTransform> hole;
  engine::Vector4 margin;

  // Stores both and asks for the mesh to be rebuilt.
  void UpdateVertices(engine::RectTransform* newHole, engine::Vector4 newMargin);
  // Only asks for the rebuild.
  void UpdateVertices() { SetVerticesDirty(); }

  // The hole's inner rectangle in this image's local space; empty rect and
  // false without a hole.
  bool InnerRect(engine::Rect& inner) const;

  static constexpr std::array<int, 24> kFrameTriangles = {0, 4, 7, 7, 3, 0, 7, 6, 2, 2, 3, 7,
                                                          5, 1, 2, 2, 6, 5, 0, 1, 5, 5, 4, 0};

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
  bool RefreshMeshKey() override;

 private:
  bool hadHole_ = false;
  engine::Rect builtInner_;
};

}  // namespace Vantle
