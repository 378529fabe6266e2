/*
 * Turns a press into a request for a rewarded video, or into a system alert when none is loaded.
 */
#include "services/consent/VideoHandler.h"

#include <optional>

#include "engine/core/Ref.h"
#include "framework/config/GlobalConfig.h"
#include "framework/platform/Utils.h"
#include "services/analytics/Analytics.h"

void VideoHandler::OnClicked() {
  // Reported before the availability check, so presses that end in the alert count as attempts
  // too.
  Analytics::OnVideoAttempt(adType);
  if (Mediation::IsRewardedAvailable()) {
    // The reward comes frames later: the button may be gone by then.
    const engine::Ref<VideoHandler> self(this);
    Mediation::ShowRewardedVideo(
        adType,
        [self] {
          if (self) self->onComplete.Invoke();
        },
        nullptr);
    return;
  }
  const GlobalConfig* config = GlobalConfig::TryInstance();
  // Its default texts stand in when there is no config instance.
  const GlobalConfig fallback;
  const GlobalConfig& texts = config ? *config : fallback;
  Utils::ShowSystemAlert(texts.noAdsTitle, texts.noAdsMessage, "OK", std::nullopt, std::nullopt, nullptr);
}
