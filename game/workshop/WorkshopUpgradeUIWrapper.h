#pragma once
// WorkshopUpgradeUIWrapper: the area of the workshop's bar on the home
// screen. The area shows only while the workshop exists and a decoration is
// still to come; past the last one the stored progress keeps growing but
// the bar is gone for good.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/workshop/WorkshopUpgradeProgress.h"

class WorkshopUpgradeUIWrapper : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> root;
  engine::Ref<WorkshopUpgradeProgress> progress;

  void UpdateShown();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};
