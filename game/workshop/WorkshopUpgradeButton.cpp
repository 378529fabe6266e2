/*
 * Keeps the button's look in step with whether an upgrade can be paid for. While enabled it
 * listens for upgrades and for changes of the displayed cash, and both lead to Refresh.
 */
#include "game/workshop/WorkshopUpgradeButton.h"

#include "game/flow/GlobalController.h"
#include "game/workshop/WorkshopController.h"

void WorkshopUpgradeButton::OnEnable() {
  // Removing before adding leaves one subscription however often the button is enabled.
  WorkshopController::OnUpgraded.Remove(this);
  WorkshopController::OnUpgraded.Add(this, &WorkshopUpgradeButton::Refresh);
  if (GlobalController* global = GlobalController::Current()) {
    global->onDisplayCashChanged.Remove(this);
    global->onDisplayCashChanged.Add(this, &WorkshopUpgradeButton::Refresh);
  }
  Refresh();
}

void WorkshopUpgradeButton::OnDisable() {
  WorkshopController::OnUpgraded.Remove(this);
  if (GlobalController* global = GlobalController::Current()) global->onDisplayCashChanged.Remove(this);
}

void WorkshopUpgradeButton::Refresh() {
  const WorkshopController* workshop = WorkshopController::Current();
  // Without a controller the button takes its off look, and cashText keeps its last value.
  const bool can = workshop && workshop->CanUpgradeNow();
  if (onGroup) onGroup->SetActive(can);
  if (offGroup) offGroup->SetActive(!can);
  if (cashText && workshop) cashText->OverrideSet(workshop->CurrentUpgradeCost().ToString("0"));
}

void WorkshopUpgradeButton::OnPressed() {
  if (WorkshopController* workshop = WorkshopController::Current()) workshop->Upgrade();
}
