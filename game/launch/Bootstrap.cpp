#include "game/launch/Bootstrap.h"

#include <any>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/logging/Logger.h"
#include "framework/config/GlobalConfig.h"
#include "framework/executors/MainThreadExecutor.h"
#include "framework/padding/Padinator.h"
#include "framework/platform/Utils.h"
#include "framework/platform/Vibrator.h"
#include "framework/settings/Settings.h"
#include "game/debug/DebugCanvas.h"
#include "game/launch/FrameCounter.h"
#include "game/launch/LifecycleHelper.h"
#include "platform/ads/DesktopAdSdk.h"
#include "platform/native/NativePlugin.h"
#include "platform/remoteconfig/DesktopRemoteConfig.h"
#include "services/ads/Mediation.h"
#include "services/ads/editor/AdsConsole.h"
#include "services/analytics/Analytics.h"
#include "services/consent/GDPRScreen.h"

namespace {

using Receiver = void (Bootstrap::*)(std::string_view text);

struct NamedReceiver {
  std::string_view method;
  Receiver receiver;
};

constexpr std::array<NamedReceiver, 5> kReceivers{{
    {"OnNativeMessage", &Bootstrap::OnNativeMessage},
    {"SetTapticRate", &Bootstrap::SetTapticRate},
    {"ShowFps", &Bootstrap::ShowFps},
    {"ShowAdsConsole", &Bootstrap::ShowAdsConsole},
    {"GodIt", &Bootstrap::GodIt},
}};

constexpr int kFrameRate = 60;

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// A decimal integer as the native side writes it: blanks around it and a
// sign allowed. The error is the reason the text is not one, else empty.
int ParseInt(std::string_view text, std::string& error) {
  text = Trimmed(text);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    error = "Value was either too large or too small for an Int32.";
  } else if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
    error = "Input string was not in a correct format.";
  }
  return value;
}

// The first switched-on object of that name in the loaded scenes, the kept
// ones last, each tree searched depth first.
engine::GameObject* FindActiveNamed(engine::GameObject* object, std::string_view name) {
  if (!object->activeInHierarchy()) return nullptr;
  if (object->name() == name) return object;
  engine::Transform* transform = object->transform();
  for (int i = 0; i < transform->childCount(); ++i)
    if (engine::GameObject* found = FindActiveNamed(transform->GetChild(i)->gameObject(), name)) return found;
  return nullptr;
}

engine::GameObject* FindActiveNamed(std::string_view name) {
  for (engine::Scene* scene : engine::Engine::Get().scenes().SearchOrder())
    for (const auto& root : scene->roots())
      if (engine::GameObject* found = FindActiveNamed(root.get(), name)) return found;
  return nullptr;
}

// Switches on the first T below "Canvas", switched-off ones included; when
// that has none, the one the debug canvas holds.
template <class T>
void ShowBelowCanvas() {
  engine::GameObject* canvas = FindActiveNamed("Canvas");
  T* found = canvas ? canvas->GetComponentInChildren<T>(true) : nullptr;
  if (!found && DebugCanvas::Instance()) found = DebugCanvas::Instance()->GetComponentInChildren<T>(true);
  if (found) found->gameObject()->SetActive(true);
}

// The engine's real time; 0 once no engine runs (the pacing asks nothing then).
double EngineSeconds() { return engine::Engine::TryGet() ? engine::Time::realtimeSinceStartupAsDouble() : 0.0; }

void DispatchBootstraped() { EventDispatcher::Instance().Dispatch(Vantle::EventType::Bootstraped, std::any{}); }

// Any thread: analytics reports from whichever client starts last.
void OnAnalyticsInitialized() {
  Logger::ThreadLog("[Boostrap] Analytics Initialized!");
  MainThreadExecutor::Queue(&DispatchBootstraped);
}

}  // namespace

Bootstrap::Bootstrap() = default;
Bootstrap::~Bootstrap() = default;

