// The game's effects as a player hears them, on the headless recorder: a
// button's click, a popup's opening (not its coming back), the first coin
// of a flight landing and the won screen appearing each play their clip
// once; a scene without a sound manager stays silent and logs nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "framework/sound/SfxPlayer.h"
#include "framework/sound/SoundManager.h"
#include "game/popups/GameInfoPopup.h"
#include "game/popups/GameSettingsPopup.h"
#include "game/popups/SettingsPopup.h"
#include "tests/game/scenes/BuiltGameFixture.h"

namespace gametest {
namespace {

// Taps buttons, opens popups, spawns coin flights and shows the won screen in the built game
// scene, then counts the one-shot effects the audio recorder holds. Setup preloads the sound
// manager before the scene is built, and clears recorder and log once the first frames have run.
// No test clears the recorder again, so the expected counts add up from the start of a test to its
// end. The last test sits on the base fixture instead, so no sound manager is preloaded there.
class GameSoundsTest : public BuiltGameTest {
 protected:
  void SetUp() override {
    sound = PreloadSound();
    Build();
    Run(5);
    recorder().ClearEvents();
    log.Clear();
  }

  // Looked up anew on each call, and null when the overlay or that child is missing.
  engine::GameObject* SettingsButton() const { return Find(CommonUI::Current(), "Settings"); }

  // Lets a flight end: every coin has landed well before this.
  void LetCoinsLand() { Run(150); }

