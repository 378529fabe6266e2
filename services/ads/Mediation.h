#pragma once
// Mediation: the game's one entry point to advertising. A class of static
// members over one ad back-end (IMediation): one banner, interstitials paced
// between play stages, the rewarded-video flow behind the reward offers, two
// persistent watch counters, the ad events that sound and layout listen to,
// and the ad milestones sent to analytics.
//
// Threads: every operation and handler runs on the main thread. The
// back-end hands its ad events over through MainThreadExecutor, and the
// SDK-ready step reaches OnSdkInitializedEvent the same way, since it
// dispatches a framework event and requests ads. Only adding and removing
// handlers of OnAdShown and OnAdDismissed is safe from any thread.
//
// A reward is paid only for the video that earned it: `rewardReceived` is
// cleared when a new rewarded video starts, and a reward reported after its
// video was dismissed is logged and dropped.
//
// Tests: ResetForTests() puts every static back to its initial value; the
// back-end factory and the pacing clock are injectable.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "foundation/events/EventType.h"
#include "foundation/text/TextFormat.h"
#include "services/ads/ConcurrentEvent.h"
#include "services/analytics/RewardVideoType.h"

class IMediation;

class Mediation {
 public:
  static constexpr const char* FullTypeName = "Mediation";

  using Action = std::function<void()>;
  // Seconds on the shared wall clock.
  using Clock = std::function<double()>;
  using BackendFactory = std::function<std::unique_ptr<IMediation>()>;

  enum class AdType : std::int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

