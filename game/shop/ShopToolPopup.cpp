/*
 * Prepares the preview picture and listens to the content views while the shop opens, sets up the
 * tabs once it is shown, and undoes the listening on dismissal. In between, a change in a view's
 * unlocking state makes the popup work out the blocker again.
 */
#include "game/shop/ShopToolPopup.h"

#include "game/shop/ShopToolContentView.h"
#include "game/shop/ShopToolPreviewRegion.h"
#include "game/shop/ShopToolTabs.h"

const std::vector<BaseAbstractContentView*>& ShopToolPopup::views() {
  // A flag rather than an emptiness test, so a popup without content views is not searched again
  // on each call.
  if (!viewsFound_) {
    views_ = gameObject()->GetComponentsInChildren<BaseAbstractContentView>(true);
    viewsFound_ = true;
  }
  return views_;
}

void ShopToolPopup::OnBeginShow(const std::any& /*data*/, bool /*animated*/) {
  ShopToolPreviewRegion* region = ShopToolPreviewRegion::Instance();
  if (region) region->gameObject()->SetActive(true);
  if (previewImage) {
    engine::RenderTexture* texture = region ? region->GetRenderTexture() : nullptr;
    previewImage->texture = texture ? texture->colorTexture() : nullptr;
    previewImage->gameObject()->SetActive(texture != nullptr);
  }
  if (blocker) blocker->SetActive(false);
  for (BaseAbstractContentView* view : views()) {
    // Removing first keeps one subscription per view even if the popup begins to show twice
    // without a dismissal.
    view->ButtonUnlockStatusChanged.Remove(this, &ShopToolPopup::ContentViewButtonUnlockStatusChanged);
    view->ButtonUnlockStatusChanged.Add(this, &ShopToolPopup::ContentViewButtonUnlockStatusChanged);
  }
}

void ShopToolPopup::OnShown() {
  if (tabStoreView) tabStoreView->Setup();
}

void ShopToolPopup::OnDismissed() {
  if (ShopToolPreviewRegion* region = ShopToolPreviewRegion::Instance()) region->gameObject()->SetActive(false);
  StopFollowingViews();
  // A roulette still running ends when the popup's object goes off, after
  // this: the blocker would stay up for the next opening to find.
  if (blocker) blocker->SetActive(false);
}

void ShopToolPopup::StopFollowingViews() {
  // Reads views_ directly: if the views were never looked up, nothing was subscribed and no search
  // is needed.
  for (BaseAbstractContentView* view : views_) view->ButtonUnlockStatusChanged.Remove(this);
}

void ShopToolPopup::ContentViewButtonUnlockStatusChanged() {
  bool unlocking = false;
  // Asks every view, not just the one that raised the event, so the blocker stays up while another
  // is still unlocking.
  for (BaseAbstractContentView* view : views()) unlocking = unlocking || view->Unlocking();
  if (blocker) blocker->SetActive(unlocking);
}
