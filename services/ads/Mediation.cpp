/*
 * Runs the game's ads through one back-end held in static state. Initialize creates it, subscribes
 * to its events and starts it; once it is ready, a rewarded video and the banner are requested. A
 * show call stores the caller's callback, and the later dismissal or display failure takes it out,
 * runs it and requests the next ad. Failed loads are requested again after Executor waits that
 * grow up to a cap. The state has no locks, so calls and events belong on the main thread.
 */
#include "services/ads/Mediation.h"

#include <algorithm>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/time/TimeUtils.h"
#include "framework/config/GlobalConfig.h"
#include "framework/executors/Executor.h"
#include "framework/platform/Utils.h"
#include "framework/popups/PopupController.h"
#include "services/ads/IMediation.h"
#include "services/ads/MediationPopup.h"
#include "services/ads/MopubAds.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/IGdprAware.h"

namespace {

// Longest waits, in seconds, between a failed load and the next request. The waits grow by one
// second at a time, so interstitials go 1, 2, 3 and so on up to 25, then stay there.
constexpr int MaxInterstitialRetryDelay = 25;
constexpr int MaxRewardedRetryDelay = 15;

std::unique_ptr<IMediation> MakeDefaultBackend() { return std::make_unique<MopubAds>(); }

void Dispatch(Vantle::EventType type) { EventDispatcher::Instance().Dispatch(type, std::any{}); }

// The attribution client takes only event tokens, so the facade's own named
// events never go to it, whatever mask they are sent with.
Analytics::ClientFlags WithoutAttribution(Analytics::ClientFlags mask) {
  // Clears the Adjust bit and leaves the other bits of the mask as they were.
  return static_cast<Analytics::ClientFlags>(static_cast<int>(mask) & ~static_cast<int>(Analytics::ClientFlags::Adjust));
}

// Runs an action taken out of the facade's state, so that it may start the
// next request without being overwritten afterwards.
void RunIfGiven(const Mediation::Action& action) {
  // Callbacks are optional, and calling an empty std::function throws std::bad_function_call.
  if (action) action();
}

std::string DataText(const Mediation::IInterstitialEventData* data) {
  return data ? engine::detail::DemangledName(typeid(*data)) : std::string();
}

}  // namespace

Mediation::BackendFactory Mediation::backendFactory = MakeDefaultBackend;
Mediation::Clock Mediation::clock;
std::unique_ptr<IMediation> Mediation::mediation;

// ---- Nested types ----------------------------------------------------------

std::string Mediation::Reward::ToString() const { return TarsinExtra::TextFormat::Format("Reward({0}, {1})", label, amount); }

// lastShownSeconds is set ahead of the present, so the first interstitial has to wait for
// FirstDelaySeconds plus the whole interval. It is computed by calling clock, so clock must stay
// declared before it in the class.
Mediation::InterstitialStrategyInterval::InterstitialStrategyInterval(Clock strategyClock)
    : clock(strategyClock ? std::move(strategyClock) : Clock(&TimeUtils::CurrentSeconds)),
      lastShownSeconds(clock() + FirstDelaySeconds) {}

// The comparison is strict: with an interval of 60 and a last ad at 100, a trigger at 160 is
// refused and one at 161 passes.
bool Mediation::InterstitialStrategyInterval::ShouldShowInterstitial(const IInterstitialEventData* /*data*/) {
  return clock() - lastShownSeconds > interval;
}

void Mediation::InterstitialStrategyInterval::OnInterstitialShown() { lastShownSeconds = clock(); }

// A rewarded video restarts the interval just as an interstitial does, so a player who has just
// watched one is not shown an interstitial right after it.
void Mediation::InterstitialStrategyInterval::OnRewardedBonus() { lastShownSeconds = clock(); }

// Both flags start false again, so that an event of an earlier video cannot complete this one.
void Mediation::RewardReceiver::Setup(VideoHandler::Type type, Action rewardCallback, Action dismissCallback) {
  dismissed = false;
  rewarded = false;
  RewardType = type;
  RewardCallback = std::move(rewardCallback);
  NoRewardCallback = std::move(dismissCallback);
}

