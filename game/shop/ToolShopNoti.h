#pragma once
// ToolShopNoti: the tool shop's badge, on the home screen's tool button. It
// shows while some tool is locked and the gold covers one random unlock
// (GameConfig shopUnlockCost, at least), and follows the displayed cash and
// every tool's unlock flag.

#include "engine/core/Ref.h"
#include "game/flow/GlobalController.h"
#include "game/shop/AbstractShopNoti.h"

class ToolShopNoti : public AbstractShopNoti {
 public:
  void RegisterListeners() override;
  void UnregisterListeners() override;
  bool ShouldShowNoti() const override;

 private:
  engine::Ref<GlobalController> listened_;
};
