/*
 * Walks one canvas's tree depth first and hands the enabled graphics to the visitor with the fade,
 * clip and raycast state gathered on the way down. The start state comes from the groups above the
 * canvas; each object then folds in its own groups, visits its graphics, adds its mask and passes
 * the result on to its children. The state travels by value, so what one branch adds never reaches
 * its siblings.
 */
#include "engine/ui/CanvasWalk.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentScan.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace engine::ui::detail {

namespace {


struct WalkState {
  float alpha = 1;
  bool clipped = false;
  Rect clip;
  bool blocksRaycasts = true;
};

Rect Intersect(const Rect& a, const Rect& b) {
  const float xMin = Mathf::Max(a.xMin(), b.xMin());
  const float yMin = Mathf::Max(a.yMin(), b.yMin());
  // Taking the maximum with xMin keeps disjoint rectangles from turning inside out: 0..10 against
  // 20..30 gives xMin 20 and xMax 20, an empty width.
  const float xMax = Mathf::Max(xMin, Mathf::Min(a.xMax(), b.xMax()));
  const float yMax = Mathf::Max(yMin, Mathf::Min(a.yMax(), b.yMax()));
  return Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

// The state above the walk's start: groups on the ancestors still count.
WalkState StateAbove(const GameObject* start) {
  // clipped stays false here: masks above the canvas do not clip it, only groups carry over.
  WalkState state;
  if (const GameObject* parent = start->parent()) {
    state.alpha = CanvasGroup::EffectiveAlpha(parent);
    state.blocksRaycasts = CanvasGroup::AllowsRaycasts(parent);
  }
  return state;
}

void ApplyGroups(const GameObject* go, WalkState& state) {
  ForEachComponent<CanvasGroup>(go, [&](const CanvasGroup* group) {
    if (!group->enabled()) return;
    const float alpha = Mathf::Clamp01(group->alpha);
    if (group->ignoreParentGroups) {
      state.alpha = alpha;
      state.blocksRaycasts = group->blocksRaycasts;
    } else {
      state.alpha *= alpha;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
  });
}

void Walk(GameObject* go, const Canvas* start, WalkState state, const std::function<void(const GraphicVisit&)>& visit) {
  if (!go->activeSelf()) return;
  if (go != start->gameObject()) {
    bool ownCanvas = false;
    ForEachComponent<Canvas>(go, [&](const Canvas* c) { ownCanvas = ownCanvas || (c->enabled() && c->overrideSorting); });
    if (ownCanvas) return;
  }
  ApplyGroups(go, state);

  bool hideOwnGraphic = false;
  const MaskBase* mask = nullptr;
  ForEachComponent<MaskBase>(go, [&](const MaskBase* m) {
    if (!m->enabled()) return;
    mask = m;
    if (const auto* graphicMask = ComponentCast<Mask>(m); graphicMask && !graphicMask->showMaskGraphic)
      hideOwnGraphic = true;
  });

  ForEachComponent<Graphic>(go, [&](Graphic* graphic) {
    // A mask's hidden graphic is still visited, with drawn false, so a hit test can find it.
    if (graphic->enabled()) visit({graphic, state.alpha, state.clipped, state.clip, state.blocksRaycasts, !hideOwnGraphic});
  });

  // The clip is narrowed only after the object's own graphics were visited, so a mask limits its
  // children and not itself. With several enabled masks on one object the last one counts.
  if (mask) {
    const Rect maskRect = mask->ScreenRect();
    state.clip = state.clipped ? Intersect(state.clip, maskRect) : maskRect;
    state.clipped = true;
  }
  for (const auto& child : go->children()) Walk(child.get(), start, state, visit);
}

}  // namespace

void WalkCanvas(Canvas* canvas, const std::function<void(const GraphicVisit&)>& visit) {
  if (!canvas || !canvas->gameObject()) return;
  GameObject* go = canvas->gameObject();
  Walk(go, canvas, StateAbove(go), visit);
}

}  // namespace engine::ui::detail
