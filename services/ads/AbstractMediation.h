#pragma once
// AbstractMediation: the base of every ad back-end. It holds the fifteen ad
// events and the optional consent applicability, and turns each SDK
// callback into a log line written at once, on the calling thread, plus the
// event raised later on the main thread through MainThreadExecutor. Events
// are raised in the order the raisers were called, one per frame.
//
// The raisers may run on any SDK thread: they touch only the log, the
// executor's locked queue and the events' handler lists (compare-and-swap).
// A queued raise holds its event alive, so it stays safe even when the
// back-end is gone by the time the main thread runs it.
//
// Without a MainThreadExecutor every event is dropped after the error line
// "<class>.DispathMainThread: No MainThreadExecutor Instance".

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "foundation/text/TextFormat.h"
#include "services/ads/IMediation.h"
#include "services/analytics/IGdprAware.h"

class AbstractMediation : public IMediation, public Vantle::IGdprAware {
 public:
  static constexpr const char* FullTypeName = "AbstractMediation";

  ~AbstractMediation() override = default;

  // The class's full type name.
  std::string Name() const override = 0;
  std::optional<bool> IsGdprApplicable() const override;
  void SetIsGdprApplicable(std::optional<bool> value);

  bool HasUserConsent() const override = 0;
  void SetHasUserConsent(bool value) override = 0;
  void Initialize(std::function<void()> callback) override = 0;
  // Writes "{0} No Test Suite" with the class.
  void ShowTestSuite() override;

  void LoadBanner(Mediation::BannerPosition position) override = 0;
  void ShowBanner() override = 0;
  void HideBanner() override = 0;
  void DestroyBanner() override = 0;
  bool IsInterstitialAvailable() const override = 0;
  void LoadInterstitial() override = 0;
  void ShowInterstitial() override = 0;

  UnitEvent& OnInterstitialLoadedEvent() override { return *interstitialLoaded; }
  UnitErrorEvent& OnInterstitialLoadFailedEvent() override { return *interstitialLoadFailed; }
  UnitEvent& OnInterstitialDisplayedEvent() override { return *interstitialDisplayed; }
  UnitErrorEvent& OnInterstitialDisplayFailedEvent() override { return *interstitialDisplayFailed; }
  UnitEvent& OnInterstitialClickedEvent() override { return *interstitialClicked; }
  UnitEvent& OnInterstitialDismissedEvent() override { return *interstitialDismissed; }
  UnitEvent& OnInterstitialExpiredEvent() override { return *interstitialExpired; }

  // Raisers: any thread.
  virtual void OnInterstitialLoaded(const std::string& unit);
  virtual void OnInterstitialLoadFailed(const std::string& unit, const std::string& error);
  virtual void OnInterstitialDisplayed(const std::string& unit);
  virtual void OnInterstitialDisplayFailed(const std::string& unit, const std::string& error);
  virtual void OnInterstitialClicked(const std::string& unit);
  virtual void OnInterstitialDismissed(const std::string& unit);
  virtual void OnInterstitialExpired(const std::string& unit);

  bool IsRewardedAvailable() const override = 0;
  void LoadRewarded() override = 0;
  void ShowRewarded() override = 0;

  UnitEvent& OnRewardedAdLoadedEvent() override { return *rewardedLoaded; }
  UnitErrorEvent& OnRewardedAdLoadFailedEvent() override { return *rewardedLoadFailed; }
  UnitEvent& OnRewardedAdDisplayedEvent() override { return *rewardedDisplayed; }
  UnitErrorEvent& OnRewardedAdDisplayFailedEvent() override { return *rewardedDisplayFailed; }
  UnitEvent& OnRewardedAdClickedEvent() override { return *rewardedClicked; }
  UnitEvent& OnRewardedAdDismissedEvent() override { return *rewardedDismissed; }
  RewardEvent& OnRewardedAdReceivedRewardEvent() override { return *rewardedReceivedReward; }
  UnitEvent& OnRewardedAdExpiredEvent() override { return *rewardedExpired; }

  virtual void OnRewardedAdLoaded(const std::string& unit);
  virtual void OnRewardedAdLoadFailed(const std::string& unit, const std::string& error);
  virtual void OnRewardedAdDisplayed(const std::string& unit);
  virtual void OnRewardedAdDisplayFailed(const std::string& unit, const std::string& error);
  virtual void OnRewardedAdClicked(const std::string& unit);
  virtual void OnRewardedAdDismissed(const std::string& unit);
  virtual void OnRewardedAdReceivedReward(const std::string& unit, const Mediation::Reward& reward);
  virtual void OnRewardedAdExpired(const std::string& unit);

  // Nothing here; back-ends with consent calls override them.
  void GrantGdpr() override {}
  void RevokeGdpr() override {}

  // "{0}.{1}: {2}": the class, the method and the format filled with args.
  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  void Log(std::string_view method, std::string_view format = {}, const Args&... args) const {
    Write(engine::LogLevel::Info, method, TarsinExtra::TextFormat::Format(format, args...));
  }
  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  void Error(std::string_view method, std::string_view format = {}, const Args&... args) const {
    Write(engine::LogLevel::Error, method, TarsinExtra::TextFormat::Format(format, args...));
  }

  // Queues action on the main thread, or logs and drops it when no
  // MainThreadExecutor exists.
  void DispatchMainThread(std::function<void()> action) const;

 protected:
  AbstractMediation() = default;

 private:
  void Write(engine::LogLevel level, std::string_view method, const std::string& text) const;
  template <class Event, class... Args>
  void Raise(const std::shared_ptr<Event>& event, Args... args) const {
    DispatchMainThread([event, args...]() { event->Invoke(args...); });
  }

  // -1 none, 0 false, 1 true: written by the SDK's thread, read by the main thread.
  std::atomic<std::int8_t> gdprApplicable{-1};

  std::shared_ptr<UnitEvent> interstitialLoaded = std::make_shared<UnitEvent>();
  std::shared_ptr<UnitErrorEvent> interstitialLoadFailed = std::make_shared<UnitErrorEvent>();
  std::shared_ptr<UnitEvent> interstitialDisplayed = std::make_shared<UnitEvent>();
  std::shared_ptr<UnitErrorEvent> interstitialDisplayFailed = std::make_shared<UnitErrorEvent>();
  std::shared_ptr<UnitEvent> interstitialClicked = std::make_shared<UnitEvent>();
  std::shared_ptr<UnitEvent> interstitialDismissed = std::make_shared<UnitEvent>();
  std::shared_ptr<UnitEvent> interstitialExpired = std::make_shared<UnitEvent>();
  std::shared_ptr<UnitEvent> rewardedLoaded = std::make_shared<UnitEvent>();
  std::shared_ptr<UnitErrorEvent> rewardedLoadFailed = std::make_shared<UnitErrorEvent>();
  std::shared_ptr<UnitEvent> rewardedDisplayed = std::make_shared<UnitEvent>();
  std::shared_ptr<UnitErrorEvent> rewardedDisplayFailed = std::make_shared<UnitErrorEvent>();
  std::shared_ptr<UnitEvent> rewardedClicked = std::make_shared<UnitEvent>();
  std::shared_ptr<UnitEvent> rewardedDismissed = std::make_shared<UnitEvent>();
  std::shared_ptr<RewardEvent> rewardedReceivedReward = std::make_shared<RewardEvent>();
  std::shared_ptr<UnitEvent> rewardedExpired = std::make_shared<UnitEvent>();
};
