/*
 * Imitates an ad SDK on the desktop: loads succeed or fail by a seeded random draw after a made-up
 * delay, and ads are shown by an overlay. Delayed work goes into a heap of jobs that one worker
 * thread runs by due time, so callbacks come from that thread and not from inside the call that
 * caused them. Display requests travel to the overlay through the shared channel, and its reports
 * come back through OnReport, which turns them into jobs. mutex_ guards the ad states and the job
 * heap, and is released before callbacks run.
 */
#include "platform/ads/DesktopAdSdk.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace platform {

namespace {

constexpr const char* kNoFill = "NO_FILL";

// The standard heap keeps its greatest element in front, so the comparison is reversed to bring
// the earliest due job there. Jobs due at the same moment run in the order they were scheduled: of
// two due at 5.0 with orders 3 and 4, order 3 goes first.
bool JobAfter(const auto& a, const auto& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

// Settings given in the options win over the ones loaded from the data folder. Without an engine
// or a data path the defaults apply.
DesktopAdSettings SettingsFor(const DesktopAdSdk::Options& options) {
  if (options.settings) return *options.settings;
  if (engine::Engine::TryGet() && !engine::Application::persistentDataPath().empty())
    return DesktopAdSettings::LoadFrom(engine::Application::persistentDataPath());
  return {};
}

// A seed in the settings beats the one from the options. With neither, two draws from the device
// fill the upper and lower halves of the 64 bits, and runs differ.
std::uint64_t SeedFor(const DesktopAdSettings& settings, std::optional<std::uint64_t> fallback) {
  if (settings.seed) return *settings.seed;
  if (fallback) return *fallback;
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// The kind in front keeps one unit name used for two kinds apart in generations_: kind 1 and unit
// "home" give "1:home", kind 2 gives "2:home".
std::string Key(int kind, const std::string& unit) { return std::to_string(kind) + ":" + unit; }

}  // namespace

DesktopAdSdk::DesktopAdSdk() : DesktopAdSdk(Options{}) {}

// The initialisers read options_ and then settings_, so the class must declare those two ahead of
// the members built from them. The worker starts last, in the body, when the members it uses
// exist.
DesktopAdSdk::DesktopAdSdk(Options options)
    : options_(std::move(options)),
      settings_(SettingsFor(options_)),
      channel_(std::make_shared<DesktopAdChannel>()),
      random_(SeedFor(settings_, options_.seed)) {
  channel_->SetReceiver([this](const DesktopAdReport& report) { OnReport(report); });
  worker_ = std::thread([this]() { WorkerLoop(); });
}

DesktopAdSdk::~DesktopAdSdk() {
  // The overlay shares ownership of the channel and can outlive this object, so the receiver,
  // which captures this, is cleared before anything else is taken down.
  channel_->SetReceiver(nullptr);
  {
    std::lock_guard lock(mutex_);
    // Set under the lock so that the worker cannot check the flag, miss the notification and then
    // sleep for good.
    stopping_ = true;
  }
  changed_.notify_all();
  // A task already running is finished first. mutex_ must be free here, since the worker needs it
  // to leave its loop, and the destructor must not run on the worker itself.
  worker_.join();
  // The overlay lives in an engine that may already be gone; the handle
  // reads null then.
  if (DesktopAdOverlay* overlay = overlay_.get(); overlay && engine::Engine::TryGet())
    engine::Destroy(overlay->gameObject());
}

// --- the worker ----------------------------------------------------------

double DesktopAdSdk::Now() const {
  if (options_.clock) return options_.clock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Called with mutex_ held. In the waiting mode, if nextOrder_ was 7 at the last WaitForDue, jobs 0
// to 6 may run once due by that reading, while job 7 is held back even with the same due time.
bool DesktopAdSdk::Deliverable(const Job& job, double now) const {
  if (!options_.deliverWhenWaited) return job.due <= now;
  // Only what was scheduled before the last wait: a job made later in the
  // frame, due at once by the same clock reading, waits for the next one.
  return job.due <= released_ && job.order < releasedOrder_;
}

// Takes mutex_ itself, so callers leave their own locked scope first. Once shutdown has begun the
// task is dropped without a word.
void DesktopAdSdk::Schedule(double delay, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    // A negative delay counts as zero, so a job is never due before the moment it was scheduled.
    jobs_.push_back(Job{Now() + std::max(0.0, delay), nextOrder_++, std::move(task)});
    std::push_heap(jobs_.begin(), jobs_.end(), JobAfter<Job, Job>);
  }
  changed_.notify_all();
}

void DesktopAdSdk::WorkerLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (jobs_.empty()) {
      changed_.wait(lock);
      continue;
    }
    const double now = Now();
    if (Deliverable(jobs_.front(), now)) {
      std::pop_heap(jobs_.begin(), jobs_.end(), JobAfter<Job, Job>);
      Job job = std::move(jobs_.back());
      jobs_.pop_back();
      // Counts the job while it is in neither the heap nor finished, so WaitForDue and
      // PendingCount still see it.
      ++running_;
      // Tasks lock mutex_ themselves, through Finish or Schedule for example, so holding it here
      // would deadlock. The job was moved out first because the heap may change meanwhile.
      lock.unlock();
      job.task();
      lock.lock();
      --running_;
      // Wakes WaitForDue, whose condition depends on running_ and on the front of the heap.
      changed_.notify_all();
      continue;
    }
    // Due but held for the next wait, which wakes the worker.
    if (jobs_.front().due <= now) {
      changed_.wait(lock);
      continue;
    }
    // A test clock moves without telling anyone, so it is polled.
    const double wait = options_.clock ? options_.pollInterval : jobs_.front().due - now;
    // With the steady clock, a front job due at 10.0 seen at 9.2 gives a sleep of 0.8 seconds. If
    // a job due at 9.5 arrives meanwhile, Schedule wakes the worker and the loop looks at the new
    // front.
    changed_.wait_for(lock, std::chrono::duration<double>(wait));
  }
  // Loads still in flight at shutdown are dropped with their callbacks.
  jobs_.clear();
}

