#include "game/shop/ButtonWatchAdsToGetGold.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "framework/settings/Settings.h"
#include "framework/secured/SecuredDouble.h"
#include "game/launch/LifecycleHelper.h"
#include "game/screens/CommonUI.h"
#include "services/ads/Mediation.h"
#include "workpiece/GameConfig.h"

namespace {

SecuredDouble AdsCash() {
  const GameConfig* config = GameConfig::TryInstance();
  return config ? SecuredDouble(config->shopAdsCash) : SecuredDouble(0.0);
}

}  // namespace

void ButtonWatchAdsToGetGold::OnEnable() {
  RippleButton::OnEnable();
  if (costView) {
    // Appended, not "+$" + text: that form trips GCC 12's -Wrestrict at -O3.
    std::string text = "+$";
    text += AdsCash().ToString();
    costView->text = std::move(text);
  }
  lastPressedTime = -1;
}

void ButtonWatchAdsToGetGold::OnClicked() {
  const float now = engine::Time::unscaledTime();
  if (lastPressedTime >= 0 && now - lastPressedTime < PressInterval) return;
  lastPressedTime = now;
  RippleButton::OnClicked();
  engine::Ref<ButtonWatchAdsToGetGold> self(this);
  // Without a video the mediation layer shows its alert and nothing changes.
  Mediation::ShowRewardedVideoIfAvailable(
      RewardVideoType::ShopMoreCoin, [self] { GiveReward(self.get()); }, nullptr);
}

void ButtonWatchAdsToGetGold::GiveReward(ButtonWatchAdsToGetGold* button) {
  const SecuredDouble amount = AdsCash();
  Vantle::Settings::AddGold(amount);
  // Gold from a watched video is kept even if the app dies right after.
  LifecycleHelper::SaveAllData();
  CommonUI* common = CommonUI::Current();
  if (!button || !common) return;
  common->SpawnFlyingCash(amount, kCoinCount, button->transform()->position(), false, true);
}
