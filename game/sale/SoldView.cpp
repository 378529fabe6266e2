#include "game/sale/SoldView.h"

#include <memory>

#include "engine/core/Debug.h"
#include "foundation/scene/ObjectExtensions.h"
#include "game/flow/GameController.h"
#include "game/launch/LifecycleHelper.h"
#include "game/sale/ClientView.h"
#include "game/screens/CommonUI.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"

void SoldView::Open(const ProductData& data) {
  AnimateView::Open();
  closed_ = false;
  currentData = data;
  if (product) product->sprite = data.sprite;
  if (costView) costView->text = data.offer ? ClientView::PriceText(data.offer->price) : std::string();
  gameObject()->SetActive(true);
  Analytics::ButtonRewardShown(RewardVideoType::X2Earning);

  if (!nothankView) return;
  nothankView->SetActive(false);
  // A wait of an earlier opening must not show it early.
  StopRoutine(noThanksWait_);
  engine::Ref<engine::GameObject> noThanks = nothankView;
  noThanksWait_ = TarsinExtra::ObjectExtensions::BRIXWait(this, noThanksDuration, false, [noThanks] {
    if (noThanks) noThanks->SetActive(true);
  });
}

void SoldView::OnVideoClicked() {
  if (closed_) return;
  engine::Ref<SoldView> self(this);
  // Without a video the mediation layer shows its alert and nothing changes.
  Mediation::ShowRewardedVideoIfAvailable(
      RewardVideoType::X2Earning,
      [self] {
        if (self) self->Collect();
      },
      nullptr);
}

void SoldView::Collect() {
  if (closed_) return;
  // Paid before the close: the close starts the next level.
  const std::shared_ptr<CustomerOffer> offer = currentData.offer;
  if (offer && offer->AcceptMultiplyByAds(kVideoMultiplier)) {
    if (CommonUI* common = CommonUI::Current())
      common->SpawnFlyingCash(offer->price, kCoinCount, transform()->position(), false, false);
  }
  Close();
}

void SoldView::Close() {
  if (closed_) return;
  closed_ = true;
  AnimateView::Close();
  // The picture belongs to the finished level, which the next one destroys.
  currentData.sprite = nullptr;
  // The sale is paid: it is kept even if the app dies in the next level.
  LifecycleHelper::SaveAllData();
  if (GameController* game = GameController::Current())
    game->PlayNext(false);
  else
    engine::Debug::LogError("SoldView: no game controller to start the next level", this);
}