// Blocks until the jobs deliverable at the time of the call have finished. The time is read once,
// so jobs falling due later do not prolong the wait. A task must not call this: its own count in
// running_ would keep the condition false until shutdown.
void DesktopAdSdk::WaitForDue() {
  std::unique_lock lock(mutex_);
  const double now = Now();
  if (options_.deliverWhenWaited) {
    released_ = now;
    releasedOrder_ = nextOrder_;
    // The worker sleeps while nothing waits; each frame wakes it only then.
    if (!jobs_.empty()) changed_.notify_all();
  }
  changed_.wait(lock, [this, now]() {
    return stopping_ || (running_ == 0 && (jobs_.empty() || !Deliverable(jobs_.front(), now)));
  });
}

std::size_t DesktopAdSdk::PendingCount() const {
  std::lock_guard lock(mutex_);
  return jobs_.size() + running_;
}

// --- initialisation and consent -----------------------------------------

void DesktopAdSdk::Initialize(const AdSdkConfiguration& configuration) {
  engine::Debug::Log("DesktopAdSdk: initialising for ad unit " + configuration.adUnitId);
  Overlay();
  // Initialisation completes as a job, so IsInitialized can still be false right after this call
  // returns. The flag is set before the callback, which therefore finds the SDK initialised.
  Schedule(0, [this]() {
    {
      std::lock_guard lock(mutex_);
      initialized_ = true;
    }
    Notify(&AdSdkCallbacks::initialised, std::optional<bool>(false));
  });
}

void DesktopAdSdk::LoadPluginsForAdUnits(const std::vector<std::string>& /*adUnits*/) {}

bool DesktopAdSdk::IsInitialized() const {
  std::lock_guard lock(mutex_);
  return initialized_;
}

std::optional<bool> DesktopAdSdk::IsConsentApplicable() const {
  std::lock_guard lock(mutex_);
  // No answer is given until initialisation is done; after that consent is reported as not
  // applicable, matching the value sent with the initialised callback.
  return initialized_ ? std::optional<bool>(false) : std::nullopt;
}

void DesktopAdSdk::GrantConsent() {
  std::lock_guard lock(mutex_);
  consent_ = AdConsentStatus::Granted;
}

void DesktopAdSdk::RevokeConsent() {
  std::lock_guard lock(mutex_);
  consent_ = AdConsentStatus::Denied;
}

AdConsentStatus DesktopAdSdk::CurrentConsentStatus() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

// --- loads -----------------------------------------------------------------

