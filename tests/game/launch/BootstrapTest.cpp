/*
 * Takes a Bootstrap component through creation, duplication, failed configuration, native
 * messages, pause and destruction on a headless engine. Start-up is expected to be done as soon as
 * the object has been built, so its results are read without stepping a frame. Work that comes
 * back from other threads, such as the analytics report or a fetch, is handed over on a frame, and
 * time moves on the engine's clock only through Step, Run or RunUntil. Messages travel through the
 * installed plugin to the component, and their effects are read from the log, the settings and the
 * scene objects.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/time/TimeUtils.h"
#include "framework/config/GlobalConfig.h"
#include "framework/settings/Settings.h"
#include "framework/storage/AbstractDataStorage.h"
#include "game/launch/Bootstrap.h"
#include "game/launch/FrameCounter.h"
#include "game/launch/LifecycleHelper.h"
#include "platform/ads/DesktopAdSdk.h"
#include "platform/native/NativePlugin.h"
#include "platform/remoteconfig/DesktopRemoteConfig.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "services/ads/editor/AdsConsole.h"
#include "tests/game/launch/GameServicesFixture.h"

namespace {

using engine::LogLevel;

class BootstrapTest : public gametest::GameServicesTest {
 protected:
  // A Bootstrap on an object of that name, as the launcher scene makes it.
  Bootstrap* MakeBootstrap() {
    // The flag has to be set while the scope is open: callers look at the finished start-up right
    // after this returns, and by then it would be too late to keep the desktop ad SDK out.
    engine::BuildScope scope;
    auto* made = engine::GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
    made->installDesktopAdSdk = false;
    return made;
  }

  // Goes through the plugin rather than straight to the component, so the registration of the
  // receiver is exercised too. The target name is the one MakeBootstrap gives its object.
  void Send(const std::string& method, const std::string& text) {
    platform::NativePlugin::Current().SendNativeMessage({"Bootstrap", method, text});
  }

  // Texts of the lines logged since the last Clear that hold `part`.
  std::vector<std::string> LinesWith(std::string_view part) const {
    // Matches on a substring at any log level and keeps the order of logging. It returns the lines
    // so that a test can count them, where log.Contains only tells that one exists.
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
      if (entry.text.find(part) != std::string::npos) lines.push_back(entry.text);
    return lines;
  }
};

TEST_F(BootstrapTest, CreationSetsTheAppUpAndStartsTheServicesOnce) {
  // Both values must be in place before creation, as the first log line is built from them: "1.2"
  // and 34 give "1.2-34".
  engine::Application::State().version = "1.2";
  engine::Application::State().versionCode = 34;
  Bootstrap* bootstrap = MakeBootstrap();

  EXPECT_TRUE(log.Contains(LogLevel::Info, "Bootstraping 1.2-34..."));
  EXPECT_EQ(Bootstrap::Instance(), bootstrap);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_FALSE(engine::Application::runInBackground());
  EXPECT_FALSE(engine::Application::State().multiTouchEnabled);
  EXPECT_EQ(Vantle::Settings::LaunchCount(), 1);
  EXPECT_TRUE(bootstrap->gameObject()->scene()->persistent()) << "kept across scene loads";
  ASSERT_NE(backend, nullptr) << "Mediation initialised";
  EXPECT_EQ(backend->CountOf("Initialize"), 1);
  EXPECT_TRUE(analytics->AwaitingReport()) << "Analytics initialised";
}

TEST_F(BootstrapTest, ASecondCopyCountsALaunchThenDestroysItselfAndStartsNothing) {
  Bootstrap* first = MakeBootstrap();
  // The fixture's factory overwrites `backend` each time it runs, so the old pointer is kept to
  // compare with after the second copy has been made.
  adstest::FakeMediation* firstBackend = backend;
  Bootstrap* second = MakeBootstrap();
  // The reference turns false once the object is destroyed. The raw pointer would dangle after the
  // step below and could not be tested.
  engine::Ref<Bootstrap> secondRef(second);

  EXPECT_EQ(Vantle::Settings::LaunchCount(), 2) << "the copy counts a launch before it goes";
  EXPECT_EQ(backend, firstBackend) << "no second back-end";
  EXPECT_EQ(firstBackend->CountOf("Initialize"), 1);
  Step();
  EXPECT_FALSE(secondRef) << "destroyed at the end of the frame";
  EXPECT_EQ(Bootstrap::Instance(), first);
}

TEST_F(BootstrapTest, StartUpStopsWhenTheGlobalConfigurationCannotBeLoaded) {
  testsupport::TempFolder empty;
  // With an empty folder as the sole resource root, the configuration asset cannot be found.
  engine::Resources::SetRoots({empty.path()});
  MakeBootstrap();
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_EQ(backend, nullptr) << "Mediation never started";
  // False here because Initialize never handed the client a callback to hold.
  EXPECT_FALSE(analytics->AwaitingReport()) << "nor Analytics";
  EXPECT_TRUE(log.Contains(LogLevel::Error, "GlobalConfig"));
  // The fixture's reset does not cover the resource roots, so the test puts them back itself. The
  // checks above are non-fatal, which means this line is reached even when one of them fails.
  engine::Resources::ResetRoots();
}

TEST_F(BootstrapTest, BootstrapedIsDispatchedOnTheMainThreadOnAFrameAfterAnalyticsReports) {
  MakeBootstrap();
  // Thread ids do two jobs: their number counts the dispatches and their value tells which thread
  // ran the handler.
  std::vector<std::thread::id> heard;
  EventDispatcher::Instance().AddListener(Vantle::EventType::Bootstraped,
                                          EventDispatcher::Handler::FromCallable([&heard](Vantle::EventType, std::any) {
                                            heard.push_back(std::this_thread::get_id());
                                          }));
  engine::GameObject::Create("Executors")->AddComponent<MainThreadExecutor>();
  Run(5);
  EXPECT_TRUE(heard.empty()) << "not before analytics has reported";

  std::thread reporter([this] { analytics->Report(); });
  // Joining first makes the next check free of races: the report has fully returned, so a handler
  // called directly from the worker would already have left its id in `heard`.
  reporter.join();
  EXPECT_TRUE(heard.empty()) << "the report only queues the dispatch";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "] [Boostrap] Analytics Initialized!"));
  Step();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], std::this_thread::get_id());
  // Further frames show that the queued dispatch is consumed and not repeated.
  Run(5);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(BootstrapTest, TheAdSdkStandInItInstallsTimesItsLoadsByTheEngineClock) {
  // Equal minimum and maximum latency fix the rewarded load at 0.5 s whatever the seed yields, and
  // a fill rate of 1 lets it succeed. The file is written before the Bootstrap exists, because the
  // SDK is installed during its creation.
  data.Write("ad_sdk.json", R"({"seed": 7, "banner": {"fillRate": 0},
                               "rewarded": {"fillRate": 1, "minLatency": 0.5, "maxLatency": 0.5}})");
  Mediation::SetBackendFactoryForTests(nullptr);  // the live back-end, over the installed SDK
  engine::GameObject* executors = engine::GameObject::Create("Executors");
  executors->AddComponent<MainThreadExecutor>();
  executors->AddComponent<Executor>();
  Bootstrap* bootstrap = nullptr;
  {
    engine::BuildScope scope;
    // Built by hand instead of through MakeBootstrap, which would switch the installation of the
    // desktop SDK off.
    bootstrap = engine::GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
  }
  ASSERT_NE(bootstrap->adSdk(), nullptr);
  EXPECT_TRUE(platform::AdSdk::IsInstalled(bootstrap->adSdk()));

  ASSERT_TRUE(driver().RunUntil([] { return Mediation::SdkInitialized; }, 10));
  const double requested = engine::Time::realtimeSinceStartupAsDouble();  // the ready step asks for a video
  // Sleeping 700 ms exceeds the 0.5 s latency in wall time, while the single step after it
  // advances the engine's clock by one frame of 1/60 s.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  Step();
  EXPECT_FALSE(Mediation::IsRewardedAvailable()) << "wall time alone loads nothing";

  // The two bounds enclose the latency: at 0.45 s the load is still short of 0.5 s, and 0.52 s
  // leaves room for little more than one frame of about 0.017 s after it falls due.
  ASSERT_TRUE(driver().RunUntil([&] { return engine::Time::realtimeSinceStartupAsDouble() >= requested + 0.45; }, 60));
  EXPECT_FALSE(Mediation::IsRewardedAvailable());
  ASSERT_TRUE(driver().RunUntil([&] { return engine::Time::realtimeSinceStartupAsDouble() >= requested + 0.52; }, 60));
  EXPECT_TRUE(Mediation::IsRewardedAvailable()) << "loaded on the frame its latency has passed, not a frame later";
}

// With no service installed, the kept copy installs the desktop one and
// hands its fetch over on the next frame, never earlier by a quick worker.
TEST_F(BootstrapTest, ItsOwnRemoteConfigCompletesAFetchOnTheNextFrame) {
  data.Write("remote_config.json", R"({"Shop": "No"})");
  // Takes the fixture's scripted service out, so that the Bootstrap finds none and installs its
  // own.
  platform::RemoteConfigService::Install(nullptr);
  Bootstrap* bootstrap = MakeBootstrap();
  ASSERT_NE(bootstrap->remoteConfig(), nullptr);
  ASSERT_TRUE(platform::RemoteConfigService::IsInstalled(bootstrap->remoteConfig()));

  // Atomic because the callback may run on a thread other than the one that reads the results.
  std::atomic<int> completions{0};
  std::atomic<bool> succeeded{false};
  platform::RemoteConfigService::Current().Fetch([&](bool success) {
    // Stored before the counter goes up, so a reader that sees a completion also sees its outcome.
    succeeded = success;
    completions.fetch_add(1);
  });
  // Gives a worker time to finish the fetch. A count still at zero then shows that completion
  // waits for a frame and not for the worker.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(completions.load(), 0);
  Step();
  EXPECT_EQ(completions.load(), 1);
  EXPECT_TRUE(succeeded.load());
}

TEST_F(BootstrapTest, ARemoteConfigServiceInstalledBeforeIsKept) {
  platform::RemoteConfigService* before = &platform::RemoteConfigService::Current();
  ASSERT_TRUE(platform::RemoteConfigService::IsInstalled(before));
  Bootstrap* bootstrap = MakeBootstrap();
  // Null means that the Bootstrap created no service of its own, and the pointer comparison below
  // confirms that the installed one was left alone.
  EXPECT_EQ(bootstrap->remoteConfig(), nullptr);
  EXPECT_EQ(&platform::RemoteConfigService::Current(), before);
}

TEST_F(BootstrapTest, InterstitialsArePacedByTheEngineClockNotTheWallClock) {
  engine::GameObject* executors = engine::GameObject::Create("Executors");
  executors->AddComponent<MainThreadExecutor>();
  executors->AddComponent<Executor>();
  // Thirty frames of 1/60 s put the clock near 0.5 s, which the last check of this test relies on.
  // Near zero, a strategy that ignored the clock could pass unnoticed.
  Run(30);  // the engine's clock is well past its start
  {
    engine::BuildScope scope;
    engine::GameObject::Create("Bootstrap")->AddComponent<Bootstrap>();
  }
  const auto strategy =
      std::dynamic_pointer_cast<Mediation::InterstitialStrategyInterval>(Mediation::ActiveInterstitialStrategy());
  // The cast gives null when the active strategy is of another kind, so this also checks which
  // strategy start-up chose.
  ASSERT_NE(strategy, nullptr);
  // The first interstitial is due a fixed delay after the strategy is made,
  // on the engine's clock: a wall clock would read about 1.8e9 s here.
  const double madeAt = engine::Time::realtimeSinceStartupAsDouble();
  EXPECT_NEAR(strategy->LastShownSeconds(),
              madeAt + Mediation::InterstitialStrategyInterval::FirstDelaySeconds, 0.1);
  EXPECT_GT(madeAt, 0.4);
}

// ---- native messages ----------------------------------------------------------

struct DialogCase {
  // The whole message text. The part before the first colon selects the kind, the part after it
  // carries the button number.
  const char* text;
  std::optional<int> pressed;  // what the pending alert hears
  const char* error;           // the error line, or none
};

class BootstrapDialogMessages : public BootstrapTest, public ::testing::WithParamInterface<DialogCase> {};

// An alert is left pending, then a message arrives. A good number reaches the alert's callback, a
// malformed one leaves it waiting and logs an error, and an unknown kind leaves it waiting without
// an error.
TEST_P(BootstrapDialogMessages, PassTheButtonOnOrLogWhyNot) {
  const DialogCase& c = GetParam();
  MakeBootstrap();
  std::vector<int> pressed;
  Utils::ShowSystemAlert("Title", "Message", "OK", std::nullopt, std::nullopt,
                         [&pressed](int button) { pressed.push_back(button); });
  // Cleared after the alert is shown, so the counts below cover the message alone.
  log.Clear();

  Send("OnNativeMessage", c.text);

  EXPECT_EQ(LinesWith("OnNativeMessage(" + std::string(c.text) + ")").size(), 1u);
  // A row without a button expects an empty list, meaning the callback was not called at all.
  EXPECT_EQ(pressed, c.pressed ? std::vector<int>{*c.pressed} : std::vector<int>{});
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  if (c.error) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.error);
  } else {
    // The failure text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    if (!c.pressed) {
      EXPECT_EQ(log.Entries().size(), 1u) << "nothing after the first line";
    }
  }
}

// Rows worth noting: "dialog: 2 " gives 2, so blanks around the number are accepted. "dialog:1:7"
// gives 1, so fields after the second are ignored. 99999999999 is above the Int32 maximum of
// 2147483647 and gets the range message rather than the format one. "Dialog:1" is ignored because
// the kind is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Table, BootstrapDialogMessages,
    ::testing::Values(DialogCase{"dialog:1", 1, nullptr}, DialogCase{"dialog:0", 0, nullptr},
                      DialogCase{"dialog: 2 ", 2, nullptr}, DialogCase{"dialog:1:7", 1, nullptr},
                      DialogCase{"dialog", std::nullopt, "OnNativeMessage: invalid msg: dialog"},
                      DialogCase{"dialog:x", std::nullopt,
                                 "OnNativeMessage: Input string was not in a correct format."},
                      DialogCase{"dialog:", std::nullopt, "OnNativeMessage: Input string was not in a correct format."},
                      DialogCase{"dialog:99999999999", std::nullopt,
                                 "OnNativeMessage: Value was either too large or too small for an Int32."},
                      DialogCase{"other:1", std::nullopt, nullptr}, DialogCase{"Dialog:1", std::nullopt, nullptr},
                      DialogCase{"", std::nullopt, nullptr}));

TEST_F(BootstrapTest, TapticRateTakesFiniteRatesAndKeepsItsValueOtherwise) {
  MakeBootstrap();
  GlobalConfig& config = GlobalConfig::Instance();
  struct Case {
    const char* text;
    double rate;  // after the message, from 0.5
  };
  // A rate is accepted when the whole text parses to a finite number that is not negative: "1e-2"
  // becomes 0.01, while "0.3s" fails on its tail and "-1" on its sign.
  for (const Case& c : {Case{"0.25", 0.25}, Case{" 2 ", 2}, Case{"1e-2", 0.01}, Case{"0", 0}, Case{"abc", 0.5},
                        Case{"", 0.5}, Case{"0.3s", 0.5}, Case{"-1", 0.5}, Case{"nan", 0.5}, Case{"inf", 0.5}}) {
    // Put back before each row because the configuration is a shared instance. No accepted row
    // yields 0.5, so finding it afterwards proves a refusal.
    config.TapticRate = 0.5;
    log.Clear();
    Send("SetTapticRate", c.text);
    EXPECT_DOUBLE_EQ(config.TapticRate, c.rate) << c.text;
    // The message is logged before or regardless of the outcome, so refused texts leave this line
    // as well.
    EXPECT_TRUE(log.Contains(LogLevel::Info, "SetTapticRate(" + std::string(c.text) + ")")) << c.text;
  }
}

TEST_F(BootstrapTest, DebugSwitchesWakeTheirObjectsBelowTheCanvasOnly) {
  MakeBootstrap();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  // Parented to the canvas and put to sleep, in contrast to the stray counter further down, which
  // has no parent and must stay asleep.
  engine::GameObject* fps = engine::GameObject::Create("Fps", canvas->transform());
  fps->AddComponent<FrameCounter>();
  fps->SetActive(false);
  engine::GameObject* console = engine::GameObject::Create("Console", canvas->transform());
  console->AddComponent<AdsConsole>();
  console->SetActive(false);
  engine::GameObject* stray = engine::GameObject::Create("Stray fps");
  stray->AddComponent<FrameCounter>();
  stray->SetActive(false);

  Send("ShowFps", "");
  EXPECT_TRUE(fps->activeSelf());
  EXPECT_FALSE(console->activeSelf());
  Send("ShowAdsConsole", "ignored");
  EXPECT_TRUE(console->activeSelf());
  EXPECT_FALSE(stray->activeSelf()) << "only what lies below \"Canvas\"";

  log.Clear();
  // Accepted without effect on the log: neither a trace line nor a warning about an unknown
  // method.
  Send("GodIt", "");
  EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(BootstrapTest, TheFrameCounterWritesTheRateTwiceASecond) {
  engine::GameObject* go = engine::GameObject::Create("Fps");
  auto* label = go->AddComponent<engine::Text>();
  auto* counter = go->AddComponent<FrameCounter>();
  // 29 frames of 1/60 s make about 0.483 s, just short of the half second. The thirtieth completes
  // it: 30 frames in 0.5 s give 60.
  Run(29);
  EXPECT_EQ(label->text, "") << "nothing before half a second has passed";
  Run(1);
  EXPECT_NEAR(counter->FramesPerSecond(), 60, 0.01);
  EXPECT_EQ(label->text, "60 FPS");
  // 30 frames of 1/30 s last one second, which is two windows of 15 frames, so the label ends on a
  // window made up of slow frames alone.
  Run(30, 1.0 / 30.0);
  EXPECT_EQ(label->text, "30 FPS");
}

TEST_F(BootstrapTest, MessagesForOtherObjectsOrMethodsAreRefusedWithAWarning) {
  Bootstrap* bootstrap = MakeBootstrap();
  // Called directly on the component, since Send fixes the object name. Both the wrong object and
  // the unknown method return false, with one warning apiece.
  EXPECT_FALSE(bootstrap->ReceiveNativeMessage({"Launcher", "OnNativeMessage", "dialog:1"}));
  EXPECT_FALSE(bootstrap->ReceiveNativeMessage({"Bootstrap", "OnSomethingElse", ""}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(bootstrap->ReceiveNativeMessage({"Bootstrap", "GodIt", ""}));
}

TEST_F(BootstrapTest, OnceDestroyedItLeavesThePluginWithoutAReceiver) {
  Bootstrap* bootstrap = MakeBootstrap();
  EXPECT_TRUE(plugin.HasMessageSink());
  // Immediate destruction lets the receiver be checked at once, without waiting for the end of a
  // frame.
  engine::DestroyImmediate(bootstrap->gameObject());
  EXPECT_FALSE(plugin.HasMessageSink());
  EXPECT_EQ(Bootstrap::Instance(), nullptr);
}

// ---- pause and resume ----------------------------------------------------------

TEST_F(BootstrapTest, PauseStampsTheLastActiveTimeAndSavesTheDataFile) {
  MakeBootstrap();
  Vantle::Settings::AddGold(SecuredDouble(40));
  // The fixture points the persistent data path at this folder, which is where the settings write
  // their file.
  const std::filesystem::path file = data.path() / "data.dat";
  ASSERT_FALSE(std::filesystem::exists(file)) << "nothing writes the file before the pause";
  // Without a stamp both readings are zero, so a first launch does not count as a long absence.
  EXPECT_DOUBLE_EQ(LifecycleHelper::LastActiveTime(), 0);
  EXPECT_DOUBLE_EQ(LifecycleHelper::TimeSinceLastActive(), 0);

  // Wall-clock readings on either side of the pause bracket the stamp, which avoids any guess at a
  // tolerance.
  const double before = TimeUtils::CurrentSeconds();
  engine().SetApplicationPaused(true);
  const double after = TimeUtils::CurrentSeconds();

  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Bootstrap] Application Paused"));
  const double stamp = LifecycleHelper::LastActiveTime();
  EXPECT_GE(stamp, before);
  EXPECT_LE(stamp, after);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("_last_active_ts_"));
  EXPECT_GE(LifecycleHelper::TimeSinceLastActive(), 0);
  ASSERT_TRUE(std::filesystem::exists(file));
  // Drops the values held in memory, so the 40 read next has to come from the file.
  Vantle::Settings::ResetForTests();  // the next run reads the file back
  EXPECT_DOUBLE_EQ(Vantle::Settings::Gold().Value(), 40);

  engine().SetApplicationPaused(false);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Bootstrap] Application Resumed"));
  EXPECT_DOUBLE_EQ(LifecycleHelper::LastActiveTime(), stamp) << "a resume stamps nothing";
}

}  // namespace
