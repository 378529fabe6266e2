#pragma once
// HomeUI: the home screen in front of the next level (and the workshop).
// Its play button starts the level. A blocker covers it for a moment after
// every switch-on, so a press meant for the screen before is swallowed;
// firstOpen is shown only before the first level of a run.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/screens/UIBase.h"

class ToolShopNoti;

class HomeUI : public UIBase<HomeUI> {
 public:
  static constexpr float kQuickPressBlockSeconds = 0.45f;

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> firstOpen;
  engine::Ref<engine::GameObject> tapToPlay;
  engine::Ref<engine::GameObject> progressBlocker;
  engine::Ref<engine::GameObject> quickPressBlocker;
  // The tool shop's badge on the tool button.
  engine::Ref<ToolShopNoti> toolShopNoti;

  bool isFirstOpen() const { return isFirstOpen_; }

  void OnPlayPressed();

  void BeforeGameStart() override;
  void OnEnable() override;

 protected:
  void Awake() override;

 private:
  bool isFirstOpen_ = true;
};