void Bootstrap::Awake() {
  Logger::ThreadLog("Bootstraping {0}...", Vantle::Settings::VersionString());
  engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
  engine::Application::SetTargetFrameRate(kFrameRate);
  engine::Application::SetRunInBackground(false);
  engine::Application::State().multiTouchEnabled = false;
  Vantle::Settings::Initialize();

  if (instance_) {
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
  StartServices();
  LifecycleHelper::OnBoostraped();
}

void Bootstrap::StartServices() {
  InstallMessageSink();
  if (installDesktopAdSdk) InstallAdSdk();
  InstallRemoteConfig();
  // Interstitials and work pulses are paced by the engine's clock: the wall clock's steady
  // part in the window, the driven clock headless.
  Mediation::SetPacingClock(&EngineSeconds);
  Vibrator::SetClock(&EngineSeconds);
  Padinator::Conditions::SetBannerAdsSource(&Mediation::ShouldShowAds);
  if (!GlobalConfig::TryInstance()) {
    engine::Debug::LogError("Bootstrap: start-up stops: the global configuration cannot be loaded", this);
    engine::Application::Quit();
    return;
  }
  Mediation::Initialize();
  GDPRScreen::ApplyStoredConsent();
  Analytics::Initialize(false, &OnAnalyticsInitialized);
}

void Bootstrap::InstallMessageSink() {
  platform::NativePlugin& plugin = platform::NativePlugin::Current();
  sinkPlugin_ = &plugin;
  sinkOnStandIn_ = !platform::NativePlugin::IsInstalled(&plugin);
  plugin.SetMessageSink([self = engine::Ref<Bootstrap>(this)](const platform::NativeMessage& message) {
    if (Bootstrap* bootstrap = self.get()) bootstrap->ReceiveNativeMessage(message);
  });
}

void Bootstrap::InstallAdSdk() {
  engineSeconds_ = std::make_shared<std::atomic<double>>(engine::Time::realtimeSinceStartupAsDouble());
  platform::DesktopAdSdk::Options options;
  options.clock = [seconds = engineSeconds_] { return seconds->load(); };
  // The run's seed (--seed) decides which loads fill, and callbacks come
  // only at the frame's wait: a seeded headless run replays frame by frame.
  options.seed = engine::Random::Generator().NextUInt();
  options.deliverWhenWaited = true;
  adSdk_ = std::make_unique<platform::DesktopAdSdk>(std::move(options));
  platform::AdSdk::Install(adSdk_.get());
}

void Bootstrap::InstallRemoteConfig() {
  // A service installed before (a test's) is left as it is.
  if (platform::RemoteConfigService::IsInstalled(&platform::RemoteConfigService::Current())) return;
  platform::DesktopRemoteConfig::Options options;
  options.heldUntilDelivered = true;
  remoteConfig_ = std::make_unique<platform::DesktopRemoteConfig>(std::move(options));
  platform::RemoteConfigService::Install(remoteConfig_.get());
}

void Bootstrap::Update() {
  if (instance_.get() == this) SettleStandIns();
}

void Bootstrap::SettleStandIns() {
  // What fell due by now is delivered before the frame goes on, whatever
  // the workers' own timing.
  if (remoteConfig_) remoteConfig_->DeliverHeld();
  if (!adSdk_) return;
  engineSeconds_->store(engine::Time::realtimeSinceStartupAsDouble());
  adSdk_->WaitForDue();
}

void Bootstrap::OnApplicationPause(bool paused) {
  if (instance_.get() != this) return;
  if (paused) {
    Logger::Log<Bootstrap>("Application Paused");
    LifecycleHelper::OnPaused();
    Analytics::OnApplicationPause();
  } else {
    Logger::Log<Bootstrap>("Application Resumed");
    LifecycleHelper::OnResumed();
    Analytics::OnApplicationResume();
  }
}

void Bootstrap::OnDestroy() {
  if (instance_.get() != this) return;
  instance_.Reset();
  // The stand-in plugin lives for the process; an installed one only while installed.
  if (sinkPlugin_ && (sinkOnStandIn_ || platform::NativePlugin::IsInstalled(sinkPlugin_)))
    sinkPlugin_->SetMessageSink({});
  sinkPlugin_ = nullptr;
  adSdk_.reset();
  remoteConfig_.reset();
}

bool Bootstrap::ReceiveNativeMessage(const platform::NativeMessage& message) {
  if (message.target != ReceiverName) {
    engine::Debug::LogWarning("Bootstrap: a native message for \"" + message.target + "\" has no receiver here", this);
    return false;
  }
  for (const NamedReceiver& entry : kReceivers) {
    if (entry.method != message.method) continue;
    (this->*entry.receiver)(message.text);
    return true;
  }
  engine::Debug::LogWarning("Bootstrap: no receiver for the native message " + message.method, this);
  return false;
}

void Bootstrap::OnNativeMessage(std::string_view text) {
  engine::Debug::Log(TarsinExtra::TextFormat::Format("OnNativeMessage({0})", text), this);
  if (text.empty()) return;
  const std::size_t colon = text.find(':');
  if (text.substr(0, colon) != "dialog") return;
  if (colon == std::string_view::npos) {
    engine::Debug::LogError(TarsinExtra::TextFormat::Format("OnNativeMessage: invalid msg: {0}", text), this);
    return;
  }
  std::string_view number = text.substr(colon + 1);
  number = number.substr(0, number.find(':'));
  std::string error;
  const int button = ParseInt(number, error);
  if (!error.empty()) {
    engine::Debug::LogError(TarsinExtra::TextFormat::Format("OnNativeMessage: {0}", error), this);
    return;
  }
  Utils::OnNativeDialogClicked(button);
}

void Bootstrap::SetTapticRate(std::string_view text) {
  engine::Debug::Log(TarsinExtra::TextFormat::Format("SetTapticRate({0})", text), this);
  const std::string_view trimmed = Trimmed(text);
  double rate = 0;
  const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), rate);
  // Not a number, or none a pulse interval can be: the rate stays.
  if (ec != std::errc() || end != trimmed.data() + trimmed.size() || !std::isfinite(rate) || rate < 0) return;
  if (GlobalConfig* config = GlobalConfig::TryInstance()) config->TapticRate = rate;
}

void Bootstrap::ShowFps(std::string_view /*text*/) { ShowBelowCanvas<FrameCounter>(); }

void Bootstrap::ShowAdsConsole(std::string_view /*text*/) { ShowBelowCanvas<AdsConsole>(); }
