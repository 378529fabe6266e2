#pragma once
// WorkshopUpgradeButton: a direct upgrade button for a paid workshop. It
// shows onGroup while an upgrade can be paid for and offGroup otherwise,
// with the cost in cashText; the press (bound on its template) upgrades.
// Upgrades are free and come through the popup today, so no screen holds
// one.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/uikit/AbstractTextSetter.h"

class WorkshopUpgradeButton : public engine::Behaviour {
 public:
  engine::Ref<TarsinExtra::AbstractTextSetter> cashText;
  engine::Ref<engine::GameObject> onGroup;
  engine::Ref<engine::GameObject> offGroup;

  void Refresh();
  // Bound to the button's press.
  void OnPressed();

  void OnEnable() override;
  void OnDisable() override;
};
