#pragma once
// WorkshopUpgradePopup: offers the next decoration of the workshop when its
// bar is full. Claim takes it (free); a rewarded video first adds the one
// after it as well, when there is one. Claiming empties the bar.
//
// Claim acts once per opening, also while the popup is closing, so a
// double tap never gives a second free level; a video's reward that comes
// back after the popup has closed (or opened again) adds nothing.

#include <any>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/popups/Popup.h"
#include "game/workshop/WorkshopObject.h"

class WorkshopUpgradePopup : public Vantle::Popup {
 public:
  static constexpr const char* FullTypeName = "WorkshopUpgradePopup";

  engine::Ref<engine::Image> objNormalIcon;
  engine::Ref<engine::Image> objAdsIcon;
  engine::Ref<engine::GameObject> adsObjGroup;     // the second decoration, once the video paid
  engine::Ref<engine::GameObject> adsButtonGroup;  // the video button
  engine::Ref<engine::GameObject> claim2Group;     // "claim both" in place of the video button
  engine::Ref<WorkshopObject> objNormal;
  engine::Ref<WorkshopObject> objAds;
  bool claimAds = false;
  bool watchingAds = false;

  // Bound to the video button.
  void OnAdsButtonClicked();
  // Bound to the claim buttons.
  void OnClaimClicked();

  void OnBeginShow(const std::any& data, bool animated) override;

 private:
  void OnAdsCompleted(unsigned opening);

  unsigned opening_ = 0;
};
