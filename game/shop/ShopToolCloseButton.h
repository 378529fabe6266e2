#pragma once
// ButtonCloseShopToolPopup: the tool shop's close button, which cannot be
// pressed while the shown tab runs an unlock. The shown tab sets it up, so
// it follows that tab's unlock status.

#include "framework/uikit/RippleBase.h"

class BaseAbstractContentView;

class ButtonCloseShopToolPopup : public RippleButton {
 public:
  void Setup(BaseAbstractContentView* contentView);
  void UpdateUI();
  BaseAbstractContentView* contentView() const { return contentView_; }

 private:
  BaseAbstractContentView* contentView_ = nullptr;
};
