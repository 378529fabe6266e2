/*
 * Finds the root of each canvas, fits root canvases to the screen, and decides which canvases draw
 * and in what order. Root status is worked out by walking up the hierarchy at each call and is not
 * stored, so enabling or reparenting a canvas shows at the next query. ForceUpdateCanvases and
 * DrawOrder both start from the cached list of active canvases and filter it by that status.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SceneQuery.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentScan.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The engine's active canvases, walked again only after a change of the
// hierarchy: the per-frame layout and drawing would otherwise walk every
// loaded object twice a frame to find a handful of canvases.
struct CanvasList {
  std::vector<Canvas*> canvases;
  std::uint64_t version = 0;
};

// A copy: a canvas's layout may change the hierarchy and refill the list.
std::vector<Canvas*> ActiveCanvases(Engine& engine) {
  CanvasList* list = engine.FindService<CanvasList>();
  if (!list) list = &engine.AddService(std::make_shared<CanvasList>());
  CollectActiveComponents(list->canvases, list->version);
  return list->canvases;
}

}  // namespace

RectTransform* Canvas::rectTransform() const { return ComponentCast<RectTransform>(transform()); }

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() const {
  // The walk goes on to the top and each live canvas found replaces the last, so the outermost
  // wins. With live canvases A over B over C, C finds B, then A; with none above, the canvas is
  // its own root.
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

// Zero, negative and NaN scales become 1, because UpdateRootTransform divides the screen size by
// this value.
void Canvas::SetScaleFactor(float scale) { scaleFactor_ = scale > 0 ? scale : 1.0f; }

int Canvas::renderOrder() const {
  if (overrideSorting || isRootCanvas()) return sortingOrder;
  return rootCanvas()->sortingOrder;
}

void Canvas::UpdateRootTransform() {
  RectTransform* rect = rectTransform();
  if (!rect || !Engine::TryGet()) return;
  if (!isRootCanvas()) {
    // A canvas that has come under another one must give up the rectangle it was driven to as a
    // root.
    rect->ReleaseCanvasDrive();
    return;
  }
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  const CanvasScaler* scaler = GetComponent<CanvasScaler>();
  // The scaler has to run before the next line, which uses the factor for both size and scale. On
  // a 1920 by 1080 screen a factor of 2 gives a size of 960 by 540 units, centred at pixel (960,
  // 540).
  if (scaler && LayoutUtility::IsLive(scaler)) scaleFactor_ = scaler->ComputeScaleFactor(screen);
  rect->DriveAsCanvasRoot(screen / scaleFactor_, Vector3(screen.x / 2, screen.y / 2, 0), scaleFactor_);
}

void Canvas::UpdateLayout() {
  if (!isRootCanvas()) return;
  // The root rectangle comes first so that the layout below it is computed from the current screen
  // size.
  UpdateRootTransform();
  LayoutRebuilder::ForceRebuildLayoutImmediate(rectTransform());
}

void Canvas::OnEnable() { UpdateRootTransform(); }

std::vector<Canvas*> Canvas::DrawOrder() {
  std::vector<Canvas*> order;
  Engine* engine = Engine::TryGet();
  if (!engine) return order;
  for (Canvas* c : ActiveCanvases(*engine)) {
    if (!c->enabled() || !c->rectTransform()) continue;
    if (c->isRootCanvas() || c->overrideSorting) order.push_back(c);
  }
  // The stable sort keeps canvases of equal order as they stood in the list. Roots with orders 0
  // and 3 and an overriding nested canvas with 5 draw as 0, 3, 5.
  std::stable_sort(order.begin(), order.end(),
                   [](const Canvas* a, const Canvas* b) { return a->renderOrder() < b->renderOrder(); });
  return order;
}

void Canvas::ForceUpdateCanvases() {
  Engine* engine = Engine::TryGet();
  if (!engine) return;
  for (Canvas* c : ActiveCanvases(*engine))
    if (c->enabled() && c->isRootCanvas()) c->UpdateLayout();
}

}  // namespace engine
