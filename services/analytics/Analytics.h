#pragma once
// Analytics: the static hub between the game and its analytics clients.
//
// Game code calls one named operation per occurrence (a level starts, a
// button is pressed, an ad is shown); the hub builds the event name and its
// text parameters and sends the event to the registered clients that the
// event's mask selects, skipping, with one error line each, the clients that
// are not ready yet. It also keeps the install time, the foreground play
// time, level and stage start times and the attribution tokens, and asks the
// ad facade for the first interstitial once per process (through the request
// the facade sets when it starts, since analytics sits below it).
//
// Main thread only, except the clients' start reports: the mobile analytics
// client reports from a worker thread, so the ready count is atomic and the
// start-up callback runs exactly once, on whichever thread reports last.
//
// The ad-reward operations write the reward kind's member name ("X2Earning")
// into event names and parameters.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/analytics/RewardVideoType.h"

namespace Vantle {
class AbstractAnalytics;
}

class Analytics {
 public:
  static constexpr const char* FullTypeName = "Analytics";

  // A client's registry key and an event's mask.
  enum class ClientFlags : int {
    None = 0,
    Facebook = 1,
    Firebase = 2,
    GameAnalytics = 4,
    Tenjin = 8,
    Appsflyer = 16,
    Quarv = 32,
    Adjust = 64,
    DevToDev = 128,
    All = 65535,
    AllButTenjin = 65527,
    AllButAdjust = 65471,
    AllButTenjinAndAdjust = 65463,
    AllButGAAndAdjust = 65467,
  };
  // The mask of the ad events.
  static constexpr ClientFlags DefaultAdFlags = ClientFlags::AllButAdjust;

  enum class ProgressStatus : int { None = 0, Start = 1, Fail = 2, Complete = 3 };

  // Up to three progression levels, outermost first; a level that is none
  // ends the chain.
  class IProgress {
   public:
    virtual ~IProgress() = default;
    virtual std::optional<std::string> Progress01() const = 0;
    virtual std::optional<std::string> Progress02() const = 0;
    virtual std::optional<std::string> Progress03() const = 0;
  };

  // "GLevel 01" for level index 0, and nothing deeper.
  class LevelProgress final : public IProgress {
   public:
    explicit LevelProgress(int levelIndex) : levelIndex_(levelIndex) {}
    std::optional<std::string> Progress01() const override;
    std::optional<std::string> Progress02() const override { return std::nullopt; }
    std::optional<std::string> Progress03() const override { return std::nullopt; }

   private:
    int levelIndex_;
  };

  // "Level 01", "Stage 02": level index + 1 and the stage index as given.
  class StageProgress final : public IProgress {
   public:
    StageProgress(int levelIndex, int stageIndex) : levelIndex_(levelIndex), stageIndex_(stageIndex) {}
    std::optional<std::string> Progress01() const override;
    std::optional<std::string> Progress02() const override;
    std::optional<std::string> Progress03() const override { return std::nullopt; }

   private:
    int levelIndex_;
    int stageIndex_;
  };

  // A level of the level-tracking API.
  class ILevel {
   public:
    virtual ~ILevel() = default;
    virtual std::string AnalyticsID() const = 0;
  };

  // Event parameters, text to text, in the order they were added.
  using EventData = std::vector<std::pair<std::string, std::string>>;
  using ClientPtr = std::shared_ptr<Vantle::AbstractAnalytics>;
  // The registry keeps the order of registration; events visit it in order.
  using ClientRegistry = std::vector<std::pair<ClientFlags, ClientPtr>>;
  using Callback = std::function<void()>;
  using VideoType = RewardVideoType;  // Mediation::VideoHandler::Type

  // Preference keys.
  static constexpr std::string_view KeyInstallTime = "AnalyticsInstallTime";
  static constexpr std::string_view KeyTimePlayed = "AnalyticsTimePlayed";

  // ---- start-up and lifecycle ----

  // Starts every registered client; callback runs once, when the last one
  // has reported. update schedules the level-time tick every real second.
  // The stored consent answer is applied to the clients again here.
  static void Initialize(bool update, Callback callback);
  // Books the foreground time since the last resume (or start), once: a
  // second pause without a resume in between adds nothing.
  static void OnApplicationPause();
  static void OnApplicationResume();

