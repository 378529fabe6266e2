/*
 * Loads the launcher scene over a small game scene and follows the gates that hold the game scene
 * back. Launch brings start-up to the point where the ad SDK is ready and the first frame has run;
 * the analytics report then leads to the Bootstraped event, after which the remote fetch starts.
 * The game scene activates once both the consent gate and the remote-configuration gate are open.
 * Tests hold back or alter one of these inputs and read the outcome from the scenes, the launcher
 * and the log.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/executors/MainThreadExecutor.h"
#include "framework/sound/SoundManager.h"
#include "game/launch/Bootstrap.h"
#include "game/launch/Launcher.h"
#include "game/scenes/LauncherScene.h"
#include "services/ads/Mediation.h"
#include "services/consent/GDPRScreen.h"
#include "services/remoteconfig/RemoteConfiguration.h"
#include "tests/game/launch/GameServicesFixture.h"
#include "tests/support/Tape.h"
#include "workpiece/GamePrefs.h"

namespace {

using engine::LogLevel;
using platform::FakeRemoteConfig;
using Status = GamePrefs::GDPRStatuses;

constexpr const char* kGameScene = "Scenes/GameScene";

// What start-up looks like from outside, once a frame.
struct Gates {
  bool heard = false;    // Bootstraped has been dispatched
  bool allowed = false;  // the game scene may activate
  bool active = false;   // the game scene is loaded
  // The tape needs equality to tell whether a reading differs from the one before.
  bool operator==(const Gates&) const = default;
};

std::string GatesText(const Gates& g) {
  return std::string("{heard ") + (g.heard ? "1" : "0") + ", allowed " + (g.allowed ? "1" : "0") + ", active " +
         (g.active ? "1" : "0") + "}";
}

class LauncherTest : public gametest::GameServicesTest {
 protected:
  // The base constructor has already reset the dispatcher, so the listener survives, and it is in
  // place before any scene could dispatch.
  LauncherTest() {
    EventDispatcher::Instance().AddListener(
        Vantle::EventType::Bootstraped,
        EventDispatcher::Handler::FromCallable([this](Vantle::EventType, std::any) { heard = true; }));
  }

  // The launcher scene as the app loads it, over a stand-in game scene; the
  // ad SDK reports itself ready at once.
  void Launch(bool registerGameScene = true) {
    LauncherScene::Options options;
    options.installDesktopAdSdk = false;
    LauncherScene::Register(engine().scenes(), options);
    if (registerGameScene)
      engine().scenes().RegisterBuilder(kGameScene, [](engine::Scene&) { engine::GameObject::Create("Game"); });
    // A fatal check in this helper leaves only the helper, not the test that called it.
    ASSERT_NE(engine().scenes().LoadScene("Scenes/Launcher"), nullptr);
    launcher = engine::FindObjectOfType<Launcher>();
    ASSERT_NE(backend, nullptr);
    // Done before the first frame, so in these tests the ad SDK is not what start-up waits for.
    backend->CompleteInitialization();
    Step();  // the launcher's first frame starts the load and the gates
    // The shared pointer keeps the operation readable after the launcher has gone with its scene.
    // It stays null when the game scene could not be loaded.
    if (launcher) operation = launcher->operation();
  }

  Gates Read() const {
    // A missing operation reads as not allowed, which keeps this usable when no game scene was
    // registered.
    return {heard, operation && operation->allowSceneActivation(),
            engine::Engine::Get().scenes().GetSceneByName(kGameScene) != nullptr};
  }
  bool GameSceneActive() const { return Read().active; }

  engine::Ref<Launcher> launcher;
  std::shared_ptr<engine::AsyncOperation> operation;
  bool heard = false;
};

TEST_F(LauncherTest, TheGameSceneNeverActivatesBeforeBootstrapedEvenWithTheAdSdkReady) {
  // In this mode equal readings in a row collapse into one entry, so 60 idle frames leave a single
  // item on the tape.
  testsupport::Tape<Gates> tape(testsupport::Tape<Gates>::Mode::PerChange, GatesText);
  Launch();
  ASSERT_TRUE(Mediation::SdkInitialized);
  tape.Follow(engine(), [this] { return Read(); });
  Run(60);
  EXPECT_TRUE(tape.Is({Gates{false, false, false}})) << "an hour of frames would change nothing";

  analytics->Report();
  Run(5);
  // The event and the permission show up in the same reading, and the loaded scene in a later one.
  // An activation ahead of the event would add a different entry and fail the comparison.
  EXPECT_TRUE(tape.Is({Gates{false, false, false}, Gates{true, true, false}, Gates{true, true, true}}));
}

TEST_F(LauncherTest, StartUpLogsItsStepsAndKeepsOnlyTheAppWideObjects) {
  Launch();
  analytics->Report();
  Run(5);
  ASSERT_TRUE(GameSceneActive());

  for (const char* line : {"[GDPR] Waiting for mediation init", "[RemoteConfig] Waiting for bootstraped",
                           "] Launcher.OnBootstraped", "[GDPR] Applicable: False, Should show: True",
                           "<color=green>Launcher: [RemoteConfig] Fetching...</color>", "Scene activating!!!"})
    EXPECT_TRUE(log.Contains(LogLevel::Info, line)) << line;
  // Contains would be satisfied by any number of these lines, so they are counted to show that
  // activation is announced once.
  std::size_t activations = 0;
  for (const std::string& text : log.Texts(LogLevel::Info)) activations += text == "Scene activating!!!" ? 1 : 0;
  EXPECT_EQ(activations, 1u);

  EXPECT_FALSE(launcher) << "the launcher scene is gone";
  EXPECT_EQ(GDPRScreen::FindT(), nullptr);
  EXPECT_NE(Bootstrap::Instance(), nullptr);
  EXPECT_NE(MainThreadExecutor::Instance(), nullptr);
  EXPECT_NE(Executor::Instance(), nullptr);
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr) << "preloaded once the launcher scene was in";
  EXPECT_TRUE(sound->music->isPlaying()) << "the music plays from launch";
  EXPECT_EQ(sound->music->clip(), sound->background.get());
}

// One row pairs what the ad SDK says about consent with the stored answer. An empty `applicable`
// means that the SDK cannot tell.
struct ConsentCase {
  const char* name;
  std::optional<bool> applicable;
  Status stored;
  bool shows;
  const char* line;
};

class LauncherConsent : public LauncherTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(LauncherConsent, TheScreenShowsOnlyWhenConsentAppliesAndIsUnanswered) {
  const ConsentCase& c = GetParam();
  // Both inputs are set before Launch, because the fixture passes the first to the back-end as it
  // is made and the stored answer is consulted during start-up.
  gdprApplicable = c.applicable;
  GamePrefs::SetGDPRStatus(c.stored);
  Launch();
  // The screen goes with the launcher scene once the game scene is in.
  const engine::Ref<GDPRScreen> screen(GDPRScreen::Current());
  ASSERT_TRUE(screen);
  analytics->Report();
  Run(5);

  EXPECT_TRUE(log.Contains(LogLevel::Info, c.line)) << c.line;
  // The reference is tested first: where no answer is needed, the screen has already been
  // destroyed with the launcher scene, and that counts as not shown.
  EXPECT_EQ(screen && screen->screenRoot->activeSelf(), c.shows);
  EXPECT_EQ(GameSceneActive(), !c.shows);
  if (!c.shows) return;

  Run(30);
  EXPECT_FALSE(GameSceneActive()) << "the gate waits for the answer";
  // With the remote gate already open, the unanswered consent is what keeps the game scene out.
  EXPECT_TRUE((*launcher->sceneActivation())["KEY_REMOTECONFIG"]);
  screen->OnAcceptPressed();
  Run(2);
  EXPECT_TRUE(GameSceneActive());
  EXPECT_EQ(GamePrefs::GDPRStatus(), Status::Accepted);
}

// "Should show" in the log reflects the stored answer alone, and the screen appears when both
// values are True. For DoesNotApply the line reads False and True, so no screen comes up. An SDK
// that cannot tell is treated as one that says no.
INSTANTIATE_TEST_SUITE_P(
    Table, LauncherConsent,
    ::testing::Values(
        ConsentCase{"AppliesAndUnknown", true, Status::Unknown, true, "[GDPR] Applicable: True, Should show: True"},
        ConsentCase{"AppliesButAccepted", true, Status::Accepted, false, "[GDPR] Applicable: True, Should show: False"},
        ConsentCase{"AppliesButDenied", true, Status::Denied, false, "[GDPR] Applicable: True, Should show: False"},
        ConsentCase{"DoesNotApply", false, Status::Unknown, false, "[GDPR] Applicable: False, Should show: True"},
        ConsentCase{"SdkCannotTell", std::nullopt, Status::Unknown, false,
                    "[GDPR] Applicable: False, Should show: True"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FetchCase {
  const char* name;
  FakeRemoteConfig::Outcome outcome;
  const char* status;
  const char* activated;
  const char* values;
};

class LauncherRemoteConfig : public LauncherTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(LauncherRemoteConfig, AFetchFromAWorkerThreadOpensTheGateWhetherOrNotItSucceeded) {
  const FetchCase& c = GetParam();
  // Both values differ from the defaults, Dark against Real and No against Yes, so the logged data
  // reveals which set is in force.
  remote.SetValues({{"BackgroundColor", "Dark"}, {"Shop", "No"}});
  remote.SetOutcome(c.outcome);
  remote.SetDelivery(FakeRemoteConfig::Delivery::WorkerThread);
  Launch();
  analytics->Report();
  Step();  // Bootstraped heard: the fetch starts
  // Waits for the worker to deliver, so the frames that follow are certain to find the result.
  remote.WaitForDeliveries();
  Run(3);

  EXPECT_TRUE(GameSceneActive());
  for (const std::string& line :
       {std::string("Fetched status: ") + c.status, std::string(c.activated), std::string("Fetched data: ") + c.values})
    EXPECT_TRUE(log.Contains(LogLevel::Info, "<color=green>Launcher: [RemoteConfig] " + line + "</color>")) << line;
  EXPECT_EQ(remote.lastDefaults(), RemoteConfiguration::Instance().defaultValues()) << "the defaults were handed over";
  // Activation is attempted after a failed fetch too. It then reports "not activated", and the
  // defaults stay in use.
  EXPECT_EQ(remote.activateCount(), 1);
  // A key counts as cached when the fetch succeeded; a default served after a failure does not.
  EXPECT_EQ(RemoteConfiguration::Instance().IsKeyCached("BackgroundColor"),
            c.outcome == FakeRemoteConfig::Outcome::Succeed);
}

INSTANTIATE_TEST_SUITE_P(Table, LauncherRemoteConfig,
                         ::testing::Values(FetchCase{"Succeeds", FakeRemoteConfig::Outcome::Succeed, "Success",
                                                     "Fetched activated", "BackgroundColor: Dark, Shop: No"},
                                           FetchCase{"Fails", FakeRemoteConfig::Outcome::Fail, "Failure",
                                                     "Fetched not activated", "BackgroundColor: Real, Shop: Yes"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LauncherTest, TheRemoteGateHoldsForAsLongAsTheFetchIsOut) {
  // The fetch stays unanswered until DeliverHeld is called, which imitates a slow network without
  // any waiting.
  remote.SetDelivery(FakeRemoteConfig::Delivery::Held);
  Launch();
  analytics->Report();
  Run(60);
  ASSERT_TRUE(launcher);
  // Open from the start of the wait because the fixture says that consent does not apply, which
  // leaves the remote gate as the sole obstacle.
  EXPECT_TRUE((*launcher->sceneActivation())["KEY_GDPR"]);
  EXPECT_FALSE((*launcher->sceneActivation())["KEY_REMOTECONFIG"]);
  EXPECT_TRUE(launcher->waiting());
  EXPECT_FALSE(Read().allowed);
  EXPECT_EQ(remote.fetchCount(), 1) << "one fetch, however long it takes";

  // The return value is the number of deliveries released, here the single fetch.
  EXPECT_EQ(remote.DeliverHeld(), 1u);
  Run(3);
  EXPECT_TRUE(GameSceneActive());
}

TEST_F(LauncherTest, WithoutAGameSceneTheGatesStillRunAndNothingBreaks) {
  Launch(false);
  // The failed load leaves no operation, so opening the gates has no scene to activate.
  EXPECT_EQ(operation, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene 'Scenes/GameScene' cannot be loaded"));
  analytics->Report();
  Run(5);
  // Still alive because no game scene came in to replace the launcher scene, so its gates can be
  // read directly.
  ASSERT_TRUE(launcher);
  EXPECT_TRUE(launcher->sceneActivation()->Value());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Scene activating!!!"));
}

}  // namespace
