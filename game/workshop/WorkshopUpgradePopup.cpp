/*
 * Runs one offer of the upgrade popup, from picking the decorations to claiming them. OnBeginShow
 * fetches the next two and resets the video's state, a finished video sets claimAds, and the claim
 * upgrades once or twice depending on that flag.
 */
#include "game/workshop/WorkshopUpgradePopup.h"

#include "game/workshop/WorkshopController.h"
#include "services/ads/Mediation.h"
#include "workpiece/GamePrefs.h"

namespace {

using VideoType = Mediation::VideoHandler::Type;

void ShowIcon(engine::Image* image, const WorkshopObject* object) {
  if (!image) return;
  image->sprite = object ? object->icon.get() : nullptr;
  image->SetNativeSize();
}

void SetOn(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

}  // namespace

void WorkshopUpgradePopup::OnBeginShow(const std::any& data, bool animated) {
  Popup::OnBeginShow(data, animated);
  // Numbers this showing so that late rewards can be told apart: a video started in opening 3 that
  // pays during opening 4 still carries 3, and OnAdsCompleted grants nothing for it.
  ++opening_;
  WorkshopObject* normal = nullptr;
  WorkshopObject* ads = nullptr;
  // With no controller both stay null, which empties the icons and hides the video button.
  if (const WorkshopController* workshop = WorkshopController::Current()) workshop->GetNextUpgradeObjects(normal, ads);
  objNormal = normal;
  objAds = ads;
  ShowIcon(objNormalIcon.get(), normal);
  ShowIcon(objAdsIcon.get(), ads);
  SetOn(adsObjGroup, false);
  SetOn(claim2Group, false);
  SetOn(adsButtonGroup, ads != nullptr);
  claimAds = false;
  watchingAds = false;
}

void WorkshopUpgradePopup::OnAdsButtonClicked() {
  if (watchingAds || claimAds) return;
  if (state() == State::Dismissing || state() == State::Closed) return;
  const unsigned opening = opening_;
  // The callbacks hold a handle instead of this, because the video may outlast the popup; a
  // destroyed one reads as null and is skipped.
  const engine::Ref<WorkshopUpgradePopup> self(this);
  watchingAds = Mediation::ShowRewardedVideoIfAvailable(
      VideoType::ShopUpgradeClaimMore,
      [self, opening] {
        if (WorkshopUpgradePopup* popup = self.get()) popup->OnAdsCompleted(opening);
      },
      [self] {
        if (WorkshopUpgradePopup* popup = self.get()) popup->watchingAds = false;
      });
}

void WorkshopUpgradePopup::OnAdsCompleted(unsigned opening) {
  watchingAds = false;
  if (opening != opening_ || state() == State::Dismissing || state() == State::Closed) return;
  claimAds = true;
  SetOn(adsButtonGroup, false);
  SetOn(claim2Group, true);
  SetOn(adsObjGroup, true);
}

void WorkshopUpgradePopup::OnClaimClicked() {
  if (!ActOnce()) return;
  OnCloseButtonClicked();
  // Emptied before upgrading, so that the progress bar, which compares its value with the stored
  // one on OnUpgraded, finds the new value.
  GamePrefs::SetWorkshopUpgradeProgress(0);
  WorkshopController* workshop = WorkshopController::Current();
  if (!workshop) return;
  workshop->Upgrade();
  // Refused by Upgrade itself when the first claim took the last decoration.
  if (claimAds) workshop->Upgrade();
}
