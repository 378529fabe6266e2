#pragma once
// A scripted ad back-end for the facade's tests: availability is set by the
// test, every call is recorded by name, and the ad events are raised either
// at once on the calling thread (Fire*) or through the base class's raisers,
// which hand them to the main thread as a real back-end does.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "services/ads/AbstractMediation.h"

namespace adstest {

class FakeMediation final : public AbstractMediation {
 public:
  static constexpr const char* FullTypeName = "FakeMediation";
  static constexpr const char* Unit = "unit-1";

  std::string Name() const override { return FullTypeName; }
  bool HasUserConsent() const override { return consent; }
  void SetHasUserConsent(bool value) override { consent = value; }
  void Initialize(std::function<void()> callback) override {
    calls.emplace_back("Initialize");
    initCallback = std::move(callback);
  }
  void LoadBanner(Mediation::BannerPosition position) override {
    calls.emplace_back("LoadBanner");
    bannerPositions.push_back(position);
  }
  void ShowBanner() override { calls.emplace_back("ShowBanner"); }
  void HideBanner() override { calls.emplace_back("HideBanner"); }
  void DestroyBanner() override { calls.emplace_back("DestroyBanner"); }
  bool IsInterstitialAvailable() const override { return interstitialReady; }
  void LoadInterstitial() override { calls.emplace_back("LoadInterstitial"); }
  void ShowInterstitial() override { calls.emplace_back("ShowInterstitial"); }
  bool IsRewardedAvailable() const override { return rewardedReady; }
  void LoadRewarded() override { calls.emplace_back("LoadRewarded"); }
  void ShowRewarded() override { calls.emplace_back("ShowRewarded"); }
  void GrantGdpr() override { calls.emplace_back("GrantGdpr"); }
  void RevokeGdpr() override { calls.emplace_back("RevokeGdpr"); }

  int CountOf(const std::string& name) const {
    int n = 0;
    for (const std::string& c : calls) n += c == name ? 1 : 0;
    return n;
  }

  // The SDK says it is ready.
  void CompleteInitialization() {
    if (initCallback) std::exchange(initCallback, nullptr)();
  }

  // Events straight to the facade, on this thread.
  void FireInterstitialLoaded() { OnInterstitialLoadedEvent().Invoke(Unit); }
  void FireInterstitialLoadFailed() { OnInterstitialLoadFailedEvent().Invoke(Unit, "NO_FILL"); }
  void FireInterstitialDisplayed() { OnInterstitialDisplayedEvent().Invoke(Unit); }
  void FireInterstitialDisplayFailed() { OnInterstitialDisplayFailedEvent().Invoke(Unit, "DISPLAY"); }
  void FireInterstitialClicked() { OnInterstitialClickedEvent().Invoke(Unit); }
  void FireInterstitialDismissed() { OnInterstitialDismissedEvent().Invoke(Unit); }
  void FireInterstitialExpired() { OnInterstitialExpiredEvent().Invoke(Unit); }
  void FireRewardedLoaded() { OnRewardedAdLoadedEvent().Invoke(Unit); }
  void FireRewardedLoadFailed() { OnRewardedAdLoadFailedEvent().Invoke(Unit, "NO_FILL"); }
  void FireRewardedDisplayed() { OnRewardedAdDisplayedEvent().Invoke(Unit); }
  void FireRewardedDisplayFailed() { OnRewardedAdDisplayFailedEvent().Invoke(Unit, "DISPLAY"); }
  void FireRewardedClicked() { OnRewardedAdClickedEvent().Invoke(Unit); }
  void FireRewardedDismissed() { OnRewardedAdDismissedEvent().Invoke(Unit); }
  void FireReward(int amount = 1) { OnRewardedAdReceivedRewardEvent().Invoke(Unit, Mediation::Reward("coins", amount)); }
  void FireRewardedExpired() { OnRewardedAdExpiredEvent().Invoke(Unit); }

  bool interstitialReady = false;
  bool rewardedReady = false;
  bool consent = false;
  std::vector<std::string> calls;
  std::vector<Mediation::BannerPosition> bannerPositions;
  std::function<void()> initCallback;
};

}  // namespace adstest
