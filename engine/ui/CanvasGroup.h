#pragma once
// CanvasGroup: fades, disables and hides a whole subtree from pointer
// events. Alphas multiply down nested groups; interactable and
// blocksRaycasts hold only when every group above says so. A group with
// ignoreParentGroups stops the walk: the groups above it no longer count.
// Only enabled groups on active objects take part.

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the alphas of the groups on `object` and above.
  static float EffectiveAlpha(const GameObject* object);
  static bool AllowsInteraction(const GameObject* object);
  static bool AllowsRaycasts(const GameObject* object);
};

}  // namespace engine
