/*
 * Plays an ad SDK from queued scripts: a load or show call is recorded, takes the next script of
 * its kind and turns it into callbacks. Callbacks travel as tasks through Deliver, which runs them
 * at once on the caller's thread, hands them to a worker, or holds them until DeliverHeld. The
 * shared state is guarded by mutex_, which is released before a task runs so that a callback may
 * call the fake again. A script must be queued before the call it is meant for, because it is
 * taken during that call and not at delivery.
 */
#include "platform/ads/FakeAdSdk.h"

#include <algorithm>
#include <charconv>

namespace platform {

namespace {

std::string NumberText(double value) {
  char buffer[64];
  // Without a precision argument to_chars writes the shortest text that reads back as the same
  // double, whatever the locale: 0.5 becomes "0.5". The buffer is well above the longest such
  // text.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string FlagText(bool value) { return value ? "true" : "false"; }

std::string JoinTexts(const std::vector<std::string>& texts) {
  std::string joined;
  for (const std::string& text : texts) {
    if (!joined.empty()) joined += ',';
    joined += text;
  }
  return joined;
}

}  // namespace

FakeAdSdk::FakeAdSdk(Delivery delivery) : delivery_(delivery) {}

FakeAdSdk::~FakeAdSdk() { StopWorker(); }

// Joins the worker after it has emptied workQueue_; tasks still in held_ are not run. It must not
// be reached from a callback on the worker, as a thread cannot join itself.
void FakeAdSdk::StopWorker() {
  {
    // Set under the lock so the worker cannot test the flag, miss the change and then sleep
    // through the notification.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  workChanged_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void FakeAdSdk::WorkerLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    workChanged_.wait(lock, [this]() { return stopping_ || !workQueue_.empty(); });
    // Whatever was queued before the stop is still delivered, so a test that
    // destroys the fake right after a call does not lose a callback silently.
    if (workQueue_.empty()) return;
    Task task = std::move(workQueue_.front());
    workQueue_.pop_front();
    // Counted before the lock is released: the queue may now be empty while this task still runs,
    // and Drain has to wait for it.
    ++workInFlight_;
    lock.unlock();
    RunRecorded(task);
    lock.lock();
    --workInFlight_;
    // Wakes Drain, which waits on the same condition variable as the worker.
    workChanged_.notify_all();
  }
}

void FakeAdSdk::RunRecorded(const Task& task) {
  {
    std::lock_guard lock(mutex_);
    // Noted before the task runs, so a callback already finds its own thread in the list. There is
    // one entry per task, even when a task sends several notifications.
    deliveryThreads_.push_back(std::this_thread::get_id());
  }
  task();
}

void FakeAdSdk::Deliver(Task task) {
  Delivery delivery;
  {
    std::lock_guard lock(mutex_);
    // The mode is copied so that the choice below the lock matches the one made inside it, even if
    // SetDelivery is called in between.
    delivery = delivery_;
    if (delivery == Delivery::Worker) {
      // Started on first use, so fakes that deliver inline run no thread.
      if (!worker_.joinable()) worker_ = std::thread([this]() { WorkerLoop(); });
      workQueue_.push_back(std::move(task));
    } else if (delivery == Delivery::Held) {
      held_.push_back(std::move(task));
    }
  }
  if (delivery == Delivery::Worker) {
    workChanged_.notify_all();
  } else if (delivery == Delivery::Inline) {
    // Runs outside the lock, since RunRecorded and the tasks' SetReady take mutex_ themselves. The
    // task was moved from only in the other two modes.
    RunRecorded(task);
  }
}

// Runs held tasks on the calling thread, oldest first. Taking one at a time with the lock released
// means that tasks held by a callback during the loop are delivered in this same call.
void FakeAdSdk::DeliverHeld() {
  for (;;) {
    Task task;
    {
      std::lock_guard lock(mutex_);
      if (held_.empty()) return;
      task = std::move(held_.front());
      held_.pop_front();
    }
    RunRecorded(task);
  }
}

std::size_t FakeAdSdk::HeldCount() const {
  std::lock_guard lock(mutex_);
  return held_.size();
}

// Waits for the worker's tasks only; held ones do not count. Calling it from a worker callback
// would never return, because that callback's own task is still in flight.
void FakeAdSdk::Drain() {
  std::unique_lock lock(mutex_);
  workChanged_.wait(lock, [this]() { return workQueue_.empty() && workInFlight_ == 0; });
}

std::vector<std::thread::id> FakeAdSdk::DeliveryThreads() const {
  std::lock_guard lock(mutex_);
  return deliveryThreads_;
}

// Takes mutex_ itself, so callers record first and lock afterwards.
void FakeAdSdk::Record(std::string method, std::string unit, std::vector<std::string> args) {
  std::lock_guard lock(mutex_);
  calls_.push_back(Call{std::move(method), std::move(unit), std::move(args)});
}

// --- AdSdk ---------------------------------------------------------------

void FakeAdSdk::Initialize(const AdSdkConfiguration& configuration) {
  Record("Initialize", configuration.adUnitId, {JoinTexts(configuration.mediatedNetworks)});
  bool report;
  {
    std::lock_guard lock(mutex_);
    configuration_ = configuration;
    initializeRequested_ = true;
    report = autoInitialize_;
  }
  // Called after the lock is released because CompleteInitialization locks again.
  if (report) CompleteInitialization();
}

// Does nothing before Initialize or on a second call, so the initialised callback is sent once at
// most. With automatic completion off, a test calls this to choose the moment.
void FakeAdSdk::CompleteInitialization() {
  std::optional<bool> applicable;
  {
    std::lock_guard lock(mutex_);
    if (!initializeRequested_ || initialized_) return;
    // Set before delivery: IsInitialized already answers true while the callback is still held or
    // queued.
    initialized_ = true;
    // The callback carries the answer as it stands now; a later SetConsentApplicable changes only
    // what IsConsentApplicable returns.
    applicable = consentApplicable_;
  }
  Deliver([this, applicable]() { Notify(&AdSdkCallbacks::initialised, applicable); });
}

void FakeAdSdk::LoadPluginsForAdUnits(const std::vector<std::string>& adUnits) {
  Record("LoadPluginsForAdUnits", "", adUnits);
}

bool FakeAdSdk::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

std::optional<bool> FakeAdSdk::IsConsentApplicable() const {
  std::lock_guard lock(mutex_);
  return initialized_ ? consentApplicable_ : std::nullopt;
}

void FakeAdSdk::GrantConsent() {
  Record("GrantConsent", "", {});
  std::lock_guard lock(mutex_);
  consent_ = AdConsentStatus::Granted;
}

void FakeAdSdk::RevokeConsent() {
  Record("RevokeConsent", "", {});
  std::lock_guard lock(mutex_);
  consent_ = AdConsentStatus::Denied;
}

AdConsentStatus FakeAdSdk::CurrentConsentStatus() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

void FakeAdSdk::CreateBanner(const std::string& unit, AdBannerPosition position, AdSize size) {
  Record("CreateBanner", unit,
         {std::to_string(static_cast<int>(position)), std::to_string(size.width) + "x" + std::to_string(size.height)});
  std::optional<LoadScript> script;
  float height;
  {
    std::lock_guard lock(mutex_);
    // Taken at the call, together with the height, so later scripting does not alter a banner
    // already on its way.
    script = Pop(bannerLoads_);
    height = bannerHeight_;
  }
  // Only Failed matters for a banner: no script and LoadedThenExpired both end in bannerLoaded.
  if (script && script->result == LoadResult::Failed) {
    Deliver([this, unit, error = script->error]() { Notify(&AdSdkCallbacks::bannerFailed, unit, error); });
    return;
  }
  Deliver([this, unit, height]() { Notify(&AdSdkCallbacks::bannerLoaded, unit, height); });
}

void FakeAdSdk::ShowBanner(const std::string& unit, bool show) {
  Record("ShowBanner", unit, {FlagText(show)});
  std::lock_guard lock(mutex_);
  // Kept whether or not the banner was created or has loaded; IsBannerShown reports the last wish,
  // not the load state.
  bannerShown_[unit] = show;
}

void FakeAdSdk::DestroyBanner(const std::string& unit) {
  Record("DestroyBanner", unit, {});
  std::lock_guard lock(mutex_);
  bannerShown_.erase(unit);
}

bool FakeAdSdk::IsBannerShown(const std::string& unit) const {
  std::lock_guard lock(mutex_);
  auto found = bannerShown_.find(unit);
  return found != bannerShown_.end() && found->second;
}

void FakeAdSdk::RequestInterstitial(const std::string& unit, const std::string& keywords,
                                    const std::string& userDataKeywords) {
  Record("RequestInterstitial", unit, {keywords, userDataKeywords});
  std::optional<LoadScript> script;
  {
    std::lock_guard lock(mutex_);
    script = Pop(interstitialLoads_);
  }
  // With no script queued, a default-constructed LoadScript decides the outcome.
  DeliverLoad(unit, script.value_or(LoadScript{}), false);
}

void FakeAdSdk::RequestRewarded(const std::string& unit, const AdRewardedRequest& request) {
  Record("RequestRewarded", unit,
         {JoinTexts(request.mediationSettings), request.keywords, request.userDataKeywords, request.customerId,
          NumberText(request.latitude), NumberText(request.longitude)});
  std::optional<LoadScript> script;
  {
    std::lock_guard lock(mutex_);
    rewardedRequests_.push_back(request);
    script = Pop(rewardedLoads_);
  }
  DeliverLoad(unit, script.value_or(LoadScript{}), true);
}

// Readiness changes when the callback is delivered, as a real SDK's ad is
// ready only once it says so.
void FakeAdSdk::DeliverLoad(const std::string& unit, LoadScript script, bool rewarded) {
  // Member pointers select the callbacks for the kind of ad, so both kinds share the code below.
  auto loaded = rewarded ? &AdSdkCallbacks::rewardedLoaded : &AdSdkCallbacks::interstitialLoaded;
  auto failed = rewarded ? &AdSdkCallbacks::rewardedFailedToLoad : &AdSdkCallbacks::interstitialFailed;
  auto expired = rewarded ? &AdSdkCallbacks::rewardedExpired : &AdSdkCallbacks::interstitialExpired;
  // Refers to a member map, not a local, so the tasks may capture it by reference and use it after
  // this method has returned.
  auto& ready = rewarded ? rewardedReady_ : interstitialReady_;
  if (script.result == LoadResult::Failed) {
    // Leaves the table alone: a unit that was ready from an earlier load stays ready after a
    // failed one.
    Deliver([this, failed, unit, error = script.error]() { Notify(failed, unit, error); });
    return;
  }
  Deliver([this, loaded, unit, &ready]() {
    // Set before the notification so that a callback can show the ad straight away.
    SetReady(ready, unit, true);
    Notify(loaded, unit);
  });
  if (script.result == LoadResult::LoadedThenExpired) {
    // A second task, not part of the first: in Held mode LoadedThenExpired adds two to HeldCount,
    // and the ad is ready between them.
    Deliver([this, expired, unit, &ready]() {
      SetReady(ready, unit, false);
      Notify(expired, unit);
    });
  }
}

void FakeAdSdk::SetReady(std::map<std::string, bool>& table, const std::string& unit, bool ready) {
  std::lock_guard lock(mutex_);
  table[unit] = ready;
}

bool FakeAdSdk::GetReady(const std::map<std::string, bool>& table, const std::string& unit) const {
  std::lock_guard lock(mutex_);
  auto found = table.find(unit);
  // A unit never loaded counts as not ready, and find adds no entry for it.
  return found != table.end() && found->second;
}

bool FakeAdSdk::IsInterstitialReady(const std::string& unit) const { return GetReady(interstitialReady_, unit); }

bool FakeAdSdk::HasRewarded(const std::string& unit) const { return GetReady(rewardedReady_, unit); }

void FakeAdSdk::ShowInterstitial(const std::string& unit) {
  Record("ShowInterstitial", unit, {});
  ShowScript script;
  {
    std::lock_guard lock(mutex_);
    // The script is taken before readiness is checked, so showing an ad that is not ready still
    // uses one up.
    if (!interstitialShows_.empty()) {
      script = interstitialShows_.front();
      interstitialShows_.pop_front();
    }
    auto found = interstitialReady_.find(unit);
    // Showing what is not loaded does nothing, as the SDK it stands for.
    if (found == interstitialReady_.end() || !found->second) return;
    // A display failure sends no callback and leaves the ad ready, unlike ShowRewarded, which
    // reports it and uses the ad up.
    if (script.result == ShowResult::DisplayFailure) return;
    // Cleared at the call, not at delivery, so a second show made before the callbacks arrive
    // finds nothing to show.
    found->second = false;
  }
  // One task sends the whole sequence, so no other task's callbacks on the same delivery path come
  // between shown and dismissed.
  Deliver([this, unit, script]() {
    Notify(&AdSdkCallbacks::interstitialShown, unit);
    if (!script.impressionJson.empty()) Notify(&AdSdkCallbacks::impressionTracked, unit, script.impressionJson);
    if (script.clicked) Notify(&AdSdkCallbacks::interstitialClicked, unit);
    Notify(&AdSdkCallbacks::interstitialDismissed, unit);
  });
}

void FakeAdSdk::ShowRewarded(const std::string& unit, const std::string& customData) {
  Record("ShowRewarded", unit, {customData});
  ShowScript script;
  bool ready;
  {
    std::lock_guard lock(mutex_);
    if (!rewardedShows_.empty()) {
      script = rewardedShows_.front();
      rewardedShows_.pop_front();
    }
    auto found = rewardedReady_.find(unit);
    ready = found != rewardedReady_.end() && found->second;
    // Cleared even when the script then says DisplayFailure; the unit needs a new load before it
    // can be shown again.
    if (ready) found->second = false;
  }
  // Comes before the script's result: an unready unit reports NO_AD_LOADED whatever the script
  // said, and the script is spent.
  if (!ready) {
    Deliver([this, unit]() { Notify(&AdSdkCallbacks::rewardedFailedToPlay, unit, std::string("NO_AD_LOADED")); });
    return;
  }
  if (script.result == ShowResult::DisplayFailure) {
    Deliver([this, unit, error = script.error]() { Notify(&AdSdkCallbacks::rewardedFailedToPlay, unit, error); });
    return;
  }
  Deliver([this, unit, script]() {
    Notify(&AdSdkCallbacks::rewardedShown, unit);
    if (!script.impressionJson.empty()) Notify(&AdSdkCallbacks::impressionTracked, unit, script.impressionJson);
    if (script.clicked) Notify(&AdSdkCallbacks::rewardedClicked, unit);
    switch (script.result) {
      case ShowResult::Completed:
        Notify(&AdSdkCallbacks::rewardReceived, unit, script.label, script.amount);
        Notify(&AdSdkCallbacks::rewardedClosed, unit);
        break;
      case ShowResult::ClosedWithoutReward:
        Notify(&AdSdkCallbacks::rewardedClosed, unit);
        break;
      // The reverse order of Completed, for testing a game that gets the close before the reward.
      case ShowResult::RewardAfterClose:
        Notify(&AdSdkCallbacks::rewardedClosed, unit);
        Notify(&AdSdkCallbacks::rewardReceived, unit, script.label, script.amount);
        break;
      // Already answered above by rewardedFailedToPlay, so no task gets here with it.
      case ShowResult::DisplayFailure:
        break;
    }
  });
}

// --- scripting -----------------------------------------------------------

void FakeAdSdk::SetDelivery(Delivery delivery) {
  std::lock_guard lock(mutex_);
  // Applies to later deliveries only. Tasks already held stay until DeliverHeld, even after a
  // switch to another mode.
  delivery_ = delivery;
}

void FakeAdSdk::SetConsentApplicable(std::optional<bool> applicable) {
  std::lock_guard lock(mutex_);
  consentApplicable_ = applicable;
}

void FakeAdSdk::SetAutoInitialize(bool automatic) {
  std::lock_guard lock(mutex_);
  autoInitialize_ = automatic;
}

void FakeAdSdk::SetBannerHeight(float height) {
  std::lock_guard lock(mutex_);
  bannerHeight_ = height;
}

void FakeAdSdk::ScriptBannerLoad(LoadScript script) {
  std::lock_guard lock(mutex_);
  // The queue is shared by all units: the next CreateBanner takes the front script, whichever unit
  // it names. The other script queues work alike.
  bannerLoads_.push_back(std::move(script));
}

void FakeAdSdk::ScriptInterstitialLoad(LoadScript script) {
  std::lock_guard lock(mutex_);
  interstitialLoads_.push_back(std::move(script));
}

void FakeAdSdk::ScriptRewardedLoad(LoadScript script) {
  std::lock_guard lock(mutex_);
  rewardedLoads_.push_back(std::move(script));
}

void FakeAdSdk::ScriptInterstitialShow(ShowScript script) {
  std::lock_guard lock(mutex_);
  interstitialShows_.push_back(std::move(script));
}

void FakeAdSdk::ScriptRewardedShow(ShowScript script) {
  std::lock_guard lock(mutex_);
  rewardedShows_.push_back(std::move(script));
}

// Sends the expiry without checking that the unit was loaded. Readiness drops on delivery, so in
// Held mode the ad can still be shown until DeliverHeld.
void FakeAdSdk::ExpireInterstitial(const std::string& unit) {
  Deliver([this, unit]() {
    SetReady(interstitialReady_, unit, false);
    Notify(&AdSdkCallbacks::interstitialExpired, unit);
  });
}

void FakeAdSdk::ExpireRewarded(const std::string& unit) {
  Deliver([this, unit]() {
    SetReady(rewardedReady_, unit, false);
    Notify(&AdSdkCallbacks::rewardedExpired, unit);
  });
}

// Removes and returns the front script, or nothing when the queue is empty. It does not lock, so
// the caller must hold mutex_.
std::optional<FakeAdSdk::LoadScript> FakeAdSdk::Pop(std::deque<LoadScript>& queue) {
  if (queue.empty()) return std::nullopt;
  LoadScript script = std::move(queue.front());
  queue.pop_front();
  return script;
}

// --- the record ----------------------------------------------------------

std::vector<FakeAdSdk::Call> FakeAdSdk::calls() const {
  // Returns a copy, which stays steady while the worker's callbacks record further calls.
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<FakeAdSdk::Call> FakeAdSdk::CallsTo(const std::string& method) const {
  std::lock_guard lock(mutex_);
  std::vector<Call> matching;
  std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(matching),
               [&method](const Call& call) { return call.method == method; });
  return matching;
}

// Takes no lock of its own, as CallsTo locks while it copies.
std::size_t FakeAdSdk::CountOf(const std::string& method) const { return CallsTo(method).size(); }

// Forgets the calls only; the configuration, the rewarded requests, readiness and queued scripts
// remain.
void FakeAdSdk::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

std::optional<AdSdkConfiguration> FakeAdSdk::configuration() const {
  std::lock_guard lock(mutex_);
  // Empty until Initialize is called, then the configuration of the latest call.
  return configuration_;
}

std::vector<AdRewardedRequest> FakeAdSdk::rewardedRequests() const {
  std::lock_guard lock(mutex_);
  return rewardedRequests_;
}

}  // namespace platform
