#pragma once
// The app-wide services of the game on a headless engine, every one of them
// scripted: a data folder of the test's own, the scripted native plugin and
// remote-configuration service, the scripted ad back-end behind Mediation
// (made when Mediation initialises; `backend` then points at it) and one
// analytics client that reports its start only when the test says so.
// Every static the game's start-up touches starts fresh and is put back.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/executors/Executor.h"
#include "framework/executors/MainThreadExecutor.h"
#include "framework/padding/Padinator.h"
#include "framework/platform/Utils.h"
#include "framework/platform/Vibrator.h"
#include "framework/popups/AbstractPopupController.h"
#include "framework/popups/PopupController.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/settings/Settings.h"
#include "framework/sound/SoundManager.h"
#include "game/launch/Bootstrap.h"
#include "platform/native/FakeNativePlugin.h"
#include "platform/remoteconfig/FakeRemoteConfig.h"
#include "services/ads/Mediation.h"
#include "services/analytics/AbstractAnalytics.h"
#include "services/analytics/Analytics.h"
#include "services/consent/GDPRScreen.h"
#include "services/remoteconfig/RemoteConfiguration.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/services/ads/FakeMediation.h"
#include "tests/support/EngineFixture.h"

namespace gametest {

// An analytics client that starts when Report is called (from any thread)
// and records the events it is sent.
class HeldAnalyticsClient final : public Vantle::AbstractAnalytics {
 public:
  struct Sent {
    std::string name;
    EventData data;
  };
  using AbstractAnalytics::LogEvent;

  bool Ready() const override { return true; }
  std::string Name() const override { return "HeldAnalyticsClient"; }
  void Initialize(OnComplete onComplete) override {
    std::lock_guard lock(mutex_);
    pending_ = std::move(onComplete);
  }
  void LogEvent(std::string_view name, std::optional<float> /*value*/, const std::optional<EventData>& data) override {
    std::lock_guard lock(mutex_);
    sent_.push_back({std::string(name), data.value_or(EventData{})});
  }

  // Reports the start once; false when Initialize has not been called.
  bool Report() {
    OnComplete report;
    {
      std::lock_guard lock(mutex_);
      report = std::exchange(pending_, nullptr);
    }
    if (report) report(*this);
    return static_cast<bool>(report);
  }
  bool AwaitingReport() const {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(pending_);
  }
  // The value of `key` in each event called `name`, in order.
  std::vector<std::string> ValuesOf(std::string_view name, std::string_view key) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> values;
    for (const Sent& sent : sent_)
      if (sent.name == name)
        for (const auto& [k, v] : sent.data)
          if (k == key) values.push_back(v);
    return values;
  }

 private:
  mutable std::mutex mutex_;
  OnComplete pending_;
  std::vector<Sent> sent_;
};

class GameServicesTest : public testsupport::EngineTest {
 protected:
  GameServicesTest() {
    ResetStatics();
    engine::Application::State().persistentDataPath = data.path();
    platform::NativePlugin::Install(&plugin);
    platform::RemoteConfigService::Install(&remote);
    Analytics::SetClientsForTests({{Analytics::ClientFlags::Firebase, analytics}});
    Mediation::SetBackendFactoryForTests([this] {
      auto made = std::make_unique<adstest::FakeMediation>();
      made->SetIsGdprApplicable(gdprApplicable);
      backend = made.get();
      return made;
    });
  }
  ~GameServicesTest() override {
    remote.WaitForDeliveries();
    // The ad back-end and the scene objects go first, while the ports they
    // point at (an ad SDK a Bootstrap installed, the fakes) still stand.
    Mediation::ResetForTests();
    engine().Shutdown();
    platform::RemoteConfigService::Install(nullptr);
    platform::NativePlugin::Install(nullptr);
    ResetStatics();
  }

  static void ResetStatics() {
    Bootstrap::ResetForTests();
    GDPRScreen::ResetForTests();
    Mediation::ResetForTests();
    Analytics::ResetForTests();
    RemoteConfiguration::ResetForTests();
    Vantle::Settings::ResetForTests();
    SecuredDouble::ResetForTests();
    EventDispatcher::ResetForTests();
    MainThreadExecutor::ResetForTests();
    Executor::ResetForTests();
    SoundManager::ResetForTests();
    Padinator::Conditions::ResetForTests();
    Utils::ResetForTests();
    Vibrator::ResetForTests();
    Vantle::AbstractPopupController::ResetForTests();
    Vantle::PopupController::ResetForTests();
  }

  testsupport::TempFolder data;
  platform::FakeNativePlugin plugin;
  platform::FakeRemoteConfig remote;
  std::shared_ptr<HeldAnalyticsClient> analytics = std::make_shared<HeldAnalyticsClient>();
  // Whether consent rules apply, as the scripted back-end will say.
  std::optional<bool> gdprApplicable = false;
  adstest::FakeMediation* backend = nullptr;
};

}  // namespace gametest
