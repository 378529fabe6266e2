#pragma once
// ConsentAskingAdSdk: the gameshots tool's ad stand-in. Consent rules apply
// to no desktop user, so the desktop stand-in never makes the launcher ask;
// this one says they apply, so the consent screen comes up on a fresh data
// folder as it would on a phone.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/DesktopAdSdk.h"

// The desktop stand-in, unchanged but for its answer on consent. Its clock
// is the engine's fixed-step time, not the wall clock the game gives it in
// the window: a banner that came a little sooner or later would move what
// the bot's sweeps avoid, and a seed would not give the same pictures.
class ConsentAskingAdSdk final : public platform::AdSdk {
 public:
  ConsentAskingAdSdk() = default;
  ~ConsentAskingAdSdk() override { inner_.reset(); }  // joins its worker before the relays go
  // Makes the stand-in as the game's start-up does, once the engine runs
  // (its settings come from the data folder): seeded, delivering only at
  // the frame's wait.
  void Start();
  ConsentAskingAdSdk(const ConsentAskingAdSdk&) = delete;
  ConsentAskingAdSdk& operator=(const ConsentAskingAdSdk&) = delete;

  // Once a frame: the engine's time, and whatever fell due by it delivered.
  void Mirror();

  void Initialize(const platform::AdSdkConfiguration& configuration) override { inner_->Initialize(configuration); }
  void LoadPluginsForAdUnits(const std::vector<std::string>& units) override { inner_->LoadPluginsForAdUnits(units); }
  bool IsInitialized() const override { return inner_->IsInitialized(); }
  std::optional<bool> IsConsentApplicable() const override {
    return inner_->IsInitialized() ? std::optional<bool>(true) : std::nullopt;
  }
  void GrantConsent() override { inner_->GrantConsent(); }
  void RevokeConsent() override { inner_->RevokeConsent(); }
  platform::AdConsentStatus CurrentConsentStatus() const override { return inner_->CurrentConsentStatus(); }
  void CreateBanner(const std::string& unit, platform::AdBannerPosition position, platform::AdSize size) override {
    inner_->CreateBanner(unit, position, size);
  }
  void ShowBanner(const std::string& unit, bool show) override { inner_->ShowBanner(unit, show); }
  void DestroyBanner(const std::string& unit) override { inner_->DestroyBanner(unit); }
  void RequestInterstitial(const std::string& unit, const std::string& keywords,
                           const std::string& userDataKeywords) override {
    inner_->RequestInterstitial(unit, keywords, userDataKeywords);
  }
  bool IsInterstitialReady(const std::string& unit) const override { return inner_->IsInterstitialReady(unit); }
  void ShowInterstitial(const std::string& unit) override { inner_->ShowInterstitial(unit); }
  void RequestRewarded(const std::string& unit, const platform::AdRewardedRequest& request) override {
    inner_->RequestRewarded(unit, request);
  }
  bool HasRewarded(const std::string& unit) const override { return inner_->HasRewarded(unit); }
  void ShowRewarded(const std::string& unit, const std::string& customData) override {
    inner_->ShowRewarded(unit, customData);
  }

 private:
  // Passes one callback of the stand-in on to the game's set.
  template <class Member>
  auto Relay(Member platform::AdSdkCallbacks::*member) {
    return [this, member](auto&&... args) { Notify(member, std::forward<decltype(args)>(args)...); };
  }

  platform::AdSdkCallbacks Relays();

  std::shared_ptr<std::atomic<double>> seconds_ = std::make_shared<std::atomic<double>>(0.0);
  std::unique_ptr<platform::DesktopAdSdk> inner_;
};