  enum class BannerPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
  };

  // One rewarded request.
  class VideoHandler {
   public:
    // The reward kind; analytics, below the facade, declares it.
    using Type = RewardVideoType;

    VideoHandler(Type handlerType, Action complete, Action notComplete)
        : type(handlerType), onComplete(std::move(complete)), onNotComplete(std::move(notComplete)) {}
    VideoHandler(Type handlerType, Action complete) : VideoHandler(handlerType, std::move(complete), nullptr) {}

    Type type = Type::None;
    Action onComplete;     // may be none
    Action onNotComplete;  // may be none
  };

  // A reward as the back-end reports it.
  struct Reward {
    Reward() = default;
    Reward(std::string rewardLabel, std::int32_t rewardAmount) : label(std::move(rewardLabel)), amount(rewardAmount) {}

    std::string label;
    std::int32_t amount = 0;

    // "Reward({0}, {1})" with label and amount.
    std::string ToString() const;
    friend bool operator==(const Reward&, const Reward&) = default;
  };

  // Context given with an interstitial trigger; the game always passes none.
  class IInterstitialEventData {
   public:
    virtual ~IInterstitialEventData() = default;
  };

  // The pacing policy of interstitials.
  class IInterstitialStrategy {
   public:
    virtual ~IInterstitialStrategy() = default;
    virtual bool ShouldShowInterstitial(const IInterstitialEventData* data) = 0;
    virtual void OnInterstitialShown() = 0;
    virtual void OnRewardedBonus() = 0;
  };

  // At most one interstitial per Interval seconds, counted from the last
  // dismissal or reward; the first not before FirstDelaySeconds + Interval
  // after creation. Timed on the shared wall clock.
  class InterstitialStrategyInterval final : public IInterstitialStrategy {
   public:
    static constexpr double FirstDelaySeconds = 60.0;
    static constexpr double DefaultIntervalSeconds = 30.0;

    // The clock defaults to TimeUtils::CurrentSeconds.
    explicit InterstitialStrategyInterval(Clock clock = {});

    double Interval() const { return interval; }
    void SetInterval(double seconds) { interval = seconds; }
    double LastShownSeconds() const { return lastShownSeconds; }

    // Strictly more than Interval seconds since lastShownSeconds; data is ignored.
    bool ShouldShowInterstitial(const IInterstitialEventData* data) override;
    void OnInterstitialShown() override;
    void OnRewardedBonus() override;

   private:
    Clock clock;
    double interval = DefaultIntervalSeconds;
    double lastShownSeconds = 0;
  };

  // A reward-on-dismiss record. The facade keeps one and never uses it.
  class RewardReceiver {
   public:
    VideoHandler::Type RewardType = VideoHandler::Type::None;
    Action RewardCallback;
    Action NoRewardCallback;
    bool dismissed = false;
    bool rewarded = false;

    void Setup(VideoHandler::Type type, Action rewardCallback, Action dismissCallback);
    void OnRewarded();
    void OnDismissed();
    void OnDisplayFailed();

   private:
    void CheckReward();
  };

  static constexpr int MinLevelInterstitial = 2;
  static constexpr std::string_view WatchVideoCountKey = "_watch_video_count_";
  static constexpr std::string_view WatchInterstitialCountKey = "_watch_interstitial_count_";

  Mediation() = delete;

  // ---- Switches and public state ---------------------------------------
  static inline bool SupportBanner = true;        // nothing in the game clears it
  static inline bool SupportInterstitial = true;  // nothing in the game clears it
  // Set by the SDK-ready step; read by the launcher's consent gate.
  static inline bool SdkInitialized = false;
  // Milestone counts of rewarded videos.
  static inline std::vector<int> FirstRVCountEvents{20, 30};
  // Milestone counts reached within a number of hours since install.
  static inline std::vector<std::pair<int, float>> FirstRVTimedCountEvents{{10, 48.0f}, {15, 72.0f}};

  // A full-screen ad is about to show, or has closed or failed to display.
  static inline ConcurrentEvent<AdType> OnAdShown;
  static inline ConcurrentEvent<AdType> OnAdDismissed;

  // ---- Set-up and consent ------------------------------------------------
  // The pacing clock of the interstitial strategy made when the static
  // state is next set up (before Initialize); empty: the shared wall clock.
  // On an engine's driven clock a headless run shows its interstitials on
  // the same frames every time.
  static void SetPacingClock(Clock clock);
  static void Initialize();
  // True only when a back-end exists and says consent law applies.
  static bool GdprApplicable();
  static void GrantGdpr();
  static void RevokeGdpr();

  static bool ShouldShowAds();
  static bool ShouldShowBanner() { return SupportBanner && ShouldShowAds(); }
  static bool ShouldShowInterstitial() { return SupportInterstitial && ShouldShowAds(); }

  // ---- Banner -------------------------------------------------------------
  static void ShowBanner(BannerPosition position = BannerPosition::BottomCenter);
  // Only the first call reaches the back-end: its position stays for the process.
  static void LoadBanner(BannerPosition position = BannerPosition::BottomCenter);
  static void HideBanner();
  static void DestroyBanner();

  // ---- Interstitial -------------------------------------------------------
  static bool IsInterstitialAvaliable();
  static void RequestInterstitial();
  static void ShowInterstitial();
  // levelIndex is the 1-based level number; from MinLevelInterstitial on.
  static void TriggerInterstitalLevel(int levelIndex);
  static void TriggerInterstitialEvent(Action final = nullptr);
  // final runs when the interstitial closes or fails to display, or at once
  // when none is shown.
  static void TriggerInterstitialEvent(const IInterstitialEventData* data, Action final);
  static std::shared_ptr<IInterstitialStrategy> ActiveInterstitialStrategy();
  static void SetActiveInterstitialStrategy(std::shared_ptr<IInterstitialStrategy> strategy);

  // ---- Rewarded -----------------------------------------------------------
  static bool IsRewardedAvailable();
  static void RequestRewardedVideo();
  // The game's entry point: without a video, the no-ads alert and false.
  static bool ShowRewardedVideoIfAvailable(VideoHandler::Type type, Action onComplete, Action onNotComplete);
  static bool ShowRewardedVideo(VideoHandler::Type type, Action onComplete, Action onNotComplete);
  static bool ShowRewardedVideo(VideoHandler handler);
  // The plain show: OnAdShown(Rewarded) and the back-end's show, when a video is there.
  static bool ShowRewardedVideo();

  // ---- Counters (persisted) -----------------------------------------------
  static int WatchVideoCount();
  static void SetWatchVideoCount(int value);
  static int WatchInterstitialCount();
  static void SetWatchInterstitialCount(int value);

  // ---- Dormant members ----------------------------------------------------
  static IMediation* Client();
  static void ShowDebugger();
  static void OnGdprChanged(Vantle::EventType key, std::any data);

  // ---- Logging --------------------------------------------------------------
  // "<color=green>Mediation.{0}</color>: {1}" (debug) and "Mediation.{0}: {1}" (error).
  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void Log(std::string_view method, std::string_view format = {}, const Args&... args) {
    WriteLog(false, method, TarsinExtra::TextFormat::Format(format, args...));
  }
  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void Error(std::string_view method, std::string_view format = {}, const Args&... args) {
    WriteLog(true, method, TarsinExtra::TextFormat::Format(format, args...));
  }

  // ---- Tests ----------------------------------------------------------------
  // Every static back to its initial value; the back-end is destroyed, the
  // factory and clock go back to their defaults (MopubAds, TimeUtils).
  static void ResetForTests();
  static void SetBackendFactoryForTests(BackendFactory factory);
  static const std::optional<VideoHandler>& CurrentHandlerForTests() { return currentHandler; }
  static bool RewardReceivedForTests() { return rewardReceived; }
  static int InterstitialRetryDelayForTests() { return delayRequestInterstitialDuration; }
  static int RewardedRetryDelayForTests() { return delayRequestRewardedDuration; }
  static bool IsInterstitialRetryPendingForTests();
  static bool IsRewardedRetryPendingForTests();

 private:
  static void WriteLog(bool error, std::string_view method, const std::string& text);
  // The strategy and the reward record, made on the first use of the facade.
  static void SetUpStaticState();

  static void OnSdkInitializedEvent();
  static void LoadAllAds();
  static void DelayRequestInterstitial();
  static void DelayRequestRewardedVideo();
  static void OnCompletedRewarded(int count);
  static void SendMilestone(const std::string& name);

  static void OnInterstitialLoaded(const std::string& unit);
  static void OnInterstitialLoadFailed(const std::string& unit, const std::string& error);
  static void OnInterstitialDisplayed(const std::string& unit);
  static void OnInterstitialDisplayFailed(const std::string& unit, const std::string& error);
  static void OnInterstitialClicked(const std::string& unit);
  static void OnInterstitialDismissed(const std::string& unit);
  static void OnInterstitialExpired(const std::string& unit);
  static void OnRewaredVideoLoaded(const std::string& unit);
  static void OnRewaredVideoFailedToLoad(const std::string& unit, const std::string& error);
  static void OnRewaredVideoDisplayed(const std::string& unit);
  static void OnRewaredVideoDisplayFailed(const std::string& unit, const std::string& error);
  static void OnRewaredVideoClicked(const std::string& unit);
  static void OnRewaredVideoDismissed(const std::string& unit);
  static void OnRewaredVideoReceivedReward(const std::string& unit, const Reward& reward);
  static void OnRewardedVideoExpired(const std::string& unit);

  static VideoHandler::Type CurrentType();
  static void RunInterstitialDismissHandler();

  // Injected dependencies.
  static BackendFactory backendFactory;
  static Clock clock;

  static inline bool initialized = false;
  static std::unique_ptr<IMediation> mediation;
  static inline bool bannerCreated = false;
  static inline bool preloaded = false;
  // The ads-off state: nothing in the game sets it.
  static inline bool adsOff = false;
  static inline bool staticStateSetUp = false;
  static inline std::shared_ptr<IInterstitialStrategy> activeInterstitialStrategy;
  static inline Action interstitialDismissHandler;
  static inline engine::RoutineHandle requestInterstitialRoutine;
  static inline engine::RoutineHandle requestRewardedVideoRoutine;
  static inline int delayRequestInterstitialDuration = 0;
  static inline int delayRequestRewardedDuration = 0;
  static inline std::optional<VideoHandler> currentHandler;
  static inline bool rewardReceived = false;
  // A rewarded video is on screen (between its show and its dismissal or
  // display failure); a reward outside that span belongs to no video.
  static inline bool rewardedOnScreen = false;
  static inline std::optional<int> watchVideoCount;
  static inline std::optional<int> watchInterstitialCount;
  static inline std::unique_ptr<RewardReceiver> rewardReceiver;
};

std::string ToString(Mediation::AdType type);
std::string ToString(Mediation::BannerPosition position);
