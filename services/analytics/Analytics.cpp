#include "services/analytics/Analytics.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/logging/Logger.h"
#include "foundation/text/TextFormat.h"
#include "foundation/time/TimeUtils.h"
#include "framework/executors/Executor.h"
#include "framework/platform/Utils.h"
#include "framework/settings/Settings.h"
#include "platform/analytics/GameAnalyticsSdk.h"
#include "services/analytics/AbstractAnalytics.h"
#include "services/analytics/AdjustAnalytics.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/analytics/GAAnalytics.h"
#include "workpiece/GamePrefs.h"

using TarsinExtra::TextFormat;

namespace {

constexpr std::string_view LogTag = "Analytics";
constexpr double TicksPerHour = 36'000'000'000.0;

const std::vector<std::pair<std::string_view, std::string_view>>& TokenMap() {
  static const std::vector<std::pair<std::string_view, std::string_view>> tokens{
      {"ad_reward_shown", "t4kq8m"}, {"ad_reward_completed", "w2nz6p"},   {"level_start", "h7bx3r"},
      {"level_end", "j5vc9d"},       {"ad_interstitial_shown", "q1fy4s"},
  };
  return tokens;
}

const std::vector<std::pair<int, std::string_view>>& LevelTokenMap() {
  static const std::vector<std::pair<int, std::string_view>> tokens{
      {1, "u8gm2k"}, {5, "e3pw7n"}, {15, "z6dh1x"}, {30, "b9rt5c"}};
  return tokens;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

std::string Number(int value) { return std::to_string(value); }

// Whole seconds, truncated toward zero.
int WholeSeconds(double seconds) { return engine::Mathf::SaturatingToInt(seconds); }

// Sets key in data, keeping its place when it is already there.
void SetEntry(Analytics::EventData& data, std::string_view key, std::string value) {
  for (auto& entry : data) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  data.emplace_back(std::string(key), std::move(value));
}

std::optional<Analytics::EventData> ContextData(std::optional<std::string_view> context) {
  if (!context) return std::nullopt;
  return Analytics::EventData{{"context", std::string(*context)}};
}

// A tracked level as a one-level progression named by its id.
class LevelIdProgress final : public Analytics::IProgress {
 public:
  explicit LevelIdProgress(std::string id) : id_(std::move(id)) {}
  std::optional<std::string> Progress01() const override { return id_; }
  std::optional<std::string> Progress02() const override { return std::nullopt; }
  std::optional<std::string> Progress03() const override { return std::nullopt; }

 private:
  std::string id_;
};

}  // namespace

// ---- progress texts ----

std::optional<std::string> Analytics::LevelProgress::Progress01() const {
  return TextFormat::Format("GLevel {0:00}", levelIndex_ + 1);
}

std::optional<std::string> Analytics::StageProgress::Progress01() const {
  return TextFormat::Format("Level {0:00}", levelIndex_ + 1);
}

std::optional<std::string> Analytics::StageProgress::Progress02() const {
  return TextFormat::Format("Stage {0:00}", stageIndex_);
}

// ---- log lines ----

void Analytics::Debug(std::string_view tag, std::string_view text) {
  engine::Debug::Log(TextFormat::Format("<color=green>{0}</color>: {1}", tag, text));
}

void Analytics::Error(std::string_view tag, std::string_view text) {
  engine::Debug::Log(TextFormat::Format("<color=red>{0}</color>: {1}", tag, text));
}

// ---- clock ----

std::int64_t Analytics::NowTicks() { return clock ? clock() : TimeUtils::CurrentTicks(); }

double Analytics::NowSeconds() { return TimeUtils::TicksToSeconds(NowTicks()); }

// ---- registry ----

const Analytics::ClientRegistry& Analytics::Clients() {
  if (!registryMade.load(std::memory_order_acquire)) {
    clients = {
        {ClientFlags::Firebase, std::make_shared<Vantle::FirebaseAnalytics>()},
        {ClientFlags::GameAnalytics, std::make_shared<Vantle::GAAnalytics>()},
        {ClientFlags::Adjust, std::make_shared<Vantle::AdjustAnalytics>()},
    };
    registryMade.store(true, std::memory_order_release);
  }
  return clients;
}

Vantle::AbstractAnalytics* Analytics::GetClient(ClientFlags flag) {
  for (const auto& [key, client] : Clients()) {
    if (key == flag) return client.get();
  }
  return nullptr;
}

bool Analytics::IsClientReady(ClientFlags flag) {
  // Never makes the registry: that is the main thread's first use.
  if (!registryMade.load(std::memory_order_acquire)) return false;
  for (const auto& [key, client] : clients) {
    if (key == flag) return client->Ready();
  }
  return false;
}

// ---- start-up and lifecycle ----

void Analytics::Initialize(bool update, Callback callback) {
  if (isInitialized.load()) {
    Error("Analytics", "Analytics already initialized");
    return;
  }
  initCompleteCallback = std::move(callback);
  InstallTimeTicks();
  lastResumeSeconds = NowSeconds();

  const ClientRegistry& registry = Clients();
  // Fixed before the first client starts: a client may report from its own
  // thread while later ones are still starting.
  expectedCount.store(static_cast<int>(registry.size()));
  std::string names;
  for (const auto& [flag, client] : registry) {
    if (!names.empty()) names += ", ";
    names += client->Name();
  }
  Debug("Analytics.Initialize", TextFormat::Format("Initializing with {0} clients: {1}", registry.size(), names));

  for (const auto& [flag, client] : registry) {
    client->Initialize([](Vantle::AbstractAnalytics& reported) { OnInitialized(reported); });
  }
  ApplyStoredConsent();

  if (update) {
    if (Executor* executor = Executor::Instance()) {
      executor->ScheduleRepeat([](float dt) { LevelTimeTick(dt); }, 1.0f, true);
    } else {
      Error("Analytics.Initialize", "No executor for the level-time tick");
    }
  }
}

void Analytics::OnInitialized(Vantle::AbstractAnalytics& client) {
  // The increment and its result are one atomic step, so exactly one report,
  // the last, sees the full count, however the reporting threads interleave.
  const int count = initializedCount.fetch_add(1) + 1;
  const int total = expectedCount.load();
  Debug("Analytics.OnInitialized", TextFormat::Format("{0} initialized ({1}/{2})", client.Name(), count, total));
  if (count != total) return;
  Callback callback = std::move(initCompleteCallback);
  initCompleteCallback = nullptr;
  if (callback) callback();
  isInitialized.store(true);
  Debug("Analytics", "Complete Initialize!");
}

void Analytics::ApplyStoredConsent() {
  switch (GamePrefs::GDPRStatus()) {
    case GamePrefs::GDPRStatuses::Accepted:
      Debug("Analytics.Initialize", "Stored consent: granted");
      GrantGdpr();
      break;
    case GamePrefs::GDPRStatuses::Denied:
      Debug("Analytics.Initialize", "Stored consent: denied");
      RevokeGdpr();
      break;
    case GamePrefs::GDPRStatuses::Unknown:
      break;
  }
}

void Analytics::OnApplicationResume() {
  lastResumeSeconds = NowSeconds();
  for (const auto& [flag, client] : Clients()) client->OnApplicationResume();
}

void Analytics::OnApplicationPause() {
  if (lastResumeSeconds > 1.0) {
    const double now = NowSeconds();
    const double active = now - lastResumeSeconds;
    SetTimePlayedSeconds(TimePlayedSeconds() + static_cast<float>(active));
    engine::Debug::Log(TextFormat::Format("[Analytics] Application active for {0} seconds. Accumulative time play {1}",
                                          active, TimePlayedSeconds()));
    // The span is booked: a second pause before the next resume adds nothing.
    lastResumeSeconds = 0;
  }
  for (const auto& [flag, client] : Clients()) client->OnApplicationPause();
}

bool Analytics::IsInitialized() { return isInitialized.load(); }

float Analytics::TimePlayedSeconds() {
  if (!timePlayedSeconds) timePlayedSeconds = engine::PlayerPrefs::GetFloat(KeyTimePlayed, 0.0f);
  return *timePlayedSeconds;
}

void Analytics::SetTimePlayedSeconds(float seconds) {
  timePlayedSeconds = seconds;
  engine::PlayerPrefs::SetFloat(KeyTimePlayed, seconds);
}

std::int64_t Analytics::InstallTimeTicks() {
  if (!installTimeTicks) {
    std::int64_t stored = Vantle::Settings::PrefsGetLong(KeyInstallTime, -1);
    if (stored <= 0) {
      stored = NowTicks();
      Vantle::Settings::PrefsSetLong(KeyInstallTime, stored);
      engine::PlayerPrefs::Save();
    }
    installTimeTicks = stored;
  }
  return *installTimeTicks;
}

float Analytics::HoursSinceInstall() {
  return static_cast<float>(static_cast<double>(NowTicks() - InstallTimeTicks()) / TicksPerHour);
}

// ---- sending ----

void Analytics::LogEvent(ClientFlags mask, std::string_view name, std::optional<float> value,
                         const std::optional<EventData>& data) {
  const std::string valueText = value ? TextFormat::ToString(*value) : std::string();
  const std::string dataText = data ? Utils::ToJsonString(*data) : std::string("null");
  Debug("Analytics.LogEvent", TextFormat::Format("({0}, {1}, {2})", name, valueText, dataText));
  for (const auto& [flag, client] : Clients()) {
    if (!HasAnyFlag(flag, mask)) continue;
    if (client->Ready()) {
      client->LogEvent(name, value, data);
    } else {
      Error("Analytics", TextFormat::Format("Analytics.LogEvent({0}). {1} is not ready", name, client->Name()));
    }
  }
}

void Analytics::LogEvent(ClientFlags mask, std::string_view name, std::string_view key, std::string_view value) {
  LogEvent(mask, name, std::nullopt, EventData{{std::string(key), std::string(value)}});
}

void Analytics::LogEvent(std::string_view name, std::optional<float> value, const std::optional<EventData>& data) {
  LogEvent(ClientFlags::All, name, value, data);
}

void Analytics::LogEvent(std::string_view name, std::string_view key, std::string_view value) {
  LogEvent(ClientFlags::All, name, key, value);
}

void Analytics::LogEvent(ClientFlags mask, std::string_view name, std::string_view label) {
  Debug("Analytics.LogEvent", TextFormat::Format("({0}, {1})", name, label));
  for (const auto& [flag, client] : Clients()) {
    if (!HasAnyFlag(flag, mask)) continue;
    if (client->Ready()) {
      client->LogEvent(name, label);
    } else {
      Error("Analytics", TextFormat::Format("Analytics.LogEvent({0}). {1} is not ready", name, client->Name()));
    }
  }
}

// ---- attribution ----

std::optional<std::string> Analytics::AdjustToken(std::string_view eventName) {
  for (const auto& [name, token] : TokenMap()) {
    if (name == eventName) return std::string(token);
  }
  return std::nullopt;
}

std::optional<std::string> Analytics::AdjustLevelToken(int levelNumber) {
  for (const auto& [number, token] : LevelTokenMap()) {
    if (number == levelNumber) return std::string(token);
  }
  return std::nullopt;
}

void Analytics::LogAdjust(std::string_view name) {
  const std::optional<std::string> token = AdjustToken(name);
  if (!token) {
    Error("LogAdjust", TextFormat::Format("No token for {0}", name));
    return;
  }
  // Straight to the client: attribution events are not masked, and the
  // attribution client is always ready.
  if (auto* client = GetClient<Vantle::AdjustAnalytics>()) client->LogEvent(*token, std::nullopt, std::nullopt);
}

void Analytics::LogAdjustLevel(int index) {
  const int levelNumber = index + 1;
  const std::optional<std::string> token = AdjustLevelToken(levelNumber);
  if (!token) return;
  Debug("LogAdjustLevel", TextFormat::Format("({0}, {1})", levelNumber, *token));
  if (auto* client = GetClient<Vantle::AdjustAnalytics>()) client->LogEvent(*token, std::nullopt, std::nullopt);
}

// ---- levels and stages ----

void Analytics::LevelStart(int index) {
  const int levelNumber = index + 1;
  Logger::Log(LogTag, "Start Level ({0})", levelNumber);
  timeLevelStart = NowSeconds();
  LogEvent(ClientFlags::AllButGAAndAdjust, "level_start", std::nullopt, EventData{{"level_name", Number(levelNumber)}});
  LogAdjust("level_start");
  if (auto* client = GetClient<Vantle::GAAnalytics>()) {
    client->LogProgress(ProgressStatus::Start, LevelProgress(index), std::nullopt);
  }
  if (levelNumber >= 2 && !interstitialLoaded) {
    Logger::ColorLog(LogTag, "Load interstitial");
    interstitialLoaded = true;
    if (interstitialRequest) {
      interstitialRequest();
    } else if (adInterstitialRequest) {
      adInterstitialRequest();
    }
  }
}

void Analytics::LevelComplete(int index) {
  const int levelNumber = index + 1;
  const int timeSpent = WholeSeconds(NowSeconds() - timeLevelStart);
  Logger::Log(LogTag, "Complete Level ({0}), timeSpent:{1} ", levelNumber, timeSpent);
  LogEvent(ClientFlags::AllButGAAndAdjust, "level_end", std::nullopt,
           EventData{{"level_name", Number(levelNumber)}, {"time_spent", Number(timeSpent)}});
  LogAdjust("level_end");
  LogAdjustLevel(index);
  if (auto* client = GetClient<Vantle::GAAnalytics>()) {
    client->LogProgress(ProgressStatus::Complete, LevelProgress(index), timeSpent);
  }
}

void Analytics::StageStart(int stage, int lvlIndex) {
  const int levelNumber = lvlIndex + 1;
  Logger::Log(LogTag, "StageStart({0}, {1})", stage, levelNumber);
  timeStageStart = NowSeconds();
  LogEvent(ClientFlags::AllButGAAndAdjust, TextFormat::Format("stage_{0}_start", stage), std::nullopt,
           EventData{{"level", Number(levelNumber)}});
}

void Analytics::StageCompleted(int stage, int lvlIndex) {
  const int levelNumber = lvlIndex + 1;
  Logger::Log(LogTag, "StageCompleted({0}, {1})", stage, levelNumber);
  const int timeSpent = WholeSeconds(NowSeconds() - timeStageStart);
  LogEvent(ClientFlags::AllButGAAndAdjust, TextFormat::Format("stage_{0}_end", stage), std::nullopt,
           EventData{{"level", Number(levelNumber)}, {"time_spent", Number(timeSpent)}});
}

// ---- buttons and shops ----

void Analytics::OnButtonClick(std::string_view buttonName) {
  Logger::Log(LogTag, "ButtonClick({0})", buttonName);
  LogEvent(ClientFlags::AllButAdjust, "button_others_clicked", "other_button_name", buttonName);
  LogEvent(ClientFlags::Facebook, TextFormat::Format("button_others_{0}_clicked", buttonName));
}

void Analytics::OnToolShopClick(std::string_view toolName) {
  Logger::Log(LogTag, "ToolShopClick({0})", toolName);
  LogEvent(ClientFlags::AllButAdjust, "tool_shop_clicked", "tool_button_name", toolName);
  LogEvent(ClientFlags::Facebook, TextFormat::Format("tool_shop_{0}clicked", toolName));
}

void Analytics::OnColorShopBuy(std::string_view packName) {
  Logger::Log(LogTag, "ColorShopBuy({0})", packName);
  LogEvent(ClientFlags::AllButAdjust, "color_shop_buy", "packed_name", packName);
}

void Analytics::OnColorPackClick(std::string_view packName, int indexColor) {
  Logger::Log(LogTag, "ColorPackClicked({0}, {1})", packName, indexColor);
  LogEvent(ClientFlags::AllButAdjust, "color_pack_clicked", "packed_name",
           std::string(packName) + "_" + Number(indexColor));
}

void Analytics::WorkshopUpgraded(int level) {
  Logger::Log(LogTag, "WorkshopUpgraded({0})", level);
  LogEvent(ClientFlags::AllButAdjust, "shop_upgrade", "level", Number(level));
}

// ---- ads ----

void Analytics::ButtonRewardShown(VideoType adType) {
  const std::string typeName = ToString(adType);
  LogEvent(ClientFlags::AllButAdjust, "ad_button_shown", "adType", typeName);
  LogEvent(ClientFlags::Facebook, TextFormat::Format("ad_button_{0}_shown", Lower(typeName)));
}

void Analytics::RewardedAdShown(VideoType adType, std::optional<std::string_view> extraContext) {
  const std::string typeName = ToString(adType);
  const std::string rewardType = extraContext ? typeName + "_" + std::string(*extraContext) : typeName;
  LogEvent(ClientFlags::AllButAdjust, "ad_reward_shown", "reward_type", rewardType);
  LogEvent(ClientFlags::Facebook, TextFormat::Format("ad_reward_{0}_shown", Lower(typeName)));
  LogAdjust("ad_reward_shown");
}

void Analytics::RewardedAdCompleted(VideoType adType, std::optional<std::string_view> extraContext) {
  const std::string typeName = ToString(adType);
  const std::string rewardType = extraContext ? typeName + "_" + std::string(*extraContext) : typeName;
  LogEvent(ClientFlags::AllButAdjust, "ad_reward_completed", "reward_type", rewardType);
  LogEvent(ClientFlags::Facebook, TextFormat::Format("ad_reward_{0}_completed", Lower(typeName)));
  LogAdjust("ad_reward_completed");
}

void Analytics::OnInterstitialStarted(std::optional<std::string_view> context) {
  LogEvent(DefaultAdFlags, "ad_interstitial_shown", std::nullopt, ContextData(context));
}

void Analytics::OnInterstitialFinished(std::optional<std::string_view> context) {
  LogEvent(DefaultAdFlags, "ad_interstitial_completed", std::nullopt, ContextData(context));
}

void Analytics::OnInterstitialClicked(std::optional<std::string_view> context) {
  LogEvent(DefaultAdFlags, "interstitial_clicked", std::nullopt, ContextData(context));
}

void Analytics::OnVideoShown(VideoType type) {
  LogEvent(DefaultAdFlags, TextFormat::Format("ad_reward_{0}_shown", Lower(ToString(type))));
  LogEvent(DefaultAdFlags, "ad_reward_shown");
}

void Analytics::OnVideoClicked(VideoType type) {
  // Trap: the clicked name keeps the type's own spelling, while the shown
  // and completed names are lower-cased.
  LogEvent(DefaultAdFlags, TextFormat::Format("ad_reward_{0}_clicked", ToString(type)));
  LogEvent(DefaultAdFlags, "ad_reward_clicked");
}

void Analytics::OnVideoCompleted(VideoType type, int) {
  LogEvent(DefaultAdFlags, TextFormat::Format("ad_reward_{0}_completed", Lower(ToString(type))));
  LogEvent(DefaultAdFlags, "ad_reward_completed");
}

void Analytics::OnVideoAttempt(VideoType) {}
void Analytics::OnVideoNotComplete(VideoType) {}
void Analytics::OnVideoError(VideoType) {}
void Analytics::OnNoVideoFilled(VideoType) {}

void Analytics::OnInterstitialShown(int index) {
  LogEvent(DefaultAdFlags, "ad_interstitial_shown", "level_name", TextFormat::Format("Level {0:00}", index));
  LogAdjust("ad_interstitial_shown");
}

void Analytics::OnInterstitialFinished(int index) {
  LogEvent(DefaultAdFlags, "ad_interstitial_completed", "level_name", TextFormat::Format("Level {0:00}", index));
}

// ---- remote values ----

void Analytics::OnRemoteConfigured(std::string_view key, std::string_view value) {
  Logger::Log(LogTag, "OnRemoteConfigured({0}, {1})", key, value);
  // No client of the social network's service exists, so the grouped event
  // that one would receive first is not sent.
  if (auto* client = GetClient<Vantle::GAAnalytics>()) {
    client->LogEvent(std::string(key) + ":" + std::string(value), std::nullopt, std::nullopt);
    if (key == "BackgroundColor") platform::GameAnalyticsSdk::Current().SetCustomDimension02(value);
  }
}

// ---- consent ----

void Analytics::GrantGdpr() {
  Debug("Analytics", "GrantGdpr");
  for (const auto& [flag, client] : Clients()) client->GrantGdpr();
}

void Analytics::RevokeGdpr() {
  Debug("Analytics", "RevokeGdpr");
  for (const auto& [flag, client] : Clients()) client->RevokeGdpr();
}

// ---- operations nothing in the game calls ----

void Analytics::LevelFail(int index, std::string_view objectName) {
  LogEvent(ClientFlags::AllButGAAndAdjust, "level_fail", std::nullopt,
           EventData{{"level_name", Number(index + 1)}, {"object_name", std::string(objectName)}});
  if (auto* client = GetClient<Vantle::GAAnalytics>()) {
    client->LogProgress(ProgressStatus::Fail, LevelProgress(index), std::nullopt);
  }
}

void Analytics::OnButtonFailScreenClicked(std::string_view buttonName) {
  LogEvent(ClientFlags::AllButAdjust, "button_failscreen_clicked", "failscreen_button_name", buttonName);
  LogEvent(ClientFlags::Facebook, "button_failscreen_clicked", "failscreen_button_name", buttonName);
}

void Analytics::OnButtonUpgradeClicked(std::string_view context, std::string_view buttonName) {
  LogEvent(ClientFlags::AllButAdjust, "button_upgrade_clicked", "upgrade_button_name",
           std::string(buttonName) + "_" + std::string(context));
  LogEvent(ClientFlags::Facebook, TextFormat::Format("button_upgrade_{0}_clicked", buttonName));
}

void Analytics::OnButtonCollectClicked(float progress) {
  LogEvent(ClientFlags::AllButAdjust, "button_collect_clicked", "progress",
           TextFormat::Format("{0:0.}", progress * 100.0f));
}

void Analytics::OnTutorialStart(int step) {
  LogEvent(ClientFlags::AllButAdjust, TextFormat::Format("tutorial_{0}_start", step));
}

void Analytics::OnTutorialComplete(int step) {
  LogEvent(ClientFlags::AllButAdjust, TextFormat::Format("tutorial_{0}_complete", step));
}

void Analytics::LogCompletedRegistration(std::string_view method) {
  LogEvent(ClientFlags::All, "Completed Registration", "method", method);
}

void Analytics::LogCompletedTutorial(std::string_view step) {
  LogEvent(ClientFlags::All, "Completed Tutorial", "step", step);
}

void Analytics::LogUnlockAchievement(std::string_view id, std::string_view description, int stars) {
  LogEvent(ClientFlags::All, "Unlock Achievement", std::nullopt,
           EventData{{"achievement", std::string(id)},
                     {"description", std::string(description)},
                     {"stars", Number(stars)}});
}

void Analytics::LogEarnCurrency(std::string_view currency, int amount, std::string_view type, std::string_view id,
                                ClientFlags flags) {
  for (const auto& [flag, client] : Clients()) {
    if (HasAnyFlag(flag, flags)) client->LogEarnCurrency(currency, amount, type, id);
  }
}

void Analytics::LogSpendCurrency(std::string_view currency, int amount, std::string_view type, std::string_view id,
                                 ClientFlags flags) {
  for (const auto& [flag, client] : Clients()) {
    if (HasAnyFlag(flag, flags)) client->LogSpendCurrency(currency, amount, type, id);
  }
}

void Analytics::SetUserId(std::string_view) {}

void Analytics::SetUserProperties(const EventData&) {}

void Analytics::LogProgress(ProgressStatus status, const IProgress& progress, std::optional<int> score) {
  for (const auto& [flag, client] : Clients()) client->LogProgress(status, progress, score);
}

void Analytics::LevelTimeTick(float dt) {
  if (trackingLevel) levelPlayedTime += dt;
}

void Analytics::OnLevelStarted(std::string_view levelId, EventData data, ClientFlags flags) {
  Logger::Log(LogTag, "OnLevelStarted({0})", levelId);
  if (trackingLevel) {
    Error("Analytics", TextFormat::Format("Currently tracking {0}, while {1} starts", *trackingLevel, levelId));
  }
  SetEntry(data, "level", std::string(levelId));
  LogEvent(flags, "level_start", std::nullopt, data);
  trackingLevel = std::string(levelId);
  levelPlayedTime = 0;
}

namespace {

// The end of a tracked level: the event, the warning about another tracked
// level, and the end of tracking.
void EndLevel(std::optional<std::string>& tracking, std::string_view method, std::string_view eventName,
              std::string_view levelId, Analytics::EventData data, Analytics::ClientFlags flags,
              std::optional<float> value) {
  Logger::Log(LogTag, "{0}({1})", method, levelId);
  SetEntry(data, "level", std::string(levelId));
  Analytics::LogEvent(flags, eventName, value, data);
  if (tracking && *tracking != levelId) {
    Logger::Log(LogTag, "Currently Tracking {0}, while passed {1}", *tracking, levelId);
  }
  tracking.reset();
}

}  // namespace

void Analytics::OnLevelInterupted(std::string_view levelId, EventData data, ClientFlags flags) {
  EndLevel(trackingLevel, "OnLevelInterupted", "Level Interupted", levelId, std::move(data), flags, std::nullopt);
}

void Analytics::OnLevelFailed(std::string_view levelId, EventData data, ClientFlags flags) {
  EndLevel(trackingLevel, "OnLevelFailed", "Level Failed", levelId, std::move(data), flags, std::nullopt);
}

void Analytics::OnLevelPassed(std::string_view levelId, EventData data, ClientFlags flags) {
  EndLevel(trackingLevel, "OnLevelPassed", "Level Achieved", levelId, std::move(data), flags, levelPlayedTime);
}

void Analytics::OnLevelStarted(const ILevel& level, EventData data, ClientFlags flags) {
  const std::string id = level.AnalyticsID();
  OnLevelStarted(id, std::move(data), flags);
  LogProgress(ProgressStatus::Start, LevelIdProgress(id), std::nullopt);
}

void Analytics::OnLevelInterupted(const ILevel& level, EventData data, ClientFlags flags) {
  OnLevelInterupted(level.AnalyticsID(), std::move(data), flags);
}

void Analytics::OnLevelFailed(const ILevel& level, EventData data, ClientFlags flags) {
  const std::string id = level.AnalyticsID();
  OnLevelFailed(id, std::move(data), flags);
  LogProgress(ProgressStatus::Fail, LevelIdProgress(id), std::nullopt);
}

void Analytics::OnLevelPassed(const ILevel& level, EventData data, ClientFlags flags) {
  const std::string id = level.AnalyticsID();
  OnLevelPassed(id, std::move(data), flags);
  LogProgress(ProgressStatus::Complete, LevelIdProgress(id), std::nullopt);
}

void Analytics::Log(std::string_view method, const EventData& dict) {
  std::string pairs;
  for (const auto& [key, value] : dict) pairs += TextFormat::Format("{0} = {1}, ", key, value);
  engine::Debug::Log(TextFormat::Format("<color=red>ANALYTICS.{0}</color>: {1} ", method, pairs));
}

// ---- the ad facade ----

void Analytics::SetAdInterstitialRequest(Callback request) { adInterstitialRequest = std::move(request); }

// ---- tests ----

void Analytics::ResetForTests() {
  registryMade.store(false);
  clients.clear();
  isInitialized.store(false);
  initCompleteCallback = nullptr;
  initializedCount.store(0);
  expectedCount.store(0);
  lastResumeSeconds = 0;
  timePlayedSeconds.reset();
  installTimeTicks.reset();
  timeLevelStart = 0;
  timeStageStart = 0;
  interstitialLoaded = false;
  trackingLevel.reset();
  levelPlayedTime = 0;
  clock = nullptr;
  interstitialRequest = nullptr;
}

void Analytics::SetClientsForTests(ClientRegistry registry) {
  clients = std::move(registry);
  registryMade.store(true, std::memory_order_release);
}

void Analytics::SetClockForTests(std::function<std::int64_t()> ticks) { clock = std::move(ticks); }

void Analytics::SetInterstitialRequestForTests(Callback request) { interstitialRequest = std::move(request); }
