#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentScan.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using ui::detail::ForEachComponent;

template <class T, class F>
void ForEachLive(RectTransform* rect, F&& visit) {
  ForEachComponent<T>(rect->gameObject(), [&](T* t) {
    if (LayoutUtility::IsLive(dynamic_cast<Component*>(t))) visit(t);
  });
}

template <class F>
void ForEachChild(RectTransform* rect, F&& visit) {
  const int count = rect->childCount();
  for (int i = 0; i < count; ++i) {
    auto* child = dynamic_cast<RectTransform*>(rect->GetChild(i));
    if (child && child->gameObject()->activeInHierarchy()) visit(child);
  }
}

void CalculateInputs(RectTransform* rect, int axis) {
  ForEachChild(rect, [axis](RectTransform* child) { CalculateInputs(child, axis); });
  ForEachLive<ILayoutElement>(rect, [axis](ILayoutElement* element) {
    if (axis == 0) {
      element->CalculateLayoutInputHorizontal();
    } else {
      element->CalculateLayoutInputVertical();
    }
  });
}

void SetLayout(RectTransform* rect, int axis) {
  auto run = [axis](ILayoutController* controller) {
    if (axis == 0) {
      controller->SetLayoutHorizontal();
    } else {
      controller->SetLayoutVertical();
    }
  };
  ForEachLive<ILayoutSelfController>(rect, run);
  ForEachLive<ILayoutController>(rect, [&](ILayoutController* c) {
    if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
  });
  ForEachChild(rect, [axis](RectTransform* child) { SetLayout(child, axis); });
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
  if (!layoutRoot || !layoutRoot->gameObject() || !layoutRoot->gameObject()->activeInHierarchy()) return;
  layoutRoot->ForceUpdateRectTransforms();
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInputs(layoutRoot, axis);
    SetLayout(layoutRoot, axis);
  }
  layoutRoot->SyncSubtree();
}

}  // namespace engine
