/*
 * Keeps the play screen in step with the active level. BeforeGameStart subscribes to the level
 * root's events, and AfterGameEnd or destruction drops them. In between, a stage change swaps the
 * visible group and reports to analytics, while tool use and presses of next switch that button on
 * and off. Entering Paint can also start a routine that holds the colour shop back until the piece
 * is still.
 */
#include "game/screens/GameUI.h"

#include "engine/core/Debug.h"
#include "framework/popups/PopupController.h"
#include "game/flow/GameController.h"
#include "game/shop/ShopPopup.h"
#include "services/analytics/Analytics.h"
#include "workpiece/GamePrefs.h"

namespace {

LevelRoot* ActiveRoot() {
  GameController* game = GameController::Current();
  return game ? game->activeRoot.get() : nullptr;
}

}  // namespace

bool GameUI::IsPressingHold() const { return holdButton && holdButton->State(); }

void GameUI::ToggleNext(bool on) {
  if (nextButton) nextButton->interactable = on;
  if (nextButtonToggle) nextButtonToggle->UpdateSprite(on);
}

bool GameUI::IsNextEnabled() const { return nextButton && nextButton->interactable; }

void GameUI::SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// ---- Level hooks ---------------------------------------------------------------

void GameUI::BeforeGameStart() { Listen(ActiveRoot(), true); }

void GameUI::AfterGameEnd() { Listen(listenedRoot_.get(), false); }

void GameUI::Listen(LevelRoot* root, bool on) {
  // A screen listens to one level: the one before stops being heard.
  if (LevelRoot* previous = listenedRoot_.get()) {
    previous->onStageChanged.Remove(this, &GameUI::OnStageChanged);
    previous->onUserControlTool.Remove(this, &GameUI::OnUserControlTool);
  }
  // Cleared before the early return, so switching off, or having no active root, leaves no level
  // remembered and a repeated call finds nothing to remove.
  listenedRoot_.Reset();
  if (!on || !root) return;
  root->onStageChanged.Add(this, &GameUI::OnStageChanged);
  root->onUserControlTool.Add(this, &GameUI::OnUserControlTool);
  listenedRoot_ = root;
}

void GameUI::OnDestroy() { Listen(nullptr, false); }

// ---- Stages and tools ------------------------------------------------------------

void GameUI::OnStageChanged(LevelRoot::Stage stage) {
  const LevelRoot* root = ActiveRoot();
  const int playIndex = root ? root->playIndex : 0;
  // All groups go off first, so the result does not depend on which stage came before.
  SetActive(stage1, false);
  SetActive(stage2, false);
  SetActive(stage3, false);
  switch (stage) {
    case LevelRoot::Stage::Carve:
      SetActive(stage1, true);
      Analytics::StageStart(1, playIndex);
      return;
    case LevelRoot::Stage::Cut:
      SetActive(stage2, true);
      // A press carried over from carving must not cut.
      if (holdButton) holdButton->Switch(false);
      // Entering a stage is what reports the one before it as completed, so the end of stage 3 is
      // not reported here.
      Analytics::StageCompleted(1, playIndex);
      Analytics::StageStart(2, playIndex);
      return;
    case LevelRoot::Stage::Paint:
      SetActive(stage3, true);
      CheckColorShop();
      ToggleNext(false);
      Analytics::StageCompleted(2, playIndex);
      Analytics::StageStart(3, playIndex);
      return;
  }
}

// Runs on every tool use, so both steps must bear repeating; a later touch enables next again
// after a press has disabled it.
void GameUI::OnUserControlTool() {
  if (stage1 && stage1->activeSelf()) stage1->SetActive(false);
  ToggleNext(true);
}

void GameUI::OnNextPressed() {
  LevelRoot* root = ActiveRoot();
  // Next_User can refuse the step; the button then stays as it was and no click is reported.
  if (!root || !root->Next_User()) return;
  ToggleNext(false);
  Analytics::OnButtonClick("next");
}

void GameUI::OnRestartPressed() {
  if (GameController* game = GameController::Current()) game->Replay();
}

void GameUI::TapToPlay() { SetActive(stage1, false); }

// ---- Colour shop -------------------------------------------------------------------

void GameUI::CheckColorShop() {
  LevelRoot* root = ActiveRoot();
  if (!root || !root->shouldShowColorShop()) return;
  // A wait still running from an earlier call is dropped, so two cannot both open the shop.
  StopRoutine(showShopRoutine_);
  // The routine outlives this call, so it holds Refs and tests them each time it resumes; a level
  // or screen destroyed meanwhile ends the wait.
  engine::Ref<LevelRoot> level(root);
  engine::Ref<GameUI> self(this);
  // The shop waits for the piece to come to rest in its painting pose.
  showShopRoutine_ = StartRoutine([level, self]() -> engine::WaitInstruction {
    if (!level || !self) return engine::WaitInstruction::Finish();
    // A level without a wood object has nothing to wait for and goes straight on to the shop.
    if (level->woodObject && level->woodObject->isTransitioning()) return engine::WaitInstruction::NextFrame();
    GamePrefs::SetColorShopAutoShown(true);
    self->OpenColorShop();
    return engine::WaitInstruction::Finish();
  });
}

void GameUI::OpenColorShop() {
  if (Vantle::PopupController* popups = Vantle::PopupController::Instance())
    popups->ShowShopPopup<ShopPopup>();
  else
    engine::Debug::LogError("GameUI: no popup controller to open the colour shop with", this);
}
