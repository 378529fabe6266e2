#pragma once
// The desktop stand-in for the ad SDK: it really serves ads, imitation ones
// drawn in the window by DesktopAdOverlay.
//   loads       each request is filled or not by the kind's fill rate and
//               completes after a latency drawn between the kind's bounds,
//               on the stand-in's worker thread ("NO_FILL" when not filled)
//   banner      a 320 x 50 point strip at its position, shown once loaded
//               unless hidden since; its height is reported in points
//   interstitial full screen with a countdown; the close button appears
//               when the countdown ends
//   rewarded    full screen with a countdown and a close button from the
//               start; closed after the end: the reward, then closed;
//               closed before: closed without a reward
// Every callback comes from the worker thread, as a real SDK's do. Consent
// rules are taken to apply to no desktop user; the answer given is kept.
// Settings: DesktopAdSettings, from "ad_sdk.json" in the data folder.
//
// Calls come from the main thread, as the game makes them; the overlay is
// made in the current engine by the first call that needs it
// (initialisation, a banner or a show). The worker is joined when the
// stand-in is destroyed; nothing outlives it.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/DesktopAdOverlay.h"
#include "platform/ads/DesktopAdSettings.h"

namespace platform {

class DesktopAdSdk final : public AdSdk {
 public:
  struct Options {
    // Empty: read from the data folder when the stand-in is made.
    std::optional<DesktopAdSettings> settings;
    // Seconds on any steady scale, read from the worker thread; empty: the
    // system's steady clock. A test clock is polled every pollInterval.
    std::function<double()> clock;
    double pollInterval = 0.002;
    // The loads' random draws when the settings name no seed; empty: from
    // the system's random device.
    std::optional<std::uint64_t> seed;
    // Callbacks fall due only inside WaitForDue: what is scheduled between
    // two waits is delivered at the next one, never mid-way by the worker's
    // own timing, so a run on a driven clock replays the same frame by frame.
    bool deliverWhenWaited = false;
  };

  DesktopAdSdk();
  explicit DesktopAdSdk(Options options);
  ~DesktopAdSdk() override;
  DesktopAdSdk(const DesktopAdSdk&) = delete;
  DesktopAdSdk& operator=(const DesktopAdSdk&) = delete;

  // AdSdk
  void Initialize(const AdSdkConfiguration& configuration) override;
  void LoadPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
  bool IsInitialized() const override;
  std::optional<bool> IsConsentApplicable() const override;
  void GrantConsent() override;
  void RevokeConsent() override;
  AdConsentStatus CurrentConsentStatus() const override;
  void CreateBanner(const std::string& unit, AdBannerPosition position, AdSize size) override;
  void ShowBanner(const std::string& unit, bool show) override;
  void DestroyBanner(const std::string& unit) override;
  void RequestInterstitial(const std::string& unit, const std::string& keywords,
                           const std::string& userDataKeywords) override;
  bool IsInterstitialReady(const std::string& unit) const override;
  void ShowInterstitial(const std::string& unit) override;
  void RequestRewarded(const std::string& unit, const AdRewardedRequest& request) override;
  bool HasRewarded(const std::string& unit) const override;
  void ShowRewarded(const std::string& unit, const std::string& customData) override;

  const DesktopAdSettings& settings() const { return settings_; }
  // The overlay in the current engine, made when missing; null without an engine.
  DesktopAdOverlay* Overlay();
  // Waits until every callback due by the clock's present reading has been
  // delivered (a driven clock's frame step, and tests on a test clock).
  void WaitForDue();
  // Callbacks waiting for their time, including those being delivered.
  std::size_t PendingCount() const;

 private:
  enum class AdState { None, Loading, Ready };
  enum class Kind { Banner, Interstitial, Rewarded };
  struct Job {
    double due = 0;
    std::uint64_t order = 0;
    std::function<void()> task;
  };

  double Now() const;
  // Whether the job may be delivered at the clock's reading now.
  bool Deliverable(const Job& job, double now) const;
  void Schedule(double delay, std::function<void()> task);
  void WorkerLoop();
  void Request(Kind kind, const std::string& unit);
  void Finish(Kind kind, const std::string& unit, std::uint64_t generation, bool filled);
  const DesktopAdKindSettings& KindSettings(Kind kind) const;
  std::map<std::string, AdState>& States(Kind kind);
  const std::map<std::string, AdState>& States(Kind kind) const;
  bool IsReady(Kind kind, const std::string& unit) const;
  void OnReport(const DesktopAdReport& report);
  std::string ImpressionJson(const std::string& unit, const char* format) const;

  Options options_;
  DesktopAdSettings settings_;
  std::shared_ptr<DesktopAdChannel> channel_;
  engine::Ref<DesktopAdOverlay> overlay_;

  mutable std::mutex mutex_;
  std::mt19937_64 random_;
  bool initialized_ = false;
  AdConsentStatus consent_ = AdConsentStatus::Unknown;
  std::map<std::string, AdState> banners_;
  std::map<std::string, AdState> interstitials_;
  std::map<std::string, AdState> rewardeds_;
  // A request's completion is dropped when its unit was destroyed or asked
  // again since.
  std::map<std::string, std::uint64_t> generations_;
  std::map<std::string, bool> bannerVisible_;
  std::map<std::string, std::pair<AdBannerPosition, AdSize>> bannerPlaces_;
  bool fullScreenShowing_ = false;
  std::vector<Job> jobs_;  // a heap by (due, order)
  std::uint64_t nextOrder_ = 0;
  std::size_t running_ = 0;
  // With deliverWhenWaited: the clock's reading at the last WaitForDue and
  // the order of the first job scheduled after it.
  double released_ = -std::numeric_limits<double>::infinity();
  std::uint64_t releasedOrder_ = 0;
  bool stopping_ = false;
  std::condition_variable changed_;
  std::thread worker_;
};

}  // namespace platform