  static bool IsInitialized();
  static float TimePlayedSeconds();
  static void SetTimePlayedSeconds(float seconds);
  static std::int64_t InstallTimeTicks();
  static float HoursSinceInstall();

  // ---- sending ----

  static void LogEvent(ClientFlags mask, std::string_view name, std::optional<float> value = std::nullopt,
                       const std::optional<EventData>& data = std::nullopt);
  static void LogEvent(ClientFlags mask, std::string_view name, std::string_view key, std::string_view value);
  static void LogEvent(std::string_view name, std::optional<float> value, const std::optional<EventData>& data);
  static void LogEvent(std::string_view name, std::string_view key, std::string_view value);
  // The clients' (name, label) operation, ready or not skipped as above.
  static void LogEvent(ClientFlags mask, std::string_view name, std::string_view label);

  // The registered clients in registry order (the three live clients until
  // a test replaces them).
  static const ClientRegistry& Clients();
  static Vantle::AbstractAnalytics* GetClient(ClientFlags flag);
  // The first registered client of class T, or nullptr.
  template <class T>
  static T* GetClient() {
    for (const auto& entry : Clients()) {
      if (auto* client = dynamic_cast<T*>(entry.second.get())) return client;
    }
    return nullptr;
  }
  // Whether the client of that flag is registered and ready; false before
  // the registry exists. Safe from any thread (the ad back-end asks it on
  // the ad SDK's callback thread), as long as no test replaces the registry
  // meanwhile.
  static bool IsClientReady(ClientFlags flag);

  // ---- game events (level indexes are 0-based; events carry index + 1) ----

  static void LevelStart(int index);
  static void LevelComplete(int index);
  static void StageStart(int stage, int lvlIndex);
  static void StageCompleted(int stage, int lvlIndex);
  static void OnButtonClick(std::string_view buttonName);
  static void OnToolShopClick(std::string_view toolName);
  static void OnColorShopBuy(std::string_view packName);
  static void OnColorPackClick(std::string_view packName, int indexColor);
  static void WorkshopUpgraded(int level);
  static void ButtonRewardShown(VideoType adType);
  static void RewardedAdShown(VideoType adType, std::optional<std::string_view> extraContext = std::nullopt);
  static void OnInterstitialStarted(std::optional<std::string_view> context = std::nullopt);
  static void OnInterstitialFinished(std::optional<std::string_view> context = std::nullopt);
  static void OnInterstitialClicked(std::optional<std::string_view> context = std::nullopt);
  static void OnVideoShown(VideoType type);
  static void OnVideoClicked(VideoType type);
  static void OnVideoCompleted(VideoType type, int count);
  static void OnVideoAttempt(VideoType type);
  static void OnVideoNotComplete(VideoType type);
  static void OnVideoError(VideoType type);
  static void OnNoVideoFilled(VideoType type);
  static void OnRemoteConfigured(std::string_view key, std::string_view value);

  // ---- consent ----

  // The player's answer, to every registered client.
  static void GrantGdpr();
  static void RevokeGdpr();

  // ---- operations nothing in the game calls ----