const DesktopAdKindSettings& DesktopAdSdk::KindSettings(Kind kind) const {
  switch (kind) {
    case Kind::Banner: return settings_.banner;
    case Kind::Interstitial: return settings_.interstitial;
    case Kind::Rewarded: return settings_.rewarded;
  }
  return settings_.banner;
}

// Returns a reference into shared state, so callers hold mutex_ for as long as they use it.
std::map<std::string, DesktopAdSdk::AdState>& DesktopAdSdk::States(Kind kind) {
  return kind == Kind::Banner ? banners_ : kind == Kind::Interstitial ? interstitials_ : rewardeds_;
}

const std::map<std::string, DesktopAdSdk::AdState>& DesktopAdSdk::States(Kind kind) const {
  return kind == Kind::Banner ? banners_ : kind == Kind::Interstitial ? interstitials_ : rewardeds_;
}

bool DesktopAdSdk::IsReady(Kind kind, const std::string& unit) const {
  std::lock_guard lock(mutex_);
  const auto& states = States(kind);
  auto found = states.find(unit);
  return found != states.end() && found->second == AdState::Ready;
}

// Decides the outcome at once and schedules Finish to announce it after the latency. A banner
// skips both early checks, so asking again starts a new load that replaces the one in flight.
void DesktopAdSdk::Request(Kind kind, const std::string& unit) {
  std::uint64_t generation;
  bool filled;
  double latency;
  {
    std::lock_guard lock(mutex_);
    AdState& state = States(kind)[unit];
    if (kind != Kind::Banner && state == AdState::Loading) {
      engine::Debug::Log("DesktopAdSdk: " + unit + " is loading already");
      return;
    }
    // An ad already loaded is announced again with no new draw. Its generation stays as it is, so
    // Finish accepts the job.
    if (kind != Kind::Banner && state == AdState::Ready) {
      generation = generations_[Key(static_cast<int>(kind), unit)];
      filled = true;
      latency = 0;
    } else {
      state = AdState::Loading;
      // The new number makes a Finish still waiting from an earlier load stale.
      generation = ++generations_[Key(static_cast<int>(kind), unit)];
      const DesktopAdKindSettings& kindSettings = KindSettings(kind);
      std::uniform_real_distribution<double> unit01(0.0, 1.0);
      // The draw lies in the range from 0 up to but not including 1, so a fill rate of 1 succeeds
      // each time and 0 never does. Fill is drawn before latency; swapping them changes what a
      // given seed produces.
      filled = unit01(random_) < kindSettings.fillRate;
      // With latencies from 0.5 to 2.5 and a draw of 0.25, the load takes 0.5 + 2.0 * 0.25 = 1.0
      // second.
      latency = kindSettings.minLatency + (kindSettings.maxLatency - kindSettings.minLatency) * unit01(random_);
    }
  }
  Schedule(latency, [this, kind, unit, generation, filled]() { Finish(kind, unit, generation, filled); });
}

void DesktopAdSdk::Finish(Kind kind, const std::string& unit, std::uint64_t generation, bool filled) {
  float bannerHeight = 0;
  {
    std::lock_guard lock(mutex_);
    // A load that was replaced, or whose banner was destroyed, ends here without a state change or
    // a callback.
    if (generations_[Key(static_cast<int>(kind), unit)] != generation) return;
    auto& states = States(kind);
    auto found = states.find(unit);
    if (found == states.end()) return;
    found->second = filled ? AdState::Ready : AdState::None;
    if (kind == Kind::Banner && filled) {
      const auto& [position, size] = bannerPlaces_[unit];
      bannerHeight = static_cast<float>(size.height);
      DesktopAdRequest place;
      place.kind = DesktopAdRequest::Kind::PlaceBanner;
      place.unit = unit;
      place.position = position;
      place.size = size;
      auto visible = bannerVisible_.find(unit);
      // A banner is visible unless ShowBanner said otherwise, including while the load was still
      // under way.
      place.visible = visible == bannerVisible_.end() || visible->second;
      // Posted under the lock, so a DestroyBanner on another thread cannot slip its removal in
      // between the generation check and this placement.
      channel_->Post(std::move(place));
    }
  }
  // The lock is released by now, so a callback may call back into the SDK.
  switch (kind) {
    case Kind::Banner:
      if (filled) {
        Notify(&AdSdkCallbacks::bannerLoaded, unit, bannerHeight);
      } else {
        Notify(&AdSdkCallbacks::bannerFailed, unit, std::string(kNoFill));
      }
      break;
    case Kind::Interstitial:
      if (filled) {
        Notify(&AdSdkCallbacks::interstitialLoaded, unit);
      } else {
        Notify(&AdSdkCallbacks::interstitialFailed, unit, std::string(kNoFill));
      }
      break;
    case Kind::Rewarded:
      if (filled) {
        Notify(&AdSdkCallbacks::rewardedLoaded, unit);
      } else {
        Notify(&AdSdkCallbacks::rewardedFailedToLoad, unit, std::string(kNoFill));
      }
      break;
  }
}

