/*
 * Serves the configuration asset and uses it to decide when the rate prompt appears. A level
 * passes through the configured list and its stored flag before the alert opens, and the flag is
 * read and written under one key built by RatedKey. Accessors fetch the asset through the resource
 * cache on each call, and the same path gives the vibrator its rate source.
 */
#include "framework/config/GlobalConfig.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"
#include "foundation/logging/Logger.h"
#include "foundation/text/TextFormat.h"
#include "framework/platform/Utils.h"
#include "framework/platform/Vibrator.h"
#include "framework/settings/Settings.h"

namespace {

std::string RatedKey(int level) { return TarsinExtra::TextFormat::Format(GlobalConfig::RatedKeyFormat, level); }

// Goes through TryInstance, not Instance, so that a vibration without a loadable asset falls back
// to the default rate instead of aborting the program.
double ConfiguredTapticRate() {
  const GlobalConfig* config = GlobalConfig::TryInstance();
  return config ? config->TapticRate : Vibrator::DefaultTapticRate;
}

}  // namespace

GlobalConfig* GlobalConfig::TryInstance() {
  // The vibrator, below the configuration, reads the rate through it. Set
  // on every call (a pointer store) so that no reset can lose the wiring.
  Vibrator::SetRateSource(&ConfiguredTapticRate);
  // Never kept here: the asset lives in the current engine's cache, which
  // goes with the engine.
  return engine::Resources::Load<GlobalConfig>(PATH);
}

GlobalConfig& GlobalConfig::Instance() {
  GlobalConfig* config = TryInstance();
  if (!config) {
    engine::Debug::LogError("GlobalConfig: the asset \"GlobalConfig\" could not be loaded; stopping");
    std::abort();
  }
  return *config;
}

void GlobalConfig::CheckShowRate(int level) {
  if (ShouldShowRate(level)) ShowRatePopup(level);
}

bool GlobalConfig::ShouldShowRate(int level) const {
  // With the default list 3, 10, 30, level 11 is refused without a look at the preferences; level
  // 10 passes until "_has_rated_10" is set.
  return std::find(rateLevels.begin(), rateLevels.end(), level) != rateLevels.end() && !HasRated(level);
}

bool GlobalConfig::HasRated(int level) { return Vantle::Settings::PrefsGetBool(RatedKey(level), false); }

void GlobalConfig::SetRated(int level) { Vantle::Settings::PrefsSetBool(RatedKey(level), true); }

// Checks neither the list nor the flag, so a direct call opens the alert for any level;
// CheckShowRate is the filtered way in.
void GlobalConfig::ShowRatePopup(int level) {
  Logger::Log<GlobalConfig>("Show Rate {0}", level);
  SetRated(level);
  Utils::ShowRatePopup(rateTitle, rateMessage, rateButtonOk, rateButtonLater);
}

std::string GlobalConfig::ShareMessage() const {
  return TarsinExtra::TextFormat::Format(shareMessage, Global::AppStoreLink());
}

std::string Global::AppStoreLink() { return "https://play.google.com/store/apps/details?id=" + std::string(AppID); }

void ReadAsset(engine::JsonReader& in, GlobalConfig& out) {
  in.Field("TapticRate", out.TapticRate);
  // Written as a negated comparison so that NaN fails too; "TapticRate < 0" would let it through.
  if (!(out.TapticRate >= 0)) in.Member("TapticRate").Fail("must be a number of seconds, 0 or more");
  in.Field("rateLevels", out.rateLevels);
  in.Field("rateTitle", out.rateTitle);
  in.Field("rateMessage", out.rateMessage);
  in.Field("rateButtonOk", out.rateButtonOk);
  in.Field("rateButtonLater", out.rateButtonLater);
  in.Field("shareMessage", out.shareMessage);
  in.Optional("shareTradeMark", out.shareTradeMark);
  in.Optional("notEnoughDiamond", out.notEnoughDiamond);
  in.Field("noAdsTitle", out.noAdsTitle);
  in.Field("noAdsMessage", out.noAdsMessage);
  in.Optional("noAdsButton", out.noAdsButton);
}