// Reward and dismissal may come in either order. Each sets its own flag and calls CheckReward, and
// the one that comes second delivers; a reward after the dismissal is logged as an error but still
// delivered.
void Mediation::RewardReceiver::OnRewarded() {
  rewarded = true;
  Mediation::Log("RewardReceiver.OnRewarded", "Reward received");
  if (dismissed) Mediation::Error("RewardReceiver.OnRewarded", "Rewarded event fired after Dismissed event");
  CheckReward();
}

// The dismiss callback runs on dismissal whether or not a reward came, and before the reward
// callback when both are due.
void Mediation::RewardReceiver::OnDismissed() {
  dismissed = true;
  Mediation::Log("RewardReceiver.OnDismissed", "Dismissed");
  Action callback = std::exchange(NoRewardCallback, nullptr);
  RunIfGiven(callback);
  CheckReward();
}

void Mediation::RewardReceiver::CheckReward() {
  if (!dismissed || !rewarded) return;
  Mediation::Log("RewardReceiver.CheckReward", "Delivering reward...");
  // Taking the callback out first means that a repeated event finds nothing left to run.
  Action callback = std::exchange(RewardCallback, nullptr);
  RunIfGiven(callback);
}

void Mediation::RewardReceiver::OnDisplayFailed() {
  Mediation::Log("RewardReceiver.OnDisplayFailed", "Dimissing...");
  Action callback = NoRewardCallback;
  RunIfGiven(callback);
  RewardType = VideoHandler::Type::None;
  RewardCallback = nullptr;
  NoRewardCallback = nullptr;
  dismissed = false;
  rewarded = false;
}

// ---- Static state ----------------------------------------------------------

void Mediation::SetUpStaticState() {
  // Called from Initialize and from both strategy accessors, so the strategy exists even when one
  // of those is used before Initialize. The guard keeps later calls from replacing a strategy set
  // in between.
  if (staticStateSetUp) return;
  staticStateSetUp = true;
  activeInterstitialStrategy = std::make_shared<InterstitialStrategyInterval>(clock);
  rewardReceiver = std::make_unique<RewardReceiver>();
}

void Mediation::ResetForTests() {
  // The waits are stopped before anything is cleared, since one left running would later request
  // an ad from whatever back-end the next test installs.
  if (requestInterstitialRoutine.IsRunning() || requestRewardedVideoRoutine.IsRunning()) {
    if (Executor* executor = Executor::Instance()) {
      executor->StopRoutine(requestInterstitialRoutine);
      executor->StopRoutine(requestRewardedVideoRoutine);
    }
  }
  SupportBanner = true;
  SupportInterstitial = true;
  SdkInitialized = false;
  FirstRVCountEvents = {20, 30};
  FirstRVTimedCountEvents = {{10, 48.0f}, {15, 72.0f}};
  OnAdShown.Clear();
  OnAdDismissed.Clear();
  backendFactory = MakeDefaultBackend;
  clock = nullptr;
  initialized = false;
  mediation.reset();
  bannerCreated = false;
  preloaded = false;
  adsOff = false;
  // Makes the next SetUpStaticState build the strategy again, with the clock in force at that
  // time.
  staticStateSetUp = false;
  activeInterstitialStrategy.reset();
  interstitialDismissHandler = nullptr;
  requestInterstitialRoutine = {};
  requestRewardedVideoRoutine = {};
  delayRequestInterstitialDuration = 0;
  delayRequestRewardedDuration = 0;
  currentHandler.reset();
  rewardReceived = false;
  rewardedOnScreen = false;
  watchVideoCount.reset();
  watchInterstitialCount.reset();
  rewardReceiver.reset();
}

void Mediation::SetBackendFactoryForTests(BackendFactory factory) {
  // An empty factory brings back the default one, so Initialize has a callable factory either way.
  backendFactory = factory ? std::move(factory) : BackendFactory(MakeDefaultBackend);
}

