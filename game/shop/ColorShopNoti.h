#pragma once
// ColorShopNoti: the colour shop's badge, on the colour selector's shop
// button. It shows while some set that is not owned costs strictly less
// than the gold, and follows the displayed cash of the global controller
// (it stops listening only when that controller still exists).

#include "engine/core/Ref.h"
#include "game/flow/GlobalController.h"
#include "game/shop/AbstractShopNoti.h"

class ColorShopNoti : public AbstractShopNoti {
 public:
  void RegisterListeners() override;
  void UnregisterListeners() override;
  bool ShouldShowNoti() const override;

 private:
  engine::Ref<GlobalController> listened_;
};
