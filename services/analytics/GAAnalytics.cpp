/*
 * Translates the game's analytics calls into the event kinds of the game-analytics SDK. Initialize
 * sets the player dimension and the build names before it starts the SDK, then reports completion
 * within the same call. The played marker in the preference store is the state that carries over
 * from one launch to the next.
 */
#include "services/analytics/GAAnalytics.h"

#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/platform/Utils.h"
#include "platform/analytics/GameAnalyticsSdk.h"

namespace Vantle {

namespace {

platform::GameAnalyticsSdk& Sdk() { return platform::GameAnalyticsSdk::Current(); }

// None has no counterpart in the SDK and leaves the switch, as does a number outside the enum;
// both end as Undefined.
platform::ProgressionStatus SdkStatus(Analytics::ProgressStatus status) {
  switch (status) {
    case Analytics::ProgressStatus::Start: return platform::ProgressionStatus::Start;
    case Analytics::ProgressStatus::Fail: return platform::ProgressionStatus::Fail;
    case Analytics::ProgressStatus::Complete: return platform::ProgressionStatus::Complete;
    case Analytics::ProgressStatus::None: break;
  }
  return platform::ProgressionStatus::Undefined;
}

}  // namespace

bool GAAnalytics::FirstLaunch() { return !engine::PlayerPrefs::HasKey(KeyHasPlayed); }

void GAAnalytics::SetFirstLaunch(bool) { engine::PlayerPrefs::SetInt(KeyHasPlayed, 1); }

void GAAnalytics::Initialize(OnComplete onComplete) {
  // Must be read before SetFirstLaunch writes the marker on the next line; in the other order a
  // new player would be sent as "returning_user".
  Sdk().SetCustomDimension01(FirstLaunch() ? "new_user" : "returning_user");
  SetFirstLaunch(false);
  std::vector<std::string> builds = Sdk().Builds();
  const std::string version = Utils::GetAppVersionName();
  // Overwrites the entries the SDK already holds and keeps their number, so an empty list stays
  // empty.
  for (std::string& build : builds) build = version;
  Sdk().SetBuilds(std::move(builds));
  Sdk().Initialize();
  if (onComplete) onComplete(*this);
}

void GAAnalytics::LogEvent(std::string_view name, std::optional<float> value, const std::optional<EventData>&) {
  Sdk().NewDesignEvent(name, value);
}

void GAAnalytics::LogProgress(Analytics::ProgressStatus status, const Analytics::IProgress& progress,
                              std::optional<int> score) {
  std::vector<std::string> levels;
  // The chain ends at the first level that is none.
  for (auto level : {progress.Progress01(), progress.Progress02(), progress.Progress03()}) {
    // A gap cuts off what follows it: with the first and third levels set but the second missing,
    // only the first is sent.
    if (!level) break;
    levels.push_back(std::move(*level));
  }
  // A progression event needs at least one level, so progress without a first level is dropped.
  if (levels.empty()) return;
  Sdk().NewProgressionEvent(SdkStatus(status), levels, score);
}

void GAAnalytics::LogEarnCurrency(std::string_view currency, int amount, std::string_view type,
                                  std::string_view id) {
  // The flow type carries the direction: amount is passed on with its sign unchanged, here as a
  // Source and in LogSpendCurrency as a Sink.
  Sdk().NewResourceEvent(platform::ResourceFlowType::Source, currency, static_cast<float>(amount), type, id);
}

void GAAnalytics::LogSpendCurrency(std::string_view currency, int amount, std::string_view type,
                                   std::string_view id) {
  Sdk().NewResourceEvent(platform::ResourceFlowType::Sink, currency, static_cast<float>(amount), type, id);
}

void GAAnalytics::GrantGdpr() { Sdk().SetConsent(true); }

void GAAnalytics::RevokeGdpr() { Sdk().SetConsent(false); }

}  // namespace Vantle
