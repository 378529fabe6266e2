// The dormant corner widgets: the coin count's run, the right corner's two
// switches, the key slots.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiBuilders.h"
#include "game/screens/Corners.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/GamePrefs.h"

namespace gametest {
namespace {

using TarsinExtra::CoinCorner;

class CornersTest : public testsupport::EngineTest {
 protected:
  // The bare "{0}" template makes the label show nothing but the number, so tests can compare its
  // text with std::to_string of a count.
  CoinCorner* MakeCoinCorner() {
    engine::BuildScope scope;
    engine::RectTransform* rect = engine::NewRect("Coins", nullptr);
    text = engine::AddLabel(rect, "", 40, engine::Color::black, engine::FontFace::Bold);
    auto* setter = rect->gameObject()->AddComponent<TarsinExtra::TextSetter>();
    setter->replaceTemplate = "{0}";
    auto* corner = rect->gameObject()->AddComponent<CoinCorner>();
    corner->rt = rect;
    corner->coinText = setter;
    return corner;
  }
  // Null until MakeCoinCorner sets it, so a test must build the corner before reading the label.
  engine::Text* text = nullptr;
};

struct RunCase {
  const char* name;
  int from;
  int delta;
  float seconds;  // how long the count runs
};

class CoinRunTest : public CornersTest, public ::testing::WithParamInterface<RunCase> {};

// The table fixes both limits: 10 coins in 0.5 s and 20 in 1 s are each 20 coins a second, up or
// down. At that speed 1000 coins would need 50 s, but the run is expected to end after 1.5 s.
TEST_P(CoinRunTest, TheCountRunsAtItsSpeedButNeverLongerThanTheLongestRun) {
  const RunCase& c = GetParam();
  CoinCorner* corner = MakeCoinCorner();
  corner->ResetValue(c.from);
  EXPECT_EQ(text->text, std::to_string(c.from));
  corner->ShiftCoin(c.delta);
  EXPECT_EQ(corner->targetCoin, c.from + c.delta);
  // Frames last 1/60 s, and the end is checked with three frames to spare on either side. For 0.5
  // s that is 30 frames: still running after 27, finished after 33.
  const int frames = static_cast<int>(c.seconds * 60);
  Run(frames - 3);
  EXPECT_TRUE(corner->IsRunning());
  EXPECT_NE(corner->DisplayCoin(), static_cast<float>(c.from + c.delta));
  Run(6);
  EXPECT_FALSE(corner->IsRunning());
  EXPECT_EQ(text->text, std::to_string(c.from + c.delta));
}

INSTANTIATE_TEST_SUITE_P(Table, CoinRunTest,
                         ::testing::Values(RunCase{"AtItsSpeed", 5, 10, 0.5f}, RunCase{"Downwards", 50, -20, 1.0f},
                                           RunCase{"CappedAtTheLongestRun", 0, 1000, 1.5f}),
                         [](const ::testing::TestParamInfo<RunCase>& p) { return std::string(p.param.name); });

// ShiftCoin(100) is still under way after ten frames, so the reset has to end a live run as well
// as replace the number. Called without a count, ResetValue takes it from GamePrefs::Coin().
TEST_F(CornersTest, ResetStopsARunAndWithoutACountShowsTheKeptCoins) {
  CoinCorner* corner = MakeCoinCorner();
  corner->ResetValue(3);
  corner->ShiftCoin(100);
  Run(10);
  corner->ResetValue();
  EXPECT_FALSE(corner->IsRunning());
  EXPECT_EQ(corner->targetCoin, GamePrefs::Coin());
  EXPECT_EQ(text->text, std::to_string(GamePrefs::Coin()));
  // A run that was only flagged as stopped would overwrite the label during these frames.
  Run(10);
  EXPECT_EQ(text->text, std::to_string(GamePrefs::Coin())) << "the stopped run no longer writes";
}

TEST_F(CornersTest, HalvesGoToTheEvenCount) {
  CoinCorner* corner = MakeCoinCorner();
  corner->SetDisplayCoin(2.5f);
  EXPECT_EQ(text->text, "2");
  corner->SetDisplayCoin(3.5f);
  EXPECT_EQ(text->text, "4");
}

TEST_F(CornersTest, ACornerDestroyedMidRunTakesItsRunWithIt) {
  CoinCorner* corner = MakeCoinCorner();
  corner->ShiftCoin(40);
  Run(5);
  // Without a live run at this point, the zero count at the end would prove nothing.
  ASSERT_TRUE(corner->IsRunning());
  engine::Destroy(corner->gameObject());
  Run(3);
  // ActiveCount covers the engine's tweens as a whole, so this also relies on nothing else in the
  // test having started one.
  EXPECT_EQ(engine::tweens::ActiveCount(), 0);
}

struct SwitchCase {
  bool coinsOn;
  bool keysOn;
};

class RightCornerTest : public CornersTest, public ::testing::WithParamInterface<SwitchCase> {};

// The object stays off while its parts and switches are assigned, so activation finds them filled
// in. No frame runs between SetActive(true) and the checks: the parts must be switched during
// activation itself.
TEST_P(RightCornerTest, ShowsEachPartExactlyWhenItsSwitchIsOn) {
  engine::GameObject* go = engine::GameObject::Create("Corner");
  go->SetActive(false);
  auto* corner = go->AddComponent<TarsinExtra::CommonRightCorner>();
  corner->coin = engine::GameObject::Create("Coin", go->transform());
  corner->keys = engine::GameObject::Create("Keys", go->transform());
  corner->coinsOn = GetParam().coinsOn;
  corner->keysOn = GetParam().keysOn;
  go->SetActive(true);
  EXPECT_EQ(corner->coin->activeSelf(), GetParam().coinsOn);
  EXPECT_EQ(corner->keys->activeSelf(), GetParam().keysOn);
}

INSTANTIATE_TEST_SUITE_P(Switches, RightCornerTest,
                         ::testing::Values(SwitchCase{true, true}, SwitchCase{true, false}, SwitchCase{false, true},
                                           SwitchCase{false, false}));

TEST_F(CornersTest, KeySlotsBelowTheCountAreOn) {
  engine::RectTransform* rect = engine::NewRect("Keys", nullptr);
  auto* corner = rect->gameObject()->AddComponent<TarsinExtra::KeyCorner>();
  // Both squares stay in scope to the end of the test, because the corner's sprites and the
  // comparisons below use pointers taken from them.
  engine::RoundedSquare on = engine::MakeRoundedSquare("on", 16, 4);
  engine::RoundedSquare off = engine::MakeRoundedSquare("off", 16, 4);
  corner->onSprite = on.sprite.get();
  corner->offSprite = off.sprite.get();
  corner->onColor = engine::Color::yellow;
  corner->offColor = engine::Color::gray;
  for (int i = 0; i < 4; ++i)
    corner->images.emplace_back(engine::AddImage(engine::NewRect("Slot", rect), engine::Color::white));

  // Counts the slots showing the on sprite and checks on the way that each slot's colour matches
  // its sprite, so a slot with only one of the two changed fails.
  const auto onSlots = [&] {
    int n = 0;
    for (const auto& image : corner->images) {
      const bool isOn = image->sprite.get() == on.sprite.get();
      EXPECT_EQ(image->color, isOn ? engine::Color::yellow : engine::Color::gray);
      n += isOn ? 1 : 0;
    }
    return n;
  };
  // A count of 2 lights indices 0 and 1; index 2 is the first one off.
  corner->Refresh(2);
  EXPECT_EQ(onSlots(), 2);
  EXPECT_EQ(corner->images[1]->sprite.get(), on.sprite.get());
  EXPECT_EQ(corner->images[2]->sprite.get(), off.sprite.get());
  GamePrefs::SetChestKeys(3);
  // Without an argument the count comes from the chest keys kept in GamePrefs.
  corner->Refresh();
  EXPECT_EQ(onSlots(), 3);
  // A count beyond the four slots lights them all and goes no further.
  corner->Refresh(9);
  EXPECT_EQ(onSlots(), 4);
}

}  // namespace
}  // namespace gametest
