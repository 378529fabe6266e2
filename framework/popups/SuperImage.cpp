/*
 * Keeps the dim mesh in step with its hole. RefreshMeshKey compares the hole's current inner
 * rectangle with the last one seen, and OnPopulateMesh computes it afresh through the same
 * InnerRect when the mesh is built.
 */
#include "framework/popups/SuperImage.h"

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace Vantle {

void SuperImage::UpdateVertices(engine::RectTransform* newHole, engine::Vector4 newMargin) {
  hole = newHole;
  margin = newMargin;
  SetVerticesDirty();
}

bool SuperImage::InnerRect(engine::Rect& inner) const {
  engine::RectTransform* h = hole.get();
  engine::RectTransform* own = rectTransform();
  if (!h || !own) {
    inner = engine::Rect();
    return false;
  }
  const engine::Rect r = h->rect();
  const float xMin = r.xMin() + margin.x;
  const float yMin = r.yMin() + margin.w;
  const float xMax = r.xMax() - margin.z;
  const float yMax = r.yMax() - margin.y;
  h->ForceUpdateRectTransforms();
  own->ForceUpdateRectTransforms();
  // Only two opposite corners are carried over, through world space, so the hole must not be
  // turned relative to this image. A hole with y from -500 to 500 and margins of 20, centred 40
  // above this image at equal scale, gives -440 to 520.
  const engine::Vector3 low = own->InverseTransformPoint(h->TransformPoint(engine::Vector3(xMin, yMin, 0)));
  const engine::Vector3 high = own->InverseTransformPoint(h->TransformPoint(engine::Vector3(xMax, yMax, 0)));
  inner = engine::Rect::MinMaxRect(low.x, low.y, high.x, high.y);
  return true;
}

bool SuperImage::RefreshMeshKey() {
  // Called first and unconditionally, so the base image's own key is brought up to date even when
  // the hole has changed too.
  const bool imageChanged = Image::RefreshMeshKey();
  engine::Rect inner;
  const bool hasHole = InnerRect(inner);
  const bool holeChanged = hasHole != hadHole_ || (hasHole && !(inner == builtInner_));
  hadHole_ = hasHole;
  builtInner_ = inner;
  return imageChanged || holeChanged;
}

void SuperImage::OnPopulateMesh(engine::VertexHelper& vh) {
  engine::Rect inner;
  if (!InnerRect(inner)) {
    Image::OnPopulateMesh(vh);
    return;
  }
  const engine::Rect outer = rectTransform()->rect();
  const engine::Color32 c(color);
  const engine::Vector2 uv(0, 0);
  // The order matters: outer must supply vertices 0..3 and inner 4..7, as kFrameTriangles indexes
  // them; its first six entries form the bottom side.
  for (const engine::Rect& r : {outer, inner}) {
    vh.AddVert(engine::Vector3(r.xMin(), r.yMin(), 0), c, uv);
    vh.AddVert(engine::Vector3(r.xMin(), r.yMax(), 0), c, uv);
    vh.AddVert(engine::Vector3(r.xMax(), r.yMax(), 0), c, uv);
    vh.AddVert(engine::Vector3(r.xMax(), r.yMin(), 0), c, uv);
  }
  for (std::size_t i = 0; i < kFrameTriangles.size(); i += 3)
    vh.AddTriangle(kFrameTriangles[i], kFrameTriangles[i + 1], kFrameTriangles[i + 2]);
}

}  // namespace Vantle
