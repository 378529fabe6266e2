#pragma once
// GameUI: the game screen during play. It answers the active level root's
// stage changes (one hint or control group per stage: stage1 carve, stage2
// the hold button, stage3 the colours and the next button) and its tool use
// (the first touch hides the carve hint; every touch enables next).
//
//   Carve  stage1 on
//   Cut    stage2 on, the hold switch released: a press carried over from
//          carving must not cut
//   Paint  stage3 on, next disabled until a finger reaches the paint tool,
//          and the colour shop opened once the piece has come to rest when
//          the level's setup found one worth offering
//
// The hold button is a Switcher, on while held (the template's
// HoldSwitchPress wires the button's pointer down and up to Switch, and the
// space key likewise while the button is shown). The colour selector lies
// in stage3, so it shows in Paint only.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/uikit/RippleBase.h"
#include "framework/uikit/Switcher.h"
#include "framework/uikit/ToggleSprite.h"
#include "game/colors/ColorSelectorView.h"
#include "game/level/LevelRoot.h"
#include "game/screens/UIBase.h"

class GameUI : public UIBase<GameUI> {
 public:
  engine::Ref<Switcher> holdButton;
  engine::Ref<ColorSelectorView> selectorColor;
  engine::Ref<engine::GameObject> stage1;
  engine::Ref<engine::GameObject> stage2;
  engine::Ref<engine::GameObject> stage3;
  engine::Ref<RippleButton> nextButton;
  engine::Ref<TarsinExtra::ToggleSprite> nextButtonToggle;

  // The hold switch's state; false without one.
  bool IsPressingHold() const;
  ColorSelectorView* ColorSelector() const { return selectorColor.get(); }
  // The next button's interactable flag and its toggle sprite follow on.
  void ToggleNext(bool on);
  bool IsNextEnabled() const;

  void OnNextPressed();
  void OnRestartPressed();
  void TapToPlay();

  void BeforeGameStart() override;
  void AfterGameEnd() override;

  // The running colour-shop wait, if any.
  bool IsColorShopCheckRunning() const { return showShopRoutine_.IsRunning(); }

 protected:
  void OnDestroy() override;

 private:
  void OnStageChanged(LevelRoot::Stage stage);
  void OnUserControlTool();
  void CheckColorShop();
  void OpenColorShop();
  void Listen(LevelRoot* root, bool on);
  static void SetActive(const engine::Ref<engine::GameObject>& go, bool on);

  engine::Ref<LevelRoot> listenedRoot_;
  engine::RoutineHandle showShopRoutine_;
};