// The default strategy copies the clock when SetUpStaticState builds it, so a clock set after that
// does not reach the existing strategy. Set it before Initialize or the first use of a strategy
// accessor.
void Mediation::SetPacingClock(Clock pacingClock) { clock = std::move(pacingClock); }

bool Mediation::IsInterstitialRetryPendingForTests() { return requestInterstitialRoutine.IsRunning(); }
bool Mediation::IsRewardedRetryPendingForTests() { return requestRewardedVideoRoutine.IsRunning(); }

void Mediation::WriteLog(bool error, std::string_view method, const std::string& text) {
  if (error) {
    engine::Debug::LogError(TarsinExtra::TextFormat::Format("Mediation.{0}: {1}", method, text));
  } else {
    engine::Debug::Log(TarsinExtra::TextFormat::Format("<color=green>Mediation.{0}</color>: {1}", method, text));
  }
}

// ---- Set-up and consent ----------------------------------------------------

void Mediation::Initialize() {
  SetUpStaticState();
  // Analytics asks for the first interstitial; it cannot include the facade.
  Analytics::SetAdInterstitialRequest(&Mediation::RequestInterstitial);
  // Tested after the hook is registered, so a repeated call renews the hook but neither creates a
  // second back-end nor subscribes the handlers twice.
  if (initialized) {
    engine::Debug::Log("Mediation is already initialized");
    return;
  }
  mediation = backendFactory();
  // initialized is still false here, so after a factory that returns nothing Initialize can be
  // called again.
  if (!mediation) {
    Error("Initialize", "No ad back-end was created");
    return;
  }
  initialized = true;

  // All handlers are added before the back-end starts, so that no event raised during its start-up
  // is missed.
  IMediation& m = *mediation;
  m.OnInterstitialLoadedEvent().Add(&Mediation::OnInterstitialLoaded);
  m.OnInterstitialLoadFailedEvent().Add(&Mediation::OnInterstitialLoadFailed);
  m.OnInterstitialDisplayedEvent().Add(&Mediation::OnInterstitialDisplayed);
  m.OnInterstitialDisplayFailedEvent().Add(&Mediation::OnInterstitialDisplayFailed);
  m.OnInterstitialClickedEvent().Add(&Mediation::OnInterstitialClicked);
  m.OnInterstitialDismissedEvent().Add(&Mediation::OnInterstitialDismissed);
  m.OnInterstitialExpiredEvent().Add(&Mediation::OnInterstitialExpired);
  m.OnRewardedAdLoadedEvent().Add(&Mediation::OnRewaredVideoLoaded);
  m.OnRewardedAdLoadFailedEvent().Add(&Mediation::OnRewaredVideoFailedToLoad);
  m.OnRewardedAdDisplayedEvent().Add(&Mediation::OnRewaredVideoDisplayed);
  m.OnRewardedAdDisplayFailedEvent().Add(&Mediation::OnRewaredVideoDisplayFailed);
  m.OnRewardedAdClickedEvent().Add(&Mediation::OnRewaredVideoClicked);
  m.OnRewardedAdDismissedEvent().Add(&Mediation::OnRewaredVideoDismissed);
  m.OnRewardedAdReceivedRewardEvent().Add(&Mediation::OnRewaredVideoReceivedReward);
  m.OnRewardedAdExpiredEvent().Add(&Mediation::OnRewardedVideoExpired);

  m.Initialize(&Mediation::OnSdkInitializedEvent);
}

void Mediation::OnSdkInitializedEvent() {
  Log("OnSdkInitializedEvent");
  Dispatch(Vantle::EventType::MopubInitialized);
  SdkInitialized = true;
  LoadAllAds();
}

// Interstitials are not requested here: the first request comes from Analytics through the hook
// set in Initialize.
void Mediation::LoadAllAds() {
  RequestRewardedVideo();
  if (ShouldShowBanner()) ShowBanner(BannerPosition::BottomCenter);
}

