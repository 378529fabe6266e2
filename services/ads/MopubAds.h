#pragma once
// MopubAds: the live ad back-end. It drives the ad-mediation SDK port
// (platform::AdSdk) with one banner, one interstitial and one rewarded ad
// unit, turns the SDK's callbacks into the base class's raisers, and passes
// every tracked impression with its revenue data to the mobile analytics
// SDK and the attribution SDK.
//
// Threads: SDK callbacks arrive on the SDK's threads. The raisers queue the
// events for the main thread; the SDK-ready step is queued there too, since
// it reaches the facade. The impression handler runs on the SDK's thread
// and touches only the two analytics ports and the log.
//
// The back-end lives for the process and keeps its SDK callbacks; it takes
// them back when destroyed (tests), so the SDK must have finished
// delivering by then.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/AdSdk.h"
#include "services/ads/AbstractMediation.h"

class MopubAds final : public AbstractMediation {
 public:
  static constexpr const char* FullTypeName = "MopubAds";

  // The app's ad units at the ad-mediation service.
  static constexpr std::string_view FerrundoBannerAdUnit = "f0e1d2c3b4a5968778695a4b3c2d1e0f";
  static constexpr std::string_view FerrundoInterstitialAdUnit = "0a1b2c3d4e5f6a7b8c9d0e1f2a3b4c5d";
  static constexpr std::string_view FerrundoRewardedVideoAdUnit = "9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b";
  static constexpr std::string_view BannerAdUnit = FerrundoBannerAdUnit;
  static constexpr std::string_view InterstitialAdUnit = FerrundoInterstitialAdUnit;
  static constexpr std::string_view RewardedVideoAdUnit = FerrundoRewardedVideoAdUnit;
  // Test units; nothing uses them.
  static constexpr std::string_view BannerAdUnitTest = "1f2e3d4c5b6a79881f2e3d4c5b6a7988";
  static constexpr std::string_view InterstitialAdUnitTest = "6e0a4c8e2a6c0e4a8c2e6a0c4e8a2c6e";
  static constexpr std::string_view RewardedVideoAdUnitTest = "3d5f7b9d1f3b5d7f9b1d3f5b7d9f1b3d";

  // The mediated network's adapter configurations, rewarded video first.
  static constexpr std::string_view RewardedAdapterConfiguration = "MediatedNetworkRewardedVideoAdapterConfiguration";
  static constexpr std::string_view InterstitialAdapterConfiguration =
      "MediatedNetworkInterstitialAdapterConfiguration";

  static constexpr int BannerWidth = 320;
  static constexpr int BannerHeight = 50;

  // An impression's JSON text, read field by field; absent fields stay empty.
  struct ImpressionObject {
    std::string adunit;
    std::string adunit_name;
    std::string adunit_format;
    std::string id;
    std::string currency;
    std::string publisher_revenue;
    std::string network_name;
    std::string network_placement_id;
    std::string adgroup_id;
    std::string adgroup_name;
    std::string adgroup_type;
    std::string adgroup_priority;
    std::string country;
    std::string precision;
  };

  // sdk: the port to drive; none means the current one (platform::AdSdk::Current()).
  explicit MopubAds(platform::AdSdk* sdk = nullptr);
  ~MopubAds() override;
  MopubAds(const MopubAds&) = delete;
  MopubAds& operator=(const MopubAds&) = delete;

  std::string Name() const override { return FullTypeName; }
  bool HasUserConsent() const override;
  void SetHasUserConsent(bool value) override;
  void Initialize(std::function<void()> callback) override;

  void LoadBanner(Mediation::BannerPosition position) override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;

  bool IsInterstitialAvailable() const override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;

  bool IsRewardedAvailable() const override;
  void LoadRewarded() override;
  void ShowRewarded() override;

  void GrantGdpr() override;
  void RevokeGdpr() override;

  // The SDK has initialised; consentApplicable is its answer, when it has one.
  void OnInitialized(std::optional<bool> consentApplicable);
  // SDK thread. An empty text sends nothing; a text that does not read as
  // an impression is logged as one error line and skipped.
  static void OnImpressionTrackedEvent(const std::string& unit, const std::string& impressionJson);

  // The SDK's banner position of a facade position; values outside 0..6 are bottom centre.
  static platform::AdBannerPosition ToSdkPosition(Mediation::BannerPosition position);
  // Throws when the text is not a JSON object of texts.
  static ImpressionObject ReadImpression(const std::string& impressionJson);

 private:
  platform::AdSdk& Sdk() const;
  void Subscribe();

  platform::AdSdk* sdk_;
  bool subscribed_ = false;
  mutable std::mutex initMutex_;
  std::function<void()> initCallback;
};