// --- banner ----------------------------------------------------------------

void DesktopAdSdk::CreateBanner(const std::string& unit, AdBannerPosition position, AdSize size) {
  Overlay();
  {
    std::lock_guard lock(mutex_);
    // Stored before the request, because Finish reads the place from here when the load succeeds.
    bannerPlaces_[unit] = {position, size};
  }
  Request(Kind::Banner, unit);
}

void DesktopAdSdk::ShowBanner(const std::string& unit, bool show) {
  Overlay();
  std::lock_guard lock(mutex_);
  // Remembered for a load that finishes later; the request posted below serves a banner already
  // placed.
  bannerVisible_[unit] = show;
  DesktopAdRequest request;
  request.kind = DesktopAdRequest::Kind::SetBannerVisible;
  request.unit = unit;
  request.visible = show;
  channel_->Post(std::move(request));
}

void DesktopAdSdk::DestroyBanner(const std::string& unit) {
  std::lock_guard lock(mutex_);
  banners_.erase(unit);
  bannerPlaces_.erase(unit);
  bannerVisible_.erase(unit);
  // The counter outlives the erased entries on purpose: create, destroy and create again give 1, 2
  // and 3, so the first load's Finish cannot pass for the third number's.
  ++generations_[Key(static_cast<int>(Kind::Banner), unit)];
  DesktopAdRequest request;
  request.kind = DesktopAdRequest::Kind::RemoveBanner;
  request.unit = unit;
  channel_->Post(std::move(request));
}

// --- full-screen ads ---------------------------------------------------------

void DesktopAdSdk::RequestInterstitial(const std::string& unit, const std::string& /*keywords*/,
                                       const std::string& /*userDataKeywords*/) {
  Request(Kind::Interstitial, unit);
}

bool DesktopAdSdk::IsInterstitialReady(const std::string& unit) const { return IsReady(Kind::Interstitial, unit); }

void DesktopAdSdk::RequestRewarded(const std::string& unit, const AdRewardedRequest& /*request*/) {
  Request(Kind::Rewarded, unit);
}

bool DesktopAdSdk::HasRewarded(const std::string& unit) const { return IsReady(Kind::Rewarded, unit); }

void DesktopAdSdk::ShowInterstitial(const std::string& unit) {
  if (!Overlay()) {
    engine::Debug::LogError("DesktopAdSdk: no engine to show the interstitial " + unit + " in");
    return;
  }
  std::lock_guard lock(mutex_);
  auto found = interstitials_.find(unit);
  if (found == interstitials_.end() || found->second != AdState::Ready) {
    engine::Debug::LogWarning("DesktopAdSdk: no interstitial ready for " + unit);
    return;
  }
  if (fullScreenShowing_) {
    engine::Debug::LogWarning("DesktopAdSdk: a full-screen ad is showing already");
    return;
  }
  // A show uses the ad up, and another needs a new request. This comes after the checks, so a
  // refused show leaves the loaded ad ready.
  found->second = AdState::None;
  fullScreenShowing_ = true;
  DesktopAdRequest request;
  request.kind = DesktopAdRequest::Kind::OpenInterstitial;
  request.unit = unit;
  request.countdown = settings_.interstitialCountdown;
  channel_->Post(std::move(request));
}

