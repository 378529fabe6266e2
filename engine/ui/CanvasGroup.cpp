/*
 * Answers how the canvas groups on an object and its ancestors combine, with three static queries
 * that share one upward walk and differ only in the visitor they pass.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/ComponentScan.h"

namespace engine {

namespace {

// Visits the live groups from `object` upwards until one ignores its parents;
// the visitor returns false to stop early.
template <class F>
void WalkGroups(const GameObject* object, F&& visit) {
  for (const GameObject* go = object; go; go = go->parent()) {
    bool stop = false;
    bool keepGoing = true;
    ui::detail::ForEachComponent<CanvasGroup>(go, [&](const CanvasGroup* group) {
      if (!keepGoing || !group->enabled()) return;
      keepGoing = visit(*group);
      // Setting stop does not end the scan of this object, so other groups beside this one still
      // count; only the parents are skipped.
      stop = stop || group->ignoreParentGroups;
    });
    if (!keepGoing || stop) return;
  }
}

}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject* object) {
  float alpha = 1;
  WalkGroups(object, [&](const CanvasGroup& g) {
    alpha *= Mathf::Clamp01(g.alpha);
    return true;
  });
  return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
  bool allowed = true;
  // The assigned value is also the visitor's result, so the first group that says no ends the walk
  // and its answer stands.
  WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
  bool allowed = true;
  WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
  return allowed;
}

}  // namespace engine
