/*
 * Setup moves the subscription from the previous tab to the new one, then refreshes at once; with
 * no tab bound the button is interactable.
 */
#include "game/shop/ShopToolCloseButton.h"

#include "game/shop/ShopToolContentView.h"

void ButtonCloseShopToolPopup::Setup(BaseAbstractContentView* contentView) {
  if (contentView_) contentView_->ButtonUnlockStatusChanged.Remove(this);
  contentView_ = contentView;
  if (contentView_) contentView_->ButtonUnlockStatusChanged.Add(this, &ButtonCloseShopToolPopup::UpdateUI);
  UpdateUI();
}

void ButtonCloseShopToolPopup::UpdateUI() { interactable = !(contentView_ && contentView_->Unlocking()); }