// Unlike an interstitial, a refused rewarded ad is reported through a callback. The checks are
// ordered, so a unit with nothing loaded gets NO_AD_READY even when another ad is showing.
void DesktopAdSdk::ShowRewarded(const std::string& unit, const std::string& /*customData*/) {
  const bool canShow = Overlay() != nullptr;
  std::string error;
  {
    std::lock_guard lock(mutex_);
    auto found = rewardeds_.find(unit);
    if (found == rewardeds_.end() || found->second != AdState::Ready) {
      error = "NO_AD_READY";
    } else if (fullScreenShowing_) {
      error = "AD_ALREADY_SHOWING";
    } else if (!canShow) {
      error = "NO_DISPLAY";
    } else {
      found->second = AdState::None;
      fullScreenShowing_ = true;
      DesktopAdRequest request;
      request.kind = DesktopAdRequest::Kind::OpenRewarded;
      request.unit = unit;
      request.countdown = settings_.rewardedDuration;
      channel_->Post(std::move(request));
    }
  }
  if (!error.empty())
    Schedule(0, [this, unit, error]() { Notify(&AdSdkCallbacks::rewardedFailedToPlay, unit, error); });
}

// Reuses the overlay while its handle is live and opens another on the same channel once it reads
// null. overlay_ is not guarded by mutex_, so this belongs on the main thread and not in a job.
DesktopAdOverlay* DesktopAdSdk::Overlay() {
  if (DesktopAdOverlay* overlay = overlay_.get()) return overlay;
  if (!engine::Engine::TryGet()) return nullptr;
  overlay_ = DesktopAdOverlay::Open(channel_);
  return overlay_.get();
}

void DesktopAdSdk::OnReport(const DesktopAdReport& report) {
  using ReportKind = DesktopAdReport::Kind;
  // The report is a reference that ends with this call, so the jobs capture a copy of the unit.
  const std::string unit = report.unit;
  switch (report.kind) {
    case ReportKind::InterstitialShown:
      // Both callbacks sit in one job, which keeps the impression directly after the shown event.
      Schedule(0, [this, unit, json = ImpressionJson(unit, "Fullscreen")]() {
        Notify(&AdSdkCallbacks::interstitialShown, unit);
        Notify(&AdSdkCallbacks::impressionTracked, unit, json);
      });
      break;
    case ReportKind::InterstitialClicked:
      Schedule(0, [this, unit]() { Notify(&AdSdkCallbacks::interstitialClicked, unit); });
      break;
    case ReportKind::InterstitialClosed:
      {
        std::lock_guard lock(mutex_);
        // Cleared before the callback is scheduled, so a handler of the dismissal can show the
        // next full-screen ad. Both kinds share this flag.
        fullScreenShowing_ = false;
      }
      Schedule(0, [this, unit]() { Notify(&AdSdkCallbacks::interstitialDismissed, unit); });
      break;
    case ReportKind::RewardedShown:
      Schedule(0, [this, unit, json = ImpressionJson(unit, "Rewarded Video")]() {
        Notify(&AdSdkCallbacks::rewardedShown, unit);
        Notify(&AdSdkCallbacks::impressionTracked, unit, json);
      });
      break;
    case ReportKind::RewardedClicked:
      Schedule(0, [this, unit]() { Notify(&AdSdkCallbacks::rewardedClicked, unit); });
      break;
    case ReportKind::RewardedClosed:
      {
        std::lock_guard lock(mutex_);
        fullScreenShowing_ = false;
      }
      Schedule(0, [this, unit, watched = report.watched, label = settings_.rewardLabel,
                   amount = static_cast<float>(settings_.rewardAmount)]() {
        // The reward comes before the closing event, so a handler of the latter already knows
        // whether one was earned. An ad closed early sends the closing event alone.
        if (watched) Notify(&AdSdkCallbacks::rewardReceived, unit, label, amount);
        Notify(&AdSdkCallbacks::rewardedClosed, unit);
      });
      break;
  }
}

// The ordered JSON type keeps the fields in the order written here. For unit "home" and format
// "Fullscreen", id is "desktop-home" and adunit_name is "Desktop Fullscreen"; the revenue is a
// string, not a number.
std::string DesktopAdSdk::ImpressionJson(const std::string& unit, const char* format) const {
  nlohmann::ordered_json impression = {
      {"adunit", unit},
      {"adunit_name", std::string("Desktop ") + format},
      {"adunit_format", format},
      {"id", "desktop-" + unit},
      {"currency", "USD"},
      {"publisher_revenue", "0"},
      {"network_name", "desktop"},
      {"network_placement_id", ""},
      {"adgroup_id", ""},
      {"adgroup_name", "desktop"},
      {"adgroup_type", "network"},
      {"adgroup_priority", "1"},
      {"country", ""},
      {"precision", "estimated"},
  };
  return impression.dump();
}

}  // namespace platform
