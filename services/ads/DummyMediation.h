#pragma once
// DummyMediation: a back-end that never has an ad. It reports itself ready
// two seconds of game time after Initialize (scaled time: never while the
// time scale is 0); MAX, AppLovinAds and Quarv are the same under other names.

#include "services/ads/AbstractMediation.h"

class DummyMediation : public AbstractMediation {
 public:
  static constexpr const char* FullTypeName = "DummyMediation";
  static constexpr float ReadyDelaySeconds = 2.0f;

  std::string Name() const override { return FullTypeName; }
  bool HasUserConsent() const override { return hasUserConsent; }
  void SetHasUserConsent(bool value) override { hasUserConsent = value; }
  // Needs the Executor instance, which runs the wait.
  void Initialize(std::function<void()> callback) override;

  void LoadBanner(Mediation::BannerPosition /*position*/) override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
  bool IsInterstitialAvailable() const override { return false; }
  void LoadInterstitial() override {}
  void ShowInterstitial() override {}
  bool IsRewardedAvailable() const override { return false; }
  void LoadRewarded() override {}
  void ShowRewarded() override {}

 private:
  bool hasUserConsent = false;
};

class MAX final : public DummyMediation {
 public:
  static constexpr const char* FullTypeName = "MAX";
  std::string Name() const override { return FullTypeName; }
};

class AppLovinAds final : public DummyMediation {
 public:
  static constexpr const char* FullTypeName = "AppLovinAds";
  std::string Name() const override { return FullTypeName; }
};

class Quarv final : public DummyMediation {
 public:
  static constexpr const char* FullTypeName = "Quarv";
  std::string Name() const override { return FullTypeName; }
};