  SoundManager* sound = nullptr;
};

TEST_F(GameSoundsTest, EveryClipTheGamePlaysIsShipped) {
  for (const char* field : {"background", "button", "collect_coin", "collect_gem", "upgrade_button",
                            "powerup_success", "popup", "spin", "spinFinish"}) {
    AudioClipSelector selector;
    selector.name = field;
    const auto clip = selector.Value();
    // An empty optional must not be dereferenced, so the assertion ends the test at the first name
    // without a clip and leaves the later names unchecked.
    ASSERT_TRUE(clip.has_value()) << field;
    EXPECT_GT((*clip)->length(), 0.0f) << field;
  }
}

TEST_F(GameSoundsTest, AButtonTapClicksOnceAndThePopupItOpensPlaysItsOpeningOnce) {
  ASSERT_NE(SettingsButton(), nullptr);
  Tap(SettingsButton());
  Run(30);
  ASSERT_NE(dynamic_cast<GameSettingsPopup*>(Top()), nullptr);
  EXPECT_EQ(Played(sound->button.get()), 1);
  EXPECT_EQ(Played(sound->popup.get()), 1);

  // Counting goes on from the first tap: clicks rise from 1 to 2 while openings stay at 1.
  Tap(Find(Top(), "Panel/Ok"));
  Run(30);
  EXPECT_EQ(Top(), nullptr);
  EXPECT_EQ(Played(sound->button.get()), 2) << "a popup's own buttons click too";
  EXPECT_EQ(Played(sound->popup.get()), 1) << "closing is no opening";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Opening from code gives opening 1 and no click, Info gives click 1 and opening 2, Close gives
// click 2 alone, and the final reopening gives opening 3.
TEST_F(GameSoundsTest, APopupComingBackFromUnderAnotherIsNoNewOpening) {
  auto* settings = Open<SettingsPopup>();
  ASSERT_NE(settings, nullptr);
  Tap(Find(settings, "Panel/Info"));
  Run(30);
  auto* info = dynamic_cast<GameInfoPopup*>(Top());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(Played(sound->popup.get()), 2);

  Tap(Find(info, "Panel/Close"));
  Run(30);
  // The same object has to come back on top; a newly built settings popup would fail here.
  ASSERT_EQ(Top(), settings);
  EXPECT_TRUE(settings->gameObject()->activeSelf());
  EXPECT_EQ(Played(sound->popup.get()), 2) << "the settings popup resumed";
  EXPECT_EQ(Played(sound->button.get()), 2);

  // Closed and opened anew, it is an opening again.
  Tap(Find(settings, "Panel/Ok"));
  Run(30);
  Open<SettingsPopup>();
  EXPECT_EQ(Played(sound->popup.get()), 3);
}

TEST_F(GameSoundsTest, OnlyTheFirstCoinOfAFlightChimes) {
  CommonUI* overlay = CommonUI::Current();
  ASSERT_NE(overlay, nullptr);
  // The arguments are amount, coin count, start point, held or not, and over the popups or not.
  // Six coins land here for one chime.
  overlay->SpawnFlyingCash(40, 6, engine::Vector3::zero, false, false);
  LetCoinsLand();
  EXPECT_EQ(Played(sound->collect_coin.get()), 1);

  // Two flights, above and below the popups: one chime each.
  overlay->SpawnFlyingCash(10, 3, engine::Vector3::zero, false, false);
  overlay->SpawnFlyingCash(10, 2, engine::Vector3::zero, false, true);
  LetCoinsLand();
  EXPECT_EQ(Played(sound->collect_coin.get()), 3);
}

TEST_F(GameSoundsTest, AFlightThatNeverLandsStaysSilent) {
  engine::Sequence flight = CommonUI::Current()->SpawnFlyingCash(40, 4, engine::Vector3::zero, false, false);
  Run(5);
  // Killed after 5 frames, before a coin can reach the counter.
  flight.Kill();
  LetCoinsLand();
  EXPECT_EQ(Played(sound->collect_coin.get()), 0);

  engine::Sequence held = CommonUI::Current()->SpawnFlyingCash(40, 4, engine::Vector3::zero, true, false);
  LetCoinsLand();
  EXPECT_EQ(Played(sound->collect_coin.get()), 0) << "a held flight has not started";
  // The count was still 0 after 150 held frames, so the single chime that follows comes from this
  // start.
  held.Play();
  LetCoinsLand();
  EXPECT_EQ(Played(sound->collect_coin.get()), 1);
}

TEST_F(GameSoundsTest, TheWonScreenPlaysItsJingleEachTimeItAppears) {
  GameWonUI* won = GameWonUI::Current();
  ASSERT_NE(won, nullptr);
  ASSERT_FALSE(won->IsShown());
  EXPECT_EQ(Played(sound->powerup_success.get()), 0) << "built hidden, it has not appeared";
  won->Show();
  Step();
  EXPECT_EQ(Played(sound->powerup_success.get()), 1);
  won->Show();
  Step();
  EXPECT_EQ(Played(sound->powerup_success.get()), 1) << "already shown";
  // No frame runs between hiding and showing, yet it counts as a new appearance.
  won->Hide();
  won->Show();
  Step();
  EXPECT_EQ(Played(sound->powerup_success.get()), 2);
}

TEST_F(GameSoundsTest, AnEmptyClipFieldIsLoggedAndPlaysNothing) {
  // With the field empty, Played would return 0 for it whatever happened, so the test looks at the
  // logged error and the opened popup instead.
  sound->button.Reset();
  Tap(SettingsButton());
  Run(30);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No audio clip!!!"));
  EXPECT_NE(dynamic_cast<GameSettingsPopup*>(Top()), nullptr) << "the button still works";
  EXPECT_EQ(Played(sound->popup.get()), 1);
}

TEST_F(BuiltGameTest, WithoutASoundManagerButtonsAndPopupsAreSilentAndLogNothing) {
  Build();
  Run(5);
  log.Clear();
  Tap(Find(CommonUI::Current(), "Settings"));
  Run(30);
  EXPECT_NE(dynamic_cast<GameSettingsPopup*>(Top()), nullptr);
  CommonUI::Current()->SpawnFlyingCash(10, 2, engine::Vector3::zero, false, false);
  Run(150);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // The recorder is not cleared in this test, so effects from building the scene would fail it
  // too; events of other kinds may be present.
  for (const engine::AudioRecorder::Event& e : recorder().events())
    EXPECT_NE(e.kind, engine::AudioRecorder::EventKind::OneShot) << e.clip;
}

}  // namespace
}  // namespace gametest