// Unknown counts as not applicable: both a missing back-end and one without an answer yet give
// false.
bool Mediation::GdprApplicable() {
  if (!mediation) return false;
  const std::optional<bool> applicable = mediation->IsGdprApplicable();
  return applicable.value_or(false);
}

void Mediation::GrantGdpr() {
  // dynamic_cast gives null for a null pointer as well as for a back-end without the consent
  // interface, so one test covers both.
  if (auto* aware = dynamic_cast<Vantle::IGdprAware*>(mediation.get())) aware->GrantGdpr();
}

void Mediation::RevokeGdpr() {
  if (auto* aware = dynamic_cast<Vantle::IGdprAware*>(mediation.get())) aware->RevokeGdpr();
}

bool Mediation::ShouldShowAds() { return !adsOff; }

// ---- Banner ------------------------------------------------------------------

void Mediation::ShowBanner(BannerPosition position) {
  if (!ShouldShowBanner()) return;
  LoadBanner(position);
  if (mediation) mediation->ShowBanner();
}

void Mediation::LoadBanner(BannerPosition position) {
  // Only the first call with a back-end loads the banner; a later call with another position keeps
  // the first. Without a back-end bannerCreated stays false, so the banner can still be loaded
  // later.
  if (bannerCreated || !mediation) return;
  mediation->LoadBanner(position);
  bannerCreated = true;
}

void Mediation::HideBanner() {
  if (mediation) mediation->HideBanner();
}

void Mediation::DestroyBanner() {
  if (mediation) mediation->DestroyBanner();
}

// ---- Interstitial ------------------------------------------------------------

bool Mediation::IsInterstitialAvaliable() { return mediation && mediation->IsInterstitialAvailable(); }

void Mediation::RequestInterstitial() {
  if (mediation) mediation->LoadInterstitial();
}

void Mediation::ShowInterstitial() {
  if (!IsInterstitialAvaliable()) {
    Error("ShowInterstitial", "No Interstitial Available");
    return;
  }
  // Listeners hear of the ad before the back-end is told to show it. The matching OnAdDismissed
  // comes from the dismissal or the display failure.
  OnAdShown.Invoke(AdType::Interstitial);
  mediation->ShowInterstitial();
}

void Mediation::TriggerInterstitalLevel(int levelIndex) {
  if (levelIndex >= MinLevelInterstitial) TriggerInterstitialEvent(nullptr);
}

void Mediation::TriggerInterstitialEvent(Action final) { TriggerInterstitialEvent(nullptr, std::move(final)); }

// Runs final at once when no interstitial is shown, otherwise after the ad is dismissed or fails
// to display, so the caller can continue its flow from final in both cases. A handler still
// waiting from an earlier trigger is dropped without being run.
void Mediation::TriggerInterstitialEvent(const IInterstitialEventData* data, Action final) {
  interstitialDismissHandler = nullptr;
  Log("TriggerInterstitialEvent", "data={0}", DataText(data));
  const std::shared_ptr<IInterstitialStrategy> strategy = ActiveInterstitialStrategy();
  // A null strategy blocks these triggered interstitials, while a direct ShowInterstitial does not
  // ask the strategy at all.
  if (ShouldShowInterstitial() && strategy && strategy->ShouldShowInterstitial(data)) {
    if (IsInterstitialAvaliable()) {
      // Stored before the ad is shown, so that it is in place whenever the closing event arrives.
      interstitialDismissHandler = std::move(final);
      ShowInterstitial();
      return;
    }
    RunIfGiven(final);
    Error("TriggerInterstitialEvent", "No Interstitial to Show");
    return;
  }
  RunIfGiven(final);
}

// Returns a shared owner, so a strategy in use by a caller stays alive even if it is replaced
// meanwhile.
std::shared_ptr<Mediation::IInterstitialStrategy> Mediation::ActiveInterstitialStrategy() {
  SetUpStaticState();
  return activeInterstitialStrategy;
}

