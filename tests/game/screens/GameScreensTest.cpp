// The screens of a level in the game scene: the game screen's answer to
// the stages and to tool use (its groups, the hold switch, the next button,
// the colour shop), the home screen's blockers and first-open panel, and
// the won screen's wait before "tap to sell".

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "framework/settings/Settings.h"
#include "tests/game/support/Gold.h"
#include "game/sale/ClientResources.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/support/Tape.h"
#include "workpiece/GamePrefs.h"

namespace {

using engine::Vector3;
using gametest::GameSceneTest;
using Stage = LevelRoot::Stage;

class GameScreensTest : public GameSceneTest {
 protected:
  // Which stage groups are on: "100" in Carve.
  std::string Groups() const {
    std::string text;
    for (const auto& group : {gameUI->stage1, gameUI->stage2, gameUI->stage3}) text += group->activeSelf() ? "1" : "0";
    return text;
  }

  // A colour set beside the shipped one, costing 50 gold.
  void AddColorSetForSale() {
    std::ifstream in(std::filesystem::path(WOODPIECE_SOURCE_ASSETS) / "ColorResources.json");
    nlohmann::json colors = nlohmann::json::parse(in);
    nlohmann::json extra = colors["colorSets"][0];
    extra["id"] = "for-sale";
    extra["nameSet"] = "For sale";
    extra["cost"] = 50;
    colors["colorSets"].push_back(extra);
    folder.Write("assets/ColorResources.json", colors.dump(2));
    engine::Resources::ClearCache();
  }
};

TEST_F(GameScreensTest, StageGroupsFollowTheStagesAndEnteringCutReleasesTheHold) {
  BuildGame();
  testsupport::Tape<std::string> groups;
  groups.Follow(engine(), [this] { return gameUI->IsShown() ? Groups() : std::string("hidden"); });
  ASSERT_TRUE(StartLevel());
  // A press carried over from carving.
  gameUI->holdButton->Switch(true);
  // The first touch hides the carve hint.
  Down(FingerFor(Vector3(9, 0, 1)));
  Up(FingerFor(Vector3(9, 0, 1)));
  game->DebugNext();
  EXPECT_FALSE(gameUI->IsPressingHold()) << "the hold switch survived the switch to Cut";
  Step();
  EXPECT_EQ(root()->woodObject->cutDistance(), 0) << "a carried-over press cut";
  ASSERT_TRUE(WaitForTool());
  game->DebugNext();
  Step();
  EXPECT_TRUE(groups.Is({"100", "000", "010", "001"}));
}

TEST_F(GameScreensTest, TheNextButtonIsOffWhenPaintingStartsAndAfterEachNextAndOnAfterEachTouch) {
  BuildGame();
  ASSERT_TRUE(StartLevel());
  game->DebugNext();
  ASSERT_TRUE(WaitForTool());
  game->DebugNext();
  EXPECT_FALSE(gameUI->IsNextEnabled()) << "painting starts with next live";
  ASSERT_TRUE(WaitForTool());

  PaintStroke();
  EXPECT_TRUE(gameUI->IsNextEnabled());
  gameUI->OnNextPressed();
  EXPECT_EQ(root()->paintLayer(), 1);
  EXPECT_FALSE(gameUI->IsNextEnabled());

  // During the decal change the press is refused and the button stays as it was.
  ASSERT_TRUE(root()->woodObject->isTransitioning());
  gameUI->ToggleNext(true);
  gameUI->OnNextPressed();
  EXPECT_EQ(root()->paintLayer(), 1);
  EXPECT_TRUE(gameUI->IsNextEnabled()) << "a refused next changed the button";
}

TEST_F(GameScreensTest, TheColourShopOpensOnceOnANormalLevelAfterThePieceHasSettled) {
  struct Case {
    double gold;
    bool special;
    bool opens;
  };
  AddColorSetForSale();
  const std::vector<Case> cases = {{49, false, false}, {50, true, false}, {50, false, true}, {500, false, false}};
  BuildGame();
  bool shownBefore = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gold) + (c.special ? " special" : " normal"));
    gametest::SetGoldTo(c.gold);
    ProductResources& products = *ProductResources::Instance();
    game->Play(&products.GetProducts(c.special).front(), c.special);
    EXPECT_EQ(root()->shouldShowColorShop(), c.opens);
    ASSERT_TRUE(StartLevel());
    game->DebugNext();
    ASSERT_TRUE(WaitForTool());
    game->DebugNext();
    ASSERT_TRUE(root()->woodObject->isTransitioning());
    Step();
    EXPECT_EQ(GamePrefs::ColorShopAutoShown(), shownBefore) << "opened during the transition";
    // Settled: the piece in its painting pose and the first decal in.
    ASSERT_TRUE(WaitForTool());
    Step();
    EXPECT_EQ(GamePrefs::ColorShopAutoShown(), shownBefore || c.opens);
    EXPECT_FALSE(gameUI->IsColorShopCheckRunning());
    shownBefore = shownBefore || c.opens;
  }
}

TEST_F(GameScreensTest, TheHomeScreenSwallowsQuickPressesAndShowsFirstOpenOnlyOnTheFirstLevel) {
  BuildGame();
  EXPECT_TRUE(home->firstOpen->activeSelf());
  EXPECT_TRUE(home->quickPressBlocker->activeSelf());
  EXPECT_FALSE(home->progressBlocker->activeSelf());
  // 0.45 s of scaled time: 27 frames of 1/60 s.
  Run(25);
  EXPECT_TRUE(home->quickPressBlocker->activeSelf());
  Run(3);
  EXPECT_FALSE(home->quickPressBlocker->activeSelf());

  ASSERT_TRUE(FinishLevelByDebug());
  game->PlayNext(false);
  EXPECT_EQ(ShownScreen(), "home");
  EXPECT_FALSE(home->firstOpen->activeSelf()) << "a second level of the run showed first-open";
  EXPECT_TRUE(home->quickPressBlocker->activeSelf()) << "switched on again: blocked again";
}

TEST_F(GameScreensTest, TheWonScreenTakesTheTapToSellOnlyAfterItsWait) {
  BuildGame();
  ASSERT_TRUE(FinishLevelByDebug());
  ASSERT_EQ(ShownScreen(), "won");
  EXPECT_TRUE(won->tapToSell->activeSelf());
  EXPECT_FALSE(won->canTap());

  won->clientView->gameObject()->SetActive(true);
  won->TapToSell();
  EXPECT_TRUE(won->tapToSell->activeSelf()) << "a tap before the wait acted";
  EXPECT_TRUE(won->clientView->gameObject()->activeSelf());

  Run(61);
  EXPECT_TRUE(won->canTap());
  const std::string seed = ClientResources::Instance().rndSeed;
  won->TapToSell();
  EXPECT_FALSE(won->tapToSell->activeSelf());
  EXPECT_FALSE(won->soldView->gameObject()->activeSelf());
  EXPECT_NE(ClientResources::Instance().rndSeed, seed) << "the portraits were not reshuffled";
}

}  // namespace
