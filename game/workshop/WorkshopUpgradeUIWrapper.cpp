/*
 * Decides whether the bar's area is visible, on enabling and again after upgrades.
 */
#include "game/workshop/WorkshopUpgradeUIWrapper.h"

#include "game/workshop/WorkshopController.h"

void WorkshopUpgradeUIWrapper::Awake() {
  // Starts the bar at the stored progress instead of 0, so progress from earlier sessions is not
  // played as a run.
  if (progress) progress->ResetAll();
}

void WorkshopUpgradeUIWrapper::OnEnable() {
  WorkshopController::OnUpgraded.Remove(this);
  WorkshopController::OnUpgraded.Add(this, &WorkshopUpgradeUIWrapper::UpdateShown);
  UpdateShown();
}

void WorkshopUpgradeUIWrapper::OnDisable() { WorkshopController::OnUpgraded.Remove(this); }

void WorkshopUpgradeUIWrapper::UpdateShown() {
  if (!root) return;
  const WorkshopController* workshop = WorkshopController::Current();
  // A missing controller hides the area as well.
  root->SetActive(WorkshopController::IsWorkshopAvailable() && workshop && workshop->HasNextUpgrade());
}