void Mediation::SetActiveInterstitialStrategy(std::shared_ptr<IInterstitialStrategy> strategy) {
  // Has to come first: if the static state were set up later, the default strategy would overwrite
  // the one given here.
  SetUpStaticState();
  activeInterstitialStrategy = std::move(strategy);
}

void Mediation::RunInterstitialDismissHandler() {
  // The stored handler is emptied before the call, so a handler that triggers another interstitial
  // can store a new one without losing it.
  Action handler = std::exchange(interstitialDismissHandler, nullptr);
  RunIfGiven(handler);
}

void Mediation::OnInterstitialLoaded(const std::string& unit) {
  Log("OnInterstitialLoaded", "{0}", unit);
  // A successful load ends the run of failures, so the next failure waits one second again.
  delayRequestInterstitialDuration = 0;
}

void Mediation::OnInterstitialLoadFailed(const std::string& unit, const std::string& /*error*/) {
  Error("OnInterstitialLoadFailed", "{0}", unit);
  DelayRequestInterstitial();
}

void Mediation::OnInterstitialDisplayed(const std::string& unit) {
  Log("OnInterstitialDisplayed", "{0}", unit);
  SetWatchInterstitialCount(WatchInterstitialCount() + 1);
  Analytics::OnInterstitialStarted();
}

// Ends the attempt as a dismissal would, so the caller's flow goes on, but leaves the strategy's
// interval alone because no ad was seen. The next load is requested without a wait.
void Mediation::OnInterstitialDisplayFailed(const std::string& unit, const std::string& /*error*/) {
  Log("OnInterstitialDisplayFailed", "{0}", unit);
  OnAdDismissed.Invoke(AdType::Interstitial);
  RunInterstitialDismissHandler();
  RequestInterstitial();
}

void Mediation::OnInterstitialClicked(const std::string& unit) {
  Log("OnInterstitialClicked", "{0}", unit);
  Analytics::OnInterstitialClicked();
}

void Mediation::OnInterstitialDismissed(const std::string& unit) {
  Log("OnInterstitialDismissed ", "{0}", unit);
  OnAdDismissed.Invoke(AdType::Interstitial);
  RunInterstitialDismissHandler();
  RequestInterstitial();
  // The interval counts from the closing of the ad, not from its display, so the time spent
  // watching is not part of it.
  if (const std::shared_ptr<IInterstitialStrategy> strategy = ActiveInterstitialStrategy()) {
    strategy->OnInterstitialShown();
  }
  Analytics::OnInterstitialFinished();
}

void Mediation::OnInterstitialExpired(const std::string& unit) {
  Error("OnInterstitialExpired", "{0}", unit);
  RequestInterstitial();
}

// ---- Load retries --------------------------------------------------------------

void Mediation::DelayRequestInterstitial() {
  Executor* executor = Executor::Instance();
  // One wait at a time: further failures during it neither add a request nor lengthen the delay.
  // Without an Executor there is no retry.
  if (requestInterstitialRoutine.IsRunning() || !executor) return;
  delayRequestInterstitialDuration = std::min(delayRequestInterstitialDuration + 1, MaxInterstitialRetryDelay);
  Error("DelayRequestInterstitial", "Request new Interstitial in {0} seconds", delayRequestInterstitialDuration);
  requestInterstitialRoutine = executor->Delay(
      static_cast<float>(delayRequestInterstitialDuration),
      [] {
        RequestInterstitial();
        // Clears the handle so that a failure of this new request can schedule the next wait.
        requestInterstitialRoutine = {};
      },
      false);
}

// Works like the interstitial retry with its own counter and handle, so failures of one ad kind do
// not slow the other; the wait stops growing at 15 seconds.
void Mediation::DelayRequestRewardedVideo() {
  Executor* executor = Executor::Instance();
  if (requestRewardedVideoRoutine.IsRunning() || !executor) return;
  delayRequestRewardedDuration = std::min(delayRequestRewardedDuration + 1, MaxRewardedRetryDelay);
  Error("DelayRequestRewardedVideo", "Request new rewarded video in {0} seconds", delayRequestRewardedDuration);
  requestRewardedVideoRoutine = executor->Delay(
      static_cast<float>(delayRequestRewardedDuration),
      [] {
        RequestRewardedVideo();
        requestRewardedVideoRoutine = {};
      },
      false);
}

