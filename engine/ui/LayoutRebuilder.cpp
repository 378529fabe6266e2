/*
 * Lays out a tree with two recursive walks for each axis. CalculateInputs finishes the children
 * first, because a group's totals are built from what its children report. SetLayout runs an
 * object's own controllers before descending, because a child's controller divides the size its
 * parent has just given it.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ComponentScan.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

using ui::detail::ForEachComponent;

// Visits the live components that are a T; `visit(t, component)`.
template <class T, class F>
void ForEachLive(RectTransform* rect, F&& visit) {
  const auto& components = rect->gameObject()->components();
  // Indexing and reading the size again on each step keep the loop usable when a visit adds a
  // component, which could invalidate iterators.
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->destroying()) continue;
    if (T* t = ComponentCast<T>(c); t && LayoutUtility::IsLive(c)) visit(t, c);
  }
}

template <class F>
void ForEachChild(RectTransform* rect, F&& visit) {
  const int count = rect->childCount();
  for (int i = 0; i < count; ++i) {
    auto* child = ComponentCast<RectTransform>(rect->GetChild(i));
    // An inactive child is skipped together with everything below it.
    if (child && child->gameObject()->activeInHierarchy()) visit(child);
  }
}

void CalculateInputs(RectTransform* rect, int axis) {
  ForEachChild(rect, [axis](RectTransform* child) { CalculateInputs(child, axis); });
  ForEachLive<ILayoutElement>(rect, [axis](ILayoutElement* element, Component*) {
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
  ForEachLive<ILayoutSelfController>(rect, [&](ILayoutSelfController* c, Component*) { run(c); });
  ForEachLive<ILayoutController>(rect, [&](ILayoutController* c, Component* component) {
    // A self controller is an ILayoutController too, so without this test it would run a second
    // time.
    if (!ComponentCast<ILayoutSelfController>(component)) run(c);
  });
  ForEachChild(rect, [axis](RectTransform* child) { SetLayout(child, axis); });
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
  if (!layoutRoot || !layoutRoot->gameObject() || !layoutRoot->gameObject()->activeInHierarchy()) return;
  layoutRoot->ForceUpdateRectTransforms();
  // The horizontal axis has to complete first: layout groups gather their children in the
  // horizontal input call, and the vertical passes reuse that list.
  for (int axis = 0; axis < 2; ++axis) {
    CalculateInputs(layoutRoot, axis);
    SetLayout(layoutRoot, axis);
  }
  layoutRoot->SyncSubtree();
}

}  // namespace engine
