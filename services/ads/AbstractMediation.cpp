/*
 * Reports what an ad back-end does in two steps: a log line built at once, then a copy of the
 * arguments queued for the handlers of the matching event. Failures and expiries are logged as
 * errors, everything else as information. All output goes through Write, which puts the back-end's
 * own name in front, and all events go through Raise and DispatchMainThread. The consent answer is
 * kept apart from this path, as one atomic byte.
 */
#include "services/ads/AbstractMediation.h"

#include "framework/executors/MainThreadExecutor.h"

// Loads the byte once and decides on that copy, so a store from another thread between the two
// tests cannot mix two answers.
std::optional<bool> AbstractMediation::IsGdprApplicable() const {
  const std::int8_t value = gdprApplicable.load();
  if (value < 0) return std::nullopt;
  return value > 0;
}

// Folds the three states into one byte so that they change in a single atomic store: nullopt
// becomes -1, false 0 and true 1.
void AbstractMediation::SetIsGdprApplicable(std::optional<bool> value) {
  gdprApplicable.store(value ? static_cast<std::int8_t>(*value ? 1 : 0) : static_cast<std::int8_t>(-1));
}

void AbstractMediation::ShowTestSuite() { Log("ShowTestSuite", "{0} No Test Suite", Name()); }

// The message arrives already formatted and goes in as an argument. For DummyMediation,
// ShowTestSuite gives "DummyMediation.ShowTestSuite: DummyMediation No Test Suite".
void AbstractMediation::Write(engine::LogLevel level, std::string_view method, const std::string& text) const {
  engine::Debug::Write(level, TarsinExtra::TextFormat::Format("{0}.{1}: {2}", Name(), method, text));
}

// The action never runs inside this call: it is either queued or dropped, so a raiser returns
// before its handlers have run.
void AbstractMediation::DispatchMainThread(std::function<void()> action) const {
  if (!MainThreadExecutor::HasInstance()) {
    Error("DispathMainThread", "No MainThreadExecutor Instance");
    return;
  }
  MainThreadExecutor::Queue(std::move(action));
}

// Raise takes its arguments by value, so the queued call owns its own copy of the unit text and
// the caller's string may end as soon as this returns. The other raisers rely on the same copy.
void AbstractMediation::OnInterstitialLoaded(const std::string& unit) {
  Log("OnInterstitialLoaded", "{0}", unit);
  Raise(interstitialLoaded, unit);
}

void AbstractMediation::OnInterstitialLoadFailed(const std::string& unit, const std::string& error) {
  Error("OnInterstitialLoadFailed", "{0}, error = {1}", unit, error);
  Raise(interstitialLoadFailed, unit, error);
}

void AbstractMediation::OnInterstitialDisplayed(const std::string& unit) {
  Log("OnInterstitialDisplayed", "{0}", unit);
  Raise(interstitialDisplayed, unit);
}

void AbstractMediation::OnInterstitialDisplayFailed(const std::string& unit, const std::string& error) {
  Error("OnInterstitialDisplayFailed", "{0}, error = {1}", unit, error);
  Raise(interstitialDisplayFailed, unit, error);
}

void AbstractMediation::OnInterstitialClicked(const std::string& unit) {
  Log("OnInterstitialClicked", "{0}", unit);
  Raise(interstitialClicked, unit);
}

void AbstractMediation::OnInterstitialDismissed(const std::string& unit) {
  Log("OnInterstitialDismissed", "{0}", unit);
  Raise(interstitialDismissed, unit);
}

void AbstractMediation::OnInterstitialExpired(const std::string& unit) {
  Error("OnInterstitialExpired", "{0}", unit);
  Raise(interstitialExpired, unit);
}

void AbstractMediation::OnRewardedAdLoaded(const std::string& unit) {
  Log("OnRewardedAdLoaded", "{0}", unit);
  Raise(rewardedLoaded, unit);
}

void AbstractMediation::OnRewardedAdLoadFailed(const std::string& unit, const std::string& error) {
  Error("OnRewardedAdLoadFailed", "{0}, error = {1}", unit, error);
  Raise(rewardedLoadFailed, unit, error);
}

void AbstractMediation::OnRewardedAdDisplayed(const std::string& unit) {
  Log("OnRewardedAdDisplayed", "{0}", unit);
  Raise(rewardedDisplayed, unit);
}

void AbstractMediation::OnRewardedAdDisplayFailed(const std::string& unit, const std::string& error) {
  Error("OnRewardedAdDisplayFailed", "{0}, error = {1}", unit, error);
  Raise(rewardedDisplayFailed, unit, error);
}

void AbstractMediation::OnRewardedAdClicked(const std::string& unit) {
  Log("OnRewardedAdClicked", "{0}", unit);
  Raise(rewardedClicked, unit);
}

void AbstractMediation::OnRewardedAdDismissed(const std::string& unit) {
  Log("OnRewardedAdDismissed", "{0}", unit);
  Raise(rewardedDismissed, unit);
}

// The reward is copied into the queued call along with the unit.
void AbstractMediation::OnRewardedAdReceivedReward(const std::string& unit, const Mediation::Reward& reward) {
  Log("OnRewardedAdReceivedReward", "{0}, reward = {1}", unit, reward.ToString());
  Raise(rewardedReceivedReward, unit, reward);
}

void AbstractMediation::OnRewardedAdExpired(const std::string& unit) {
  Error("OnRewardedAdExpired", "{0}", unit);
  Raise(rewardedExpired, unit);
}