// ---- Rewarded --------------------------------------------------------------------

bool Mediation::IsRewardedAvailable() { return mediation && mediation->IsRewardedAvailable(); }

void Mediation::RequestRewardedVideo() {
  if (mediation) mediation->LoadRewarded();
}

// When no video is available neither callback runs: the player gets an alert and the caller learns
// it from the false result. True means that a show was attempted, not that the reward was earned.
bool Mediation::ShowRewardedVideoIfAvailable(VideoHandler::Type type, Action onComplete, Action onNotComplete) {
  if (IsRewardedAvailable()) {
    ShowRewardedVideo(type, std::move(onComplete), std::move(onNotComplete));
    return true;
  }
  const GlobalConfig* config = GlobalConfig::TryInstance();
  // A default-built config supplies the alert texts when no GlobalConfig instance exists.
  const GlobalConfig fallback;
  const GlobalConfig& texts = config ? *config : fallback;
  Utils::ShowSystemAlert(texts.noAdsTitle, texts.noAdsMessage, "OK", std::nullopt, std::nullopt, nullptr);
  return false;
}

bool Mediation::ShowRewardedVideo(VideoHandler::Type type, Action onComplete, Action onNotComplete) {
  return ShowRewardedVideo(VideoHandler(type, std::move(onComplete), std::move(onNotComplete)));
}

// Only one request can be current: a new one ends the old one as not completed. A false result
// comes after onNotComplete has already run, so the caller must not handle the failure a second
// time.
bool Mediation::ShowRewardedVideo(VideoHandler handler) {
  Log("ShowRewardedVideo", "type={0}", ToString(handler.type));
  if (currentHandler) {
    Error("ShowRewardedVideo", "Another rewarded seems to be in progress: {0}", ToString(handler.type));
    const VideoHandler old = *std::exchange(currentHandler, std::nullopt);
    RunIfGiven(old.onNotComplete);
  }
  if (handler.type == VideoHandler::Type::None) Error("ShowRewardedVideo", "Show rewarded with invalid type");
  // Stored before the show, so that CurrentType already names this video to OnAdShown listeners
  // and to the events that follow.
  currentHandler = std::move(handler);
  if (ShowRewardedVideo()) return true;
  Error("ShowRewardedVideo", "No rewarded available");
  if (currentHandler) {
    // The handler is taken out of the shared state before its callback runs, so the callback may
    // start another video.
    const VideoHandler failed = *std::exchange(currentHandler, std::nullopt);
    RunIfGiven(failed.onNotComplete);
  }
  return false;
}

bool Mediation::ShowRewardedVideo() {
  if (!IsRewardedAvailable()) return false;
  // A new video earns its own reward; nothing recorded before it counts.
  rewardReceived = false;
  // From here until dismissal or display failure a reward is accepted;
  // OnRewaredVideoReceivedReward drops one that comes outside this span.
  rewardedOnScreen = true;
  OnAdShown.Invoke(AdType::Rewarded);
  mediation->ShowRewarded();
  return true;
}

Mediation::VideoHandler::Type Mediation::CurrentType() {
  return currentHandler ? currentHandler->type : VideoHandler::Type::None;
}

void Mediation::OnRewaredVideoLoaded(const std::string& /*unit*/) {
  Log("OnRewaredVideoLoaded");
  delayRequestRewardedDuration = 0;
  Dispatch(Vantle::EventType::RewardedAvailabilityChanged);
}

void Mediation::OnRewaredVideoFailedToLoad(const std::string& unit, const std::string& /*error*/) {
  Error("OnRewaredVideoFailedToLoad", "{0}", unit);
  DelayRequestRewardedVideo();
}

