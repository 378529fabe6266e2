#include "tools/gameshots/ConsentAskingAdSdk.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

void ConsentAskingAdSdk::Start() {
  platform::DesktopAdSdk::Options options;
  // The lambda holds its own share of the atomic, so the value lives as long as the clock does.
  options.clock = [seconds = seconds_] { return seconds->load(); };
  options.seed = engine::Random::Generator().NextUInt();
  options.deliverWhenWaited = true;
  // Stored before construction, so the first reading is the engine's present time, not the initial
  // 0.0.
  seconds_->store(engine::Time::unscaledTimeAsDouble());
  inner_ = std::make_unique<platform::DesktopAdSdk>(std::move(options));
  inner_->SetCallbacks(Relays());
}

void ConsentAskingAdSdk::Mirror() {
  // Time moves first; otherwise the wait would judge what is due by the previous frame's value.
  seconds_->store(engine::Time::unscaledTimeAsDouble());
  inner_->WaitForDue();
}

platform::AdSdkCallbacks ConsentAskingAdSdk::Relays() {
  platform::AdSdkCallbacks set;
  set.initialised = [this](std::optional<bool>) {
    Notify(&platform::AdSdkCallbacks::initialised, std::optional<bool>(true));
  };
  set.bannerLoaded = Relay(&platform::AdSdkCallbacks::bannerLoaded);
  set.bannerFailed = Relay(&platform::AdSdkCallbacks::bannerFailed);
  set.interstitialLoaded = Relay(&platform::AdSdkCallbacks::interstitialLoaded);
  set.interstitialFailed = Relay(&platform::AdSdkCallbacks::interstitialFailed);
  set.interstitialDismissed = Relay(&platform::AdSdkCallbacks::interstitialDismissed);
  set.interstitialExpired = Relay(&platform::AdSdkCallbacks::interstitialExpired);
  set.interstitialShown = Relay(&platform::AdSdkCallbacks::interstitialShown);
  set.interstitialClicked = Relay(&platform::AdSdkCallbacks::interstitialClicked);
  set.rewardedLoaded = Relay(&platform::AdSdkCallbacks::rewardedLoaded);
  set.rewardedFailedToLoad = Relay(&platform::AdSdkCallbacks::rewardedFailedToLoad);
  set.rewardedFailedToPlay = Relay(&platform::AdSdkCallbacks::rewardedFailedToPlay);
  set.rewardedShown = Relay(&platform::AdSdkCallbacks::rewardedShown);
  set.rewardedClosed = Relay(&platform::AdSdkCallbacks::rewardedClosed);
  set.rewardedExpired = Relay(&platform::AdSdkCallbacks::rewardedExpired);
  set.rewardedClicked = Relay(&platform::AdSdkCallbacks::rewardedClicked);
  set.rewardReceived = Relay(&platform::AdSdkCallbacks::rewardReceived);
  set.impressionTracked = Relay(&platform::AdSdkCallbacks::impressionTracked);
  return set;
}