  static void LevelFail(int index, std::string_view objectName);
  static void OnButtonFailScreenClicked(std::string_view buttonName);
  static void OnButtonUpgradeClicked(std::string_view context, std::string_view buttonName);
  static void OnButtonCollectClicked(float progress);
  static void RewardedAdCompleted(VideoType adType,
                                  std::optional<std::string_view> extraContext = std::nullopt);
  static void OnInterstitialShown(int index);
  static void OnInterstitialFinished(int index);
  static void OnTutorialStart(int step);
  static void OnTutorialComplete(int step);
  static void LogCompletedRegistration(std::string_view method);
  static void LogCompletedTutorial(std::string_view step);
  static void LogUnlockAchievement(std::string_view id, std::string_view description, int stars);
  static void LogEarnCurrency(std::string_view currency, int amount, std::string_view type, std::string_view id,
                              ClientFlags flags = ClientFlags::All);
  static void LogSpendCurrency(std::string_view currency, int amount, std::string_view type, std::string_view id,
                               ClientFlags flags = ClientFlags::All);
  static void SetUserId(std::string_view id);
  static void SetUserProperties(const EventData& properties);
  static void LogProgress(ProgressStatus status, const IProgress& progress, std::optional<int> score);
  // Adds dt to the tracked level's play time.
  static void LevelTimeTick(float dt);
  static void OnLevelStarted(const ILevel& level, EventData data = {}, ClientFlags flags = ClientFlags::All);
  static void OnLevelStarted(std::string_view levelId, EventData data = {}, ClientFlags flags = ClientFlags::All);
  static void OnLevelInterupted(const ILevel& level, EventData data = {}, ClientFlags flags = ClientFlags::All);
  static void OnLevelInterupted(std::string_view levelId, EventData data = {}, ClientFlags flags = ClientFlags::All);
  static void OnLevelFailed(const ILevel& level, EventData data = {}, ClientFlags flags = ClientFlags::All);
  static void OnLevelFailed(std::string_view levelId, EventData data = {}, ClientFlags flags = ClientFlags::All);
  static void OnLevelPassed(const ILevel& level, EventData data = {}, ClientFlags flags = ClientFlags::All);
  static void OnLevelPassed(std::string_view levelId, EventData data = {}, ClientFlags flags = ClientFlags::All);
  static void Log(std::string_view method, const EventData& dict);

  // ---- attribution ----

  // The token of an event name, or of a reached level number.
  static std::optional<std::string> AdjustToken(std::string_view eventName);
  static std::optional<std::string> AdjustLevelToken(int levelNumber);

  // ---- the ad facade ----

  // How the first interstitial is asked for; the ad facade sets it when it
  // starts. Until then nothing is asked for (the facade has no back-end to
  // ask). A test's request set below comes first.
  static void SetAdInterstitialRequest(Callback request);

  // ---- tests ----

  // Back to the state of a fresh process: the three live clients newly
  // made, every cache and count cleared, the real clock and ad facade.
  static void ResetForTests();
  // Replaces the registry (fakes), keeping the given order.
  static void SetClientsForTests(ClientRegistry registry);
  // The shared clock in ticks of 100 ns; nullptr restores the wall clock.
  static void SetClockForTests(std::function<std::int64_t()> ticks);
  // What the first level of number 2 or more asks for; nullptr restores the
  // ad facade's interstitial request. ResetForTests clears this one only.
  static void SetInterstitialRequestForTests(Callback request);

 private:
  static void OnInitialized(Vantle::AbstractAnalytics& client);
  static void LogAdjust(std::string_view name);
  static void LogAdjustLevel(int index);
  static void ApplyStoredConsent();
  static double NowSeconds();
  static std::int64_t NowTicks();
  static void Debug(std::string_view tag, std::string_view text);
  static void Error(std::string_view tag, std::string_view text);

  static inline ClientRegistry clients;
  static inline std::atomic<bool> isInitialized{false};
  static inline Callback initCompleteCallback;
  static inline std::atomic<int> initializedCount{0};
  static inline std::atomic<int> expectedCount{0};  // clients started by Initialize
  static inline double lastResumeSeconds = 0;
  static inline std::optional<float> timePlayedSeconds;
  static inline std::optional<std::int64_t> installTimeTicks;
  static inline double timeLevelStart = 0;
  static inline double timeStageStart = 0;
  static inline bool interstitialLoaded = false;
  static inline std::optional<std::string> trackingLevel;
  static inline float levelPlayedTime = 0;
  // Set (release) only once `clients` is filled, so another thread that
  // sees it set may read the registry.
  static inline std::atomic<bool> registryMade{false};
  static inline std::function<std::int64_t()> clock;
  static inline Callback interstitialRequest;    // a test's
  static inline Callback adInterstitialRequest;  // the ad facade's
};

constexpr Analytics::ClientFlags operator|(Analytics::ClientFlags a, Analytics::ClientFlags b) {
  return static_cast<Analytics::ClientFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr Analytics::ClientFlags operator&(Analytics::ClientFlags a, Analytics::ClientFlags b) {
  return static_cast<Analytics::ClientFlags>(static_cast<int>(a) & static_cast<int>(b));
}
// Whether the two masks share a client.
constexpr bool HasAnyFlag(Analytics::ClientFlags a, Analytics::ClientFlags b) {
  return (static_cast<int>(a) & static_cast<int>(b)) != 0;
}
