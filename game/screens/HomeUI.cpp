#include "game/screens/HomeUI.h"

#include "foundation/scene/ObjectExtensions.h"
#include "game/flow/GameController.h"

void HomeUI::Awake() {
  UIBase::Awake();
  if (progressBlocker) progressBlocker->SetActive(false);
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