void Mediation::OnRewaredVideoDisplayed(const std::string& /*unit*/) {
  Log("OnRewaredVideoDisplayed");
  // Paired with AdsAudioFinish, which the dismissal sends.
  Dispatch(Vantle::EventType::AdsAudioStart);
  Analytics::OnVideoShown(CurrentType());
}

void Mediation::OnRewaredVideoClicked(const std::string& /*unit*/) {
  Log("OnRewaredVideoClicked");
  Analytics::OnVideoClicked(CurrentType());
}

// Counts and reports the completed video but only notes the reward. The caller's onComplete waits
// for the dismissal, so the game does not hand it out behind the open ad.
void Mediation::OnRewaredVideoReceivedReward(const std::string& unit, const Reward& reward) {
  Log("OnRewaredVideoReceivedReward", "{0}, {1}", unit, reward.ToString());
  if (!rewardedOnScreen) {
    // The SDK reported the reward after its video had closed: that video
    // already ended as not completed, and the next one must earn its own.
    Error("OnRewaredVideoReceivedReward", "Reward after its video was dismissed, dropped: {0}", reward.ToString());
    return;
  }
  // Raised before the reports, so the count they carry includes this video: the twentieth one is
  // reported as 20.
  SetWatchVideoCount(WatchVideoCount() + 1);
  const int count = WatchVideoCount();
  Analytics::OnVideoCompleted(CurrentType(), count);
  OnCompletedRewarded(count);
  rewardReceived = true;
  Log("OnRewaredVideoReceivedReward", "Delay reward to video dismissed");
  if (const std::shared_ptr<IInterstitialStrategy> strategy = ActiveInterstitialStrategy()) {
    strategy->OnRewardedBonus();
  }
}

// The next video is requested before the caller's callback runs. The callback chosen is onComplete
// if a reward was noted while the video was open, otherwise onNotComplete.
void Mediation::OnRewaredVideoDismissed(const std::string& /*unit*/) {
  Log("OnRewaredVideoDismissed");
  OnAdDismissed.Invoke(AdType::Rewarded);
  Dispatch(Vantle::EventType::AdsAudioFinish);
  RequestRewardedVideo();
  // Flags and handler are cleared before the callback, because the callback may start the next
  // video, and clearing them afterwards would wipe that video's state.
  const bool rewarded = std::exchange(rewardReceived, false);
  rewardedOnScreen = false;
  if (currentHandler) {
    const VideoHandler handler = *std::exchange(currentHandler, std::nullopt);
    RunIfGiven(rewarded ? handler.onComplete : handler.onNotComplete);
  }
  Dispatch(Vantle::EventType::RewardedAvailabilityChanged);
}

// The attempt ends as not completed, even if a reward had been noted. AdsAudioFinish is not sent
// here, since AdsAudioStart goes out only once a video is displayed.
void Mediation::OnRewaredVideoDisplayFailed(const std::string& unit, const std::string& error) {
  Error("OnRewaredVideoDisplayFailed", "unit={0}, error={1}", unit, error);
  OnAdDismissed.Invoke(AdType::Rewarded);
  rewardReceived = false;
  rewardedOnScreen = false;
  if (currentHandler) {
    const VideoHandler handler = *std::exchange(currentHandler, std::nullopt);
    RunIfGiven(handler.onNotComplete);
  }
  RequestRewardedVideo();
  Dispatch(Vantle::EventType::RewardedAvailabilityChanged);
}

void Mediation::OnRewardedVideoExpired(const std::string& unit) {
  Error("OnRewardedVideoExpired", "{0}", unit);
  // Unlike an expired interstitial, which is requested again at once, an expired video goes
  // through the growing wait.
  DelayRequestRewardedVideo();
  Analytics::LogEvent(WithoutAttribution(Analytics::ClientFlags::AllButTenjin), "Video Expired");
  Dispatch(Vantle::EventType::RewardedAvailabilityChanged);
}

