#pragma once
// AbstractShopNoti: a shop badge, a small marker (contentRoot) shown while
// the shop has something the player can afford. Switched on, a badge
// listens to what can change its answer (listeners removed first, so once)
// and updates at once; switched off, it stops listening.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class AbstractShopNoti : public engine::Behaviour {
 public:
  // Shown exactly while ShouldShowNoti().
  engine::GameObject* contentRoot = nullptr;

  virtual void RegisterListeners() = 0;
  virtual void UnregisterListeners() = 0;
  virtual bool ShouldShowNoti() const = 0;

  void UpdateNoti();
  // Whether the marker is shown now.
  bool Showing() const;

  void OnEnable() override;
  void OnDisable() override;
};
