/*
 * Draws one quad over the object's rectangle, and can size that rectangle to the part of the
 * texture uvRect covers.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::SetNativeSize() {
  RectTransform* rect = rectTransform();
  const Texture2D* t = texture.get();
  if (!rect || !t) return;
  // Equal anchors take nothing from the parent, so sizeDelta alone becomes the size.
  rect->SetAnchorMax(rect->anchorMin());
  rect->SetSizeDelta({static_cast<float>(t->width()) * uvRect.width(), static_cast<float>(t->height()) * uvRect.height()});
}

void RawImage::OnPopulateMesh(VertexHelper& vh) { vh.AddQuad(rectTransform()->rect(), uvRect, Color32(color)); }

bool RawImage::RefreshMeshKey() {
  const bool changed = !(uvRect == builtUv_);
  builtUv_ = uvRect;
  return changed;
}

}  // namespace engine