// ---- Milestones --------------------------------------------------------------------

void Mediation::OnCompletedRewarded(int count) {
  // Matches the exact count, so a milestone is sent when the count reaches it and not for later
  // videos. With 20 in the list, the twentieth video sends "20th_rewarded".
  if (std::find(FirstRVCountEvents.begin(), FirstRVCountEvents.end(), count) != FirstRVCountEvents.end()) {
    SendMilestone(TarsinExtra::TextFormat::Format("{0}th_rewarded", count));
  }
  const float hours = Analytics::HoursSinceInstall();
  const auto timed = std::find_if(FirstRVTimedCountEvents.begin(), FirstRVTimedCountEvents.end(),
                                  [&](const std::pair<int, float>& e) { return e.first == count && e.second >= hours; });
  if (timed != FirstRVTimedCountEvents.end()) {
    SendMilestone(TarsinExtra::TextFormat::Format("{0}th_rv_{1}", timed->first, timed->second));
  }
}

void Mediation::SendMilestone(const std::string& name) {
  Analytics::LogEvent(WithoutAttribution(Analytics::ClientFlags::All), name);
}

// ---- Counters ------------------------------------------------------------------------

int Mediation::WatchVideoCount() {
  // Read from the preferences on first use and then kept in memory; a missing key counts as 0.
  if (!watchVideoCount) watchVideoCount = engine::PlayerPrefs::GetInt(WatchVideoCountKey, 0);
  return *watchVideoCount;
}

void Mediation::SetWatchVideoCount(int value) {
  // The cached value and the stored one change together, so later reads need not go back to the
  // preferences.
  watchVideoCount = value;
  engine::PlayerPrefs::SetInt(WatchVideoCountKey, value);
}

int Mediation::WatchInterstitialCount() {
  if (!watchInterstitialCount) watchInterstitialCount = engine::PlayerPrefs::GetInt(WatchInterstitialCountKey, 0);
  return *watchInterstitialCount;
}

void Mediation::SetWatchInterstitialCount(int value) {
  watchInterstitialCount = value;
  engine::PlayerPrefs::SetInt(WatchInterstitialCountKey, value);
}

// ---- Dormant members ---------------------------------------------------------------------

IMediation* Mediation::Client() { return mediation.get(); }

void Mediation::ShowDebugger() {
  if (Vantle::PopupController* controller = Vantle::PopupController::Instance()) {
    controller->Show<MediationPopup>(true, std::any{}, false, true);
  }
}

void Mediation::OnGdprChanged(Vantle::EventType /*key*/, std::any /*data*/) {
  Log("OnGdprChanged", "Mediation.OnGdprChanged, cache ads if hadn't");
  if (preloaded) return;
  // Set before loading, so only the first consent change requests ads here and later ones just
  // log.
  preloaded = true;
  Log("OnGdprChanged", "GDPR Changed. Request all ads");
  LoadAllAds();
}

// ---- Names ---------------------------------------------------------------------------------

std::string ToString(Mediation::AdType type) {
  switch (type) {
    case Mediation::AdType::Banner: return "Banner";
    case Mediation::AdType::Interstitial: return "Interstitial";
    case Mediation::AdType::Rewarded: return "Rewarded";
  }
  // Reached only by a value outside the named ones, such as a number cast to the enum; it is
  // written as its number.
  return std::to_string(static_cast<int>(type));
}

std::string ToString(Mediation::BannerPosition position) {
  using P = Mediation::BannerPosition;
  switch (position) {
    case P::TopLeft: return "TopLeft";
    case P::TopCenter: return "TopCenter";
    case P::TopRight: return "TopRight";
    case P::Centered: return "Centered";
    case P::BottomLeft: return "BottomLeft";
    case P::BottomCenter: return "BottomCenter";
    case P::BottomRight: return "BottomRight";
  }
  // As for AdType, an unnamed value is written as its number instead of an empty text.
  return std::to_string(static_cast<int>(position));
}
