#include "game/screens/HomeUI.h"

#include "foundation/scene/ObjectExtensions.h"
#include "game/flow/GameController.h"
#include "game/workshop/WorkshopUpgradeProgress.h"
#include "workpiece/GamePrefs.h"

void HomeUI::Awake() {
  UIBase::Awake();
  if (progressBlocker) progressBlocker->SetActive(false);
  // While the workshop's bar fills towards an upgrade, presses wait for it.
  if (auto* bar = gameObject()->GetComponentInChildren<WorkshopUpgradeProgress>(true)) {
    engine::Ref<engine::GameObject> blocker = progressBlocker;
    engine::Ref<WorkshopUpgradeProgress> watched(bar);
    bar->OnRunChanged.Add(this, [blocker, watched] {
      if (blocker && watched) blocker->SetActive(watched->IsRunning() && GamePrefs::WorkshopUpgradeProgress() >= 1.0f);
    });
  }
}

void HomeUI::OnEnable() {
  if (!quickPressBlocker) return;
  quickPressBlocker->SetActive(true);
  engine::Ref<engine::GameObject> blocker = quickPressBlocker;
  // A press right after the screen appears was meant for the one before.
  TarsinExtra::ObjectExtensions::BRIXWait(this, kQuickPressBlockSeconds, false, [blocker] {
    if (blocker) blocker->SetActive(false);
  });
}

void HomeUI::BeforeGameStart() {
  if (firstOpen) firstOpen->SetActive(isFirstOpen_);
  isFirstOpen_ = false;
}

void HomeUI::OnPlayPressed() {
  if (GameController* game = GameController::Current()) game->StartPlaying();
}
