/*
 * Builds the ad tests' surroundings in two layers. The lower one clears the static state of the
 * executors, the event dispatcher and the facade and creates new executors; the upper one adds a
 * clock, a back-end factory, analytics clients and listeners under the test's control. As that
 * state outlives a single test, it is reset both before and after each one. A facade test usually
 * calls InitializeReady, moves the clock with At, triggers the facade, raises events through
 * backend and then reads the recorded lists.
 */
#pragma once
// The ad facade on a headless engine: both executors on one object, the
// scripted back-end behind the facade, a settable wall clock for pacing,
// the scripted native plugin (alerts), recording analytics clients and a
// record of the framework events dispatched.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/config/GlobalConfig.h"
#include "framework/executors/Executor.h"
#include "framework/executors/MainThreadExecutor.h"
#include "framework/platform/Utils.h"
#include "platform/native/FakeNativePlugin.h"
#include "services/ads/Mediation.h"
#include "services/analytics/AbstractAnalytics.h"
#include "services/analytics/Analytics.h"
#include "tests/services/ads/FakeMediation.h"
#include "tests/support/EngineFixture.h"

namespace adstest {

// An analytics client that is always ready and keeps the names it was sent.
class RecordingClient final : public Vantle::AbstractAnalytics {
 public:
  using AbstractAnalytics::LogEvent;
  bool Ready() const override { return true; }
  std::string Name() const override { return "RecordingClient"; }
  void Initialize(OnComplete onComplete) override {
    // Reports completion inside the call, so no frame has to run before the client counts as
    // initialised.
    if (onComplete) onComplete(*this);
  }
  void LogEvent(std::string_view name, std::optional<float> /*value*/,
                const std::optional<EventData>& /*data*/) override {
    // Stored as a string of its own, because the view may refer to text that ends with the call.
    names.emplace_back(name);
  }
  bool Received(std::string_view name) const {
    for (const std::string& n : names) {
      if (n == name) return true;
    }
    return false;
  }
  std::vector<std::string> names;
};

// Headless engine with executors, but no facade yet.
class AdsEngineTest : public testsupport::EngineTest {
 protected:
  // The resets come before AddComponent; done afterwards they would drop the new executors again.
  AdsEngineTest() {
    MainThreadExecutor::ResetForTests();
    Executor::ResetForTests();
    EventDispatcher::ResetForTests();
    Mediation::ResetForTests();
    executors = engine::GameObject::Create("Executors");
    mainThread = executors->AddComponent<MainThreadExecutor>();
    executor = executors->AddComponent<Executor>();
  }
  ~AdsEngineTest() override {
    Mediation::ResetForTests();
    EventDispatcher::ResetForTests();
    MainThreadExecutor::ResetForTests();
    Executor::ResetForTests();
  }

  engine::GameObject* executors = nullptr;
  MainThreadExecutor* mainThread = nullptr;
  Executor* executor = nullptr;
};

class MediationTest : public AdsEngineTest {
 protected:
  using AdEvent = ConcurrentEvent<Mediation::AdType>;
  static constexpr double kSetUp = 1'000'000.0;

  // Installs the test doubles before anything calls Mediation::Initialize, which is when the
  // factory runs.
  MediationTest() {
    Utils::ResetForTests();
    platform::NativePlugin::Install(&plugin);
    Analytics::ResetForTests();
    Analytics::SetClientsForTests({{Analytics::ClientFlags::Firebase, firebase},
                                   {Analytics::ClientFlags::Adjust, attribution}});
    // The lambda reads now at each call, so changing the field moves the facade's time at once.
    Mediation::SetPacingClock([this] { return now; });
    // Ownership goes to the caller with the returned pointer; backend is a plain view of the same
    // object, null until the factory has run.
    Mediation::SetBackendFactoryForTests([this] {
      auto made = std::make_unique<FakeMediation>();
      backend = made.get();
      return made;
    });
    // Just these four types are recorded; other framework events leave dispatched unchanged.
    for (Vantle::EventType type : {Vantle::EventType::MopubInitialized, Vantle::EventType::RewardedAvailabilityChanged,
                                   Vantle::EventType::AdsAudioStart, Vantle::EventType::AdsAudioFinish}) {
      EventDispatcher::Instance().AddListener(
          type, EventDispatcher::Handler::FromCallable([this](Vantle::EventType t, std::any) { dispatched.push_back(t); }));
    }
    Mediation::OnAdShown.Add(AdEvent::Handler::FromCallable(
        [this](Mediation::AdType type) { adEvents.push_back("shown:" + ToString(type)); }));
    Mediation::OnAdDismissed.Add(AdEvent::Handler::FromCallable(
        [this](Mediation::AdType type) { adEvents.push_back("dismissed:" + ToString(type)); }));
  }
  // Runs before the members are destroyed, and so releases the clock, the factory and the plugin
  // pointer while the objects they refer to still exist. The base destructor would be too late for
  // that.
  ~MediationTest() override {
    Mediation::ResetForTests();
    Analytics::ResetForTests();
    platform::NativePlugin::Install(nullptr);
    Utils::ResetForTests();
  }

  // Initialise at the set-up time and report the SDK ready.
  void InitializeReady() {
    now = kSetUp;
    Mediation::Initialize();
    backend->CompleteInitialization();
    // Drops what start-up itself recorded, so a test's counts begin at zero.
    backend->calls.clear();
    dispatched.clear();
  }

  // Sets an absolute offset and does not add up: At(120) followed by At(150) leaves the clock 150
  // seconds after set-up.
  void At(double secondsAfterSetUp) { now = kSetUp + secondsAfterSetUp; }

  double now = kSetUp;
  FakeMediation* backend = nullptr;
  platform::FakeNativePlugin plugin;
  std::shared_ptr<RecordingClient> firebase = std::make_shared<RecordingClient>();
  std::shared_ptr<RecordingClient> attribution = std::make_shared<RecordingClient>();
  std::vector<Vantle::EventType> dispatched;
  std::vector<std::string> adEvents;
};

}  // namespace adstest
