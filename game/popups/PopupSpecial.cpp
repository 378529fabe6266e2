/*
 * Runs the offer of a special level from showing the product's icon to accepting or declining.
 * Accepting goes through a rewarded video whose callback may come much later, so each opening has
 * a number that the callback must match. Both outcomes pass ActOnce, then close the popup and only
 * then tell the game controller.
 */
#include "game/popups/PopupSpecial.h"

#include "game/flow/GameController.h"
#include "game/level/LevelRoot.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"

namespace {

using VideoType = Mediation::VideoHandler::Type;

}  // namespace

void PopupSpecial::Awake() {
  Popup::Awake();
  dismissByBackey = false;
}

void PopupSpecial::OnBeginShow(const std::any& data, bool animated) {
  Popup::OnBeginShow(data, animated);
  // Whatever a template says: the back key must not start the level for free.
  dismissByBackey = false;
  ++opening_;
  GameController* controller = GameController::Current();
  LevelRoot* root = controller ? controller->activeRoot.get() : nullptr;
  ProductScriptable* product = root ? root->product() : nullptr;
  if (avatar) avatar->texture = product ? product->icon : nullptr;
  Analytics::RewardedAdShown(VideoType::SpecialLevel);
}

void PopupSpecial::PressGetIt() {
  // Nothing more once the popup has acted in this opening.
  if (state() == State::Dismissing || state() == State::Closed) return;
  // Captured by value, because opening_ moves on if the popup is shown again before the video
  // ends. ActOnce is left to the reward, so a video that does not pay leaves both buttons usable.
  const unsigned opening = opening_;
  Mediation::ShowRewardedVideoIfAvailable(
      VideoType::SpecialLevel,
      [self = engine::Ref<PopupSpecial>(this), opening] {
        if (PopupSpecial* popup = self.get()) popup->OnVideoCompleted(opening);
      },
      nullptr);
}

void PopupSpecial::OnVideoCompleted(unsigned opening) {
  // The number is compared first, so a stale reward cannot use up the new opening's single act: a
  // video asked for in opening 1 that pays in opening 2 stops here.
  if (opening != opening_ || !ActOnce()) return;
  OnCloseButtonClicked();
  if (GameController* controller = GameController::Current()) controller->OnSpecialLevelAccepted();
}

void PopupSpecial::PressNoThank() {
  if (!ActOnce()) return;
  OnCloseButtonClicked();
  if (GameController* controller = GameController::Current()) controller->OnSpecialLevelSkipped();
}
