#pragma once
// An ad SDK for tests: it records every call and answers each request with
// the outcome the test scripted for it (queued per kind, oldest first; a
// request with nothing scripted succeeds). Callbacks are delivered inline on
// the calling thread, from the fake's own worker thread (in order), or held
// until the test delivers them, so a receiver can be checked on a thread
// that is not the main thread.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/ads/AdSdk.h"

namespace platform {

class FakeAdSdk final : public AdSdk {
 public:
  enum class Delivery {
    Inline,  // on the thread of the call, before it returns
    Worker,  // from the fake's worker thread, in order
    Held,    // queued until DeliverHeld()
  };

  enum class LoadResult {
    Loaded,
    Failed,             // the failed callback with `error`
    LoadedThenExpired,  // loaded, then expired: no longer ready
  };
  struct LoadScript {
    LoadResult result = LoadResult::Loaded;
    std::string error = "NO_FILL";
  };

  enum class ShowResult {
    Completed,           // interstitial: shown then dismissed; rewarded: reward, then closed
    ClosedWithoutReward,  // rewarded: shown then closed, no reward
    RewardAfterClose,     // rewarded: shown, closed, then the reward
    DisplayFailure,       // rewarded: failed to play with `error`; interstitial: nothing shown
  };
  struct ShowScript {
    ShowResult result = ShowResult::Completed;
    std::string label = "coins";
    float amount = 1.0f;
    std::string error = "DISPLAY_FAILED";
    bool clicked = false;        // a click callback after shown
    std::string impressionJson;  // impression tracked after shown, when not empty
  };

  struct Call {
    std::string method;             // "CreateBanner"
    std::string unit;               // empty for calls without one
    std::vector<std::string> args;  // the other arguments as texts, in order
  };

  explicit FakeAdSdk(Delivery delivery = Delivery::Inline);
  ~FakeAdSdk() override;  // finishes the worker's queue and joins it
  FakeAdSdk(const FakeAdSdk&) = delete;
  FakeAdSdk& operator=(const FakeAdSdk&) = delete;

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

  // Scripting.
  void SetDelivery(Delivery delivery);
  // What initialisation reports as applicability (default: empty).
  void SetConsentApplicable(std::optional<bool> applicable);
  // false: Initialize records the call but reports nothing until
  // CompleteInitialization() (a start-up that hangs).
  void SetAutoInitialize(bool automatic);
  void CompleteInitialization();
  void SetBannerHeight(float height);
  void ScriptBannerLoad(LoadScript script);
  void ScriptInterstitialLoad(LoadScript script);
  void ScriptRewardedLoad(LoadScript script);
  void ScriptInterstitialShow(ShowScript script);
  void ScriptRewardedShow(ShowScript script);
  // Makes a loaded ad of the unit expire now (expired callback, not ready).
  void ExpireInterstitial(const std::string& unit);
  void ExpireRewarded(const std::string& unit);

  // Any callback, with any arguments (a NaN reward, malformed impression
  // text), through the current delivery: Raise(&AdSdkCallbacks::rewardedLoaded, unit).
  template <class Member, class... Args>
  void Raise(Member AdSdkCallbacks::*member, Args... args) {
    Deliver([this, member, args...]() { Notify(member, args...); });
  }

  // Runs every held callback on the calling thread, oldest first.
  void DeliverHeld();
  std::size_t HeldCount() const;
  // Waits until the worker has delivered everything queued so far.
  void Drain();
  // The threads callbacks were delivered on, one per callback, in order.
  std::vector<std::thread::id> DeliveryThreads() const;

  // The record.
  std::vector<Call> calls() const;
  std::vector<Call> CallsTo(const std::string& method) const;
  std::size_t CountOf(const std::string& method) const;
  void ClearCalls();
  std::optional<AdSdkConfiguration> configuration() const;
  std::vector<AdRewardedRequest> rewardedRequests() const;
  bool IsBannerShown(const std::string& unit) const;

 private:
  using Task = std::function<void()>;

  void Record(std::string method, std::string unit, std::vector<std::string> args);
  void Deliver(Task task);
  void RunRecorded(const Task& task);
  void WorkerLoop();
  void StopWorker();
  void DeliverLoad(const std::string& unit, LoadScript script, bool rewarded);
  void SetReady(std::map<std::string, bool>& table, const std::string& unit, bool ready);
  bool GetReady(const std::map<std::string, bool>& table, const std::string& unit) const;
  static std::optional<LoadScript> Pop(std::deque<LoadScript>& queue);

  mutable std::mutex mutex_;
  Delivery delivery_;
  std::vector<Call> calls_;
  std::optional<AdSdkConfiguration> configuration_;
  std::vector<AdRewardedRequest> rewardedRequests_;
  std::optional<bool> consentApplicable_;
  AdConsentStatus consent_ = AdConsentStatus::Unknown;
  bool autoInitialize_ = true;
  bool initializeRequested_ = false;
  bool initialized_ = false;
  float bannerHeight_ = 50.0f;
  std::deque<LoadScript> bannerLoads_;
  std::deque<LoadScript> interstitialLoads_;
  std::deque<LoadScript> rewardedLoads_;
  std::deque<ShowScript> interstitialShows_;
  std::deque<ShowScript> rewardedShows_;
  std::map<std::string, bool> interstitialReady_;
  std::map<std::string, bool> rewardedReady_;
  std::map<std::string, bool> bannerShown_;
  std::vector<std::thread::id> deliveryThreads_;
  std::deque<Task> held_;

  // Worker delivery.
  std::deque<Task> workQueue_;
  std::condition_variable workChanged_;
  std::size_t workInFlight_ = 0;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace platform
