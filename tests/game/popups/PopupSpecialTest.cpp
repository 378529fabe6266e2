/*
 * Takes the special level's offer through its outcomes: declined, video unavailable or left early,
 * video watched to the end, and a back key that must not close it. SetUp fills the stored progress
 * before the scene is built, so the popup is already on top when a test begins. The tests tap its
 * buttons and play the video by firing events on the scripted back-end. They then read the result
 * from the popup controller, the shown screen, the level root and two stored values, the progress
 * and the skip count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Keyboard.h"
#include "framework/executors/Executor.h"
#include "framework/executors/MainThreadExecutor.h"
#include "framework/platform/Utils.h"
#include "game/popups/PopupSpecial.h"
#include "platform/native/FakeNativePlugin.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"
#include "tests/game/launch/GameServicesFixture.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/services/ads/FakeMediation.h"
#include "workpiece/GamePrefs.h"

namespace {

// The game with a special level due at its first level, so the popup opens
// over it; the ad facade runs on the scripted back-end.
class PopupSpecialTest : public gametest::GameSceneTest {
 protected:
  void SetUp() override {
    GameSceneTest::SetUp();
    // These three keep static state, so they are reset before new executors are created, and again
    // in TearDown, to keep one test's state out of the next.
    MainThreadExecutor::ResetForTests();
    Executor::ResetForTests();
    Utils::ResetForTests();
    platform::NativePlugin::Install(&plugin);
    engine::GameObject* executors = engine::GameObject::Create("Executors");
    executors->AddComponent<MainThreadExecutor>();
    executors->AddComponent<Executor>();
    // The facade receives ownership and the fixture keeps a plain pointer for scripting. The
    // factory has to be set before Initialize, because backend is null until the factory has run
    // and is used straight afterwards.
    Mediation::SetBackendFactoryForTests([this] {
      auto made = std::make_unique<adstest::FakeMediation>();
      backend = made.get();
      return made;
    });
    Mediation::Initialize();
    backend->CompleteInitialization();
    // The client is in place before the scene is built, so the report made when the offer opens is
    // recorded too.
    Analytics::SetClientsForTests({{Analytics::ClientFlags::Firebase, analytics}});
    // Full progress makes the special level due; it must be stored before BuildGame chooses the
    // level.
    GamePrefs::SetSpecialLevelProgress(1.0f);
    BuildGame();
    Run(30);
    // The cast gives null when no popup or a different one is on top, which is why each test first
    // asserts special.
    special = dynamic_cast<PopupSpecial*>(popups->Container()->Current());
  }
  // The base teardown runs while the plugin is still installed. The plugin is a member of this
  // fixture, so its pointer is then withdrawn before the object goes away.
  void TearDown() override {
    GameSceneTest::TearDown();
    platform::NativePlugin::Install(nullptr);
    Utils::ResetForTests();
    MainThreadExecutor::ResetForTests();
    Executor::ResetForTests();
  }

  // The name must exist below Panel, as the found transform is used without a check.
  engine::GameObject* Button(const char* name) const {
    return special->transform()->Find(std::string("Panel/") + name)->gameObject();
  }

  // A whole rewarded video: shown, rewarded, closed.
  void WatchVideo() {
    // The reward has to come before the dismissal: a dismissal without it counts as a video left
    // early and starts nothing.
    backend->FireRewardedDisplayed();
    backend->FireReward();
    backend->FireRewardedDismissed();
  }

  platform::FakeNativePlugin plugin;
  std::shared_ptr<gametest::HeldAnalyticsClient> analytics = std::make_shared<gametest::HeldAnalyticsClient>();
  adstest::FakeMediation* backend = nullptr;
  engine::Ref<PopupSpecial> special;
};

TEST_F(PopupSpecialTest, ItOpensOverTheSpecialLevelWithThatProductsIcon) {
  ASSERT_TRUE(special);
  ASSERT_NE(root(), nullptr);
  EXPECT_TRUE(root()->isSpecial);
  // Checked first because two null icons would compare equal on the next line.
  ASSERT_NE(root()->product()->icon, nullptr);
  EXPECT_EQ(special->avatar->texture.get(), root()->product()->icon);
  EXPECT_EQ(analytics->ValuesOf("ad_reward_shown", "reward_type"), std::vector<std::string>{"SpecialLevel"})
      << "the offer is reported once, with no context";
}

TEST_F(PopupSpecialTest, NoThanksClosesFirstAndSkipsExactlyOnceEvenOnADoubleTap) {
  ASSERT_TRUE(special);
  // Kept only to compare addresses later; it is not dereferenced after the level has changed.
  LevelRoot* specialRoot = root();
  std::vector<bool> rootAtClose;  // was the special level still the one set up?
  // Each dismissal adds an entry, so the single true expected below proves both that the popup
  // closed once and that the level had not been replaced by then.
  popups->events.onBeginDismiss.Add(Vantle::AbstractPopupController::PopupEvent::Handler::FromCallable(
      [this, specialRoot, &rootAtClose](Vantle::PopupContainer*, Vantle::Popup*) {
        rootAtClose.push_back(root() == specialRoot);
      }));

  Tap(Button("NoThanks"));
  Tap(Button("NoThanks"));  // during the closing animation
  // Calls the method directly, past the button, so the guard against acting twice must hold in the
  // popup itself.
  special->PressNoThank();
  Run(30);

  EXPECT_EQ(rootAtClose, std::vector<bool>{true}) << "closed once, before the next level was chosen";
  // Three presses, one skip.
  EXPECT_EQ(GamePrefs::SpecialLevelSkipped(), 1);
  EXPECT_FLOAT_EQ(GamePrefs::SpecialLevelProgress(), 0);
  ASSERT_NE(root(), nullptr);
  EXPECT_FALSE(root()->isSpecial) << "the next normal level stands on the home screen";
  EXPECT_EQ(TopPopup(), "none");
  EXPECT_EQ(ShownScreen(), "home");
}

TEST_F(PopupSpecialTest, GetItWithoutAWatchedVideoLeavesTheOfferOpen) {
  ASSERT_TRUE(special);
  // With no video ready, GetIt has to raise the native alert and leave the popup as it is.
  backend->rewardedReady = false;
  Tap(Button("GetIt"));
  EXPECT_EQ(plugin.CountOf(platform::NativeClasses::Utils, "showAlertDialog"), 1u) << "the no-ads alert";
  Run(30);
  EXPECT_EQ(TopPopup(), "special");

  backend->rewardedReady = true;
  Tap(Button("GetIt"));
  backend->FireRewardedDisplayed();
  backend->FireRewardedDismissed();  // closed before the reward
  Run(30);
  EXPECT_EQ(TopPopup(), "special");
  EXPECT_FLOAT_EQ(GamePrefs::SpecialLevelProgress(), 1) << "nothing started";
  EXPECT_EQ(GamePrefs::SpecialLevelSkipped(), 0);
}

TEST_F(PopupSpecialTest, AWatchedVideoClosesTheOfferAndStartsTheSpecialLevelOnce) {
  ASSERT_TRUE(special);
  LevelRoot* specialRoot = root();
  backend->rewardedReady = true;
  Tap(Button("GetIt"));
  Tap(Button("GetIt"));  // a second request before the first video shows
  WatchVideo();
  Tap(Button("NoThanks"));  // too late: the popup has acted
  EXPECT_EQ(special->state(), Vantle::Popup::State::Dismissing);
  ASSERT_TRUE(RunUntil([this] { return ShownScreen() == "game"; }));
  // More frames after the game screen appears, so that a second start or a late skip would have
  // time to show in the checks below.
  Run(30);

  EXPECT_EQ(root(), specialRoot) << "the special level itself is played";
  EXPECT_FLOAT_EQ(GamePrefs::SpecialLevelProgress(), 0);
  // The progress drops to 0 after declining as well; the skip count staying at 0 is what tells the
  // two outcomes apart.
  EXPECT_EQ(GamePrefs::SpecialLevelSkipped(), 0);
  EXPECT_EQ(TopPopup(), "none");
}

TEST_F(PopupSpecialTest, TheBackKeyNeverClosesTheOffer) {
  ASSERT_TRUE(special);
  // Both the controller and the popup are told to allow the back key, so if the offer stays, it is
  // by the popup's own rule.
  popups->dismissPopupByBackey = true;  // the controller lets the back key close popups that allow it
  special->dismissByBackey = true;      // a template's say does not count
  special->OnCloseButtonClicked();
  Run(30);
  // The offer is shown again after the flag was set, so the rule has to hold for a fresh opening
  // too.
  popups->Show<PopupSpecial>(true, std::any{}, false, true);
  Run(30);
  ASSERT_EQ(TopPopup(), "special");
  engine::Keyboard::InjectKey(engine::KeyCode::Escape, true);
  Step();
  engine::Keyboard::InjectKey(engine::KeyCode::Escape, false);
  Run(30);
  EXPECT_EQ(TopPopup(), "special");
  // Accepting and declining both bring the progress to 0, so a value of 1 shows that neither ran.
  EXPECT_FLOAT_EQ(GamePrefs::SpecialLevelProgress(), 1);
}

}  // namespace
