#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentScan.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (const GameObject* go = gameObject()->parent(); go; go = go->parent())
    ui::detail::ForEachComponent<Canvas>(go, [&root](Canvas* c) {
      if (LayoutUtility::IsLive(c)) root = c;
    });
  return root;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  return root == this ? scaleFactor_ : root->scaleFactor();
}

void Canvas::SetScaleFactor(float scale) { scaleFactor_ = scale > 0 ? scale : 1.0f; }

int Canvas::renderOrder() const {
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  return rootCanvas()->sortingOrder;
}

void Canvas::UpdateRootTransform() {
  RectTransform* rect = rectTransform();
  if (!rect || !Engine::TryGet()) return;
  if (!isRootCanvas()) {
    rect->ReleaseCanvasDrive();
    return;
  }
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  if (scaler && LayoutUtility::IsLive(scaler)) scaleFactor_ = scaler->ComputeScaleFactor(screen);
  rect->DriveAsCanvasRoot(screen / scaleFactor_, Vector3(screen.x / 2, screen.y / 2, 0), scaleFactor_);
}

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) return;
  UpdateRootTransform();
  LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
}

void Canvas::OnEnable() { UpdateRootTransform(); }

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> order;
  if (!Engine::TryGet()) return order;
  for (Canvas* c : FindObjectsOfType<Canvas>()) {
    if (!c->enabled() || !c->rectTransform()) continue;
    if (c->isRootCanvas() || c->overrideSorting) order.push_back(c);
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const Canvas* a, const Canvas* b) { return a->renderOrder() < b->renderOrder(); });
  return order;
}

void Canvas::ForceUpdateCanvases() {
  if (!Engine::TryGet()) return;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->enabled() && c->isRootCanvas()) c->UpdateLayout();
}

}  // namespace engine
