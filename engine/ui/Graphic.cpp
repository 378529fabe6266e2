/*
 * Supplies a graphic's mesh on demand, rebuilding it only when the inputs remembered from the last
 * build differ, and finds the canvas it belongs to by walking up the parents.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentScan.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

Canvas* Graphic::canvas() const {
  for (const GameObject* go = gameObject(); go; go = go->parent()) {
    Canvas* found = nullptr;
    ui::detail::ForEachComponent<Canvas>(go, [&found](Canvas* c) {
      // Keeps the first live canvas when an object has several; an object with none live sends the
      // walk on to its parent.
      if (!found && LayoutUtility::IsLive(c)) found = c;
    });
    if (found) return found;
  }
  return nullptr;
}

const VertexHelper& Graphic::GetMesh() {
  const RectTransform* rect = rectTransform();
  const Rect r = rect ? rect->rect() : Rect();
  // RefreshMeshKey runs every time: it also records the new inputs.
  const bool keyChanged = RefreshMeshKey();
  if (!built_ || verticesDirty_ || keyChanged || !(r == builtRect_) || !(color == builtColor_)) {
    mesh_.Clear();
    // Without a RectTransform the mesh is left empty, so overrides called from here can use
    // rectTransform() without a null check.
    if (rect) OnPopulateMesh(mesh_);
    builtRect_ = r;
    builtColor_ = color;
    built_ = true;
    verticesDirty_ = false;
  }
  return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  vh.AddQuad(rectTransform()->rect(), Rect(0, 0, 1, 1), Color32(color));
}

}  // namespace engine
