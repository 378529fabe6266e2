// The game controller's choices between levels: which product and kind
// comes next, when the special-level popup, the rate prompt and the tool
// shop open, what a finished level books, and what accepted offers pay.
// Levels are finished through the debug path: the rules here are about what
// follows a level, not how it is played.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/settings/Settings.h"
#include "game/popups/PopupSpecial.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/game/support/Gold.h"
#include "tests/support/Tape.h"
#include "workpiece/GamePrefs.h"
#include "workpiece/ToolResources.h"

namespace {

using gametest::GameSceneTest;

class GameControllerTest : public GameSceneTest {
 protected:
  // "N:product-heart" or "S:product-dragon" for the level on the home screen.
  std::string LevelText() const {
    if (!root() || !root()->product()) return "none";
    return std::string(root()->isSpecial ? "S:" : "N:") + root()->product()->guid;
  }

  // Finishes the level on the home screen and plays the next one as the
  // sale's end would, writing each level offered on the tape; a special
  // level's popup is answered by accepting or skipping it.
  void NextLevel(testsupport::Tape<std::string>& levels, bool skipSpecial = false) {
    ASSERT_TRUE(FinishLevelByDebug()) << LevelText();
    game->PlayNext(false);
    Run(2);
    if (TopPopup() == "toolshop") ClosePopups();
    levels.Record(LevelText());
    if (TopPopup() != "special") return;
    ClosePopups();
    if (skipSpecial) {
      game->OnSpecialLevelSkipped();
      levels.Record(LevelText());
    } else {
      game->OnSpecialLevelAccepted();
    }
  }

  // Closes what is open, also a popup that was waiting to open.
  void ClosePopups() {
    for (int i = 0; i < 3; ++i) {
      if (Vantle::PopupContainer* container = popups->Container()) container->DismissAllPopups();
      Step();
    }
  }
};

TEST_F(GameControllerTest, TheFirstRunStartsAtIndexZeroWithoutRatePromptOrToolShop) {
  BuildGame();
  EXPECT_EQ(LevelText(), "N:product-heart");
  EXPECT_EQ(root()->playIndex, 0);
  EXPECT_EQ(ShownScreen(), "home");
  Run(10);
  EXPECT_EQ(TopPopup(), "none");
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Show Rate"));
}

TEST_F(GameControllerTest, TheRatePromptAndTheToolShopNeedALaterLevelOfTheRun) {
  struct Case {
    bool fromStart;
    int index;
    double gold;  // one unlock costs 100
    bool rate;    // level 3 asks for a rating
    bool shop;
  };
  const std::vector<Case> cases = {
      {true, 2, 100, false, false}, {false, 0, 100, false, false}, {false, 1, 100, false, true},
      {false, 1, 99, false, false}, {false, 2, 100, true, true},   {false, 3, 500, false, true},
  };
  SetConfig({{"shopUnlockCost", "100"}});
  BuildGame();
  for (const Case& c : cases) {
    SCOPED_TRACE((c.fromStart ? "from start, index " : "later, index ") + std::to_string(c.index) + ", gold " +
                 std::to_string(c.gold));
    ClosePopups();
    GamePrefs::SetToolShopAutoShown(false);
    gametest::SetGoldTo(c.gold);
    SetNormalIndex(c.index);
    log.Clear();
    game->PlayNext(c.fromStart);
    Run(3);
    EXPECT_EQ(log.Contains(engine::LogLevel::Info, "Show Rate 3"), c.rate);
    EXPECT_EQ(TopPopup() == "toolshop", c.shop);
    EXPECT_EQ(GamePrefs::ToolShopAutoShown(), c.shop);
  }
}

TEST_F(GameControllerTest, TheToolShopOpensOnceAfterOtherPopupsAndOnlyWithALockedTool) {
  SetConfig({{"shopUnlockCost", "100"}});
  BuildGame();
  gametest::SetGoldTo(100);
  SetNormalIndex(1);
  popups->Show<PopupSpecial>(true, {}, false, true);
  Step();
  game->PlayNext(false);
  Run(5);
  EXPECT_EQ(TopPopup(), "special") << "the shop must wait for the open popup";
  EXPECT_FALSE(GamePrefs::ToolShopAutoShown());
  popups->Container()->DismissAllPopups();
  Run(2);
  EXPECT_EQ(TopPopup(), "toolshop");
  EXPECT_TRUE(GamePrefs::ToolShopAutoShown());

  ClosePopups();
  Run(30);
  game->PlayNext(false);
  Run(5);
  EXPECT_EQ(TopPopup(), "none") << "opened twice in one installation";

  // With every tool unlocked there is nothing to sell.
  GamePrefs::SetToolShopAutoShown(false);
  for (ScriptTool* tool : ToolResources::Instance().AllTools()) tool->SetIsUnlocked(true);
  game->PlayNext(false);
  Run(5);
  EXPECT_EQ(TopPopup(), "none");
}

TEST_F(GameControllerTest, TheSpecialLevelComesAfterTheStartLevelsThenEveryIntervalAndSkipsShiftTheList) {
  SetConfig({{"specialStart", "4"}, {"specialInterval", "5"}});
  BuildGame();
  testsupport::Tape<std::string> levels(testsupport::Tape<std::string>::Mode::PerFrame);
  levels.Record(LevelText());
  for (int i = 0; i < 11; ++i) {
    // The second special level is skipped for the next normal one.
    NextLevel(levels, i == 9);
    if (HasFatalFailure()) return;
  }
  EXPECT_TRUE(
      levels.Is({"N:product-heart", "N:product-star", "N:product-fish", "N:product-mushroom", "S:product-dragon",
                 "N:product-leaf", "N:product-cat", "N:product-crown", "N:product-butterfly", "N:product-house",
                 "S:product-trophy", "N:product-guitar", "N:product-heart"}));
  EXPECT_EQ(GamePrefs::SpecialLevelSkipped(), 1);
  // Back to 0 at the skip, then the guitar's step.
  EXPECT_FLOAT_EQ(GamePrefs::SpecialLevelProgress(), 0.2f);

  // The skipped trophy counts: the next special level is the one after it,
  // the dragon again, though only the dragon was ever completed.
  GamePrefs::SetSpecialLevelProgress(1);
  game->PlayNext(false);
  EXPECT_EQ(LevelText(), "S:product-dragon");
  EXPECT_EQ(GameController::GetCurrentPlayIndex(true), 1);
}

TEST_F(GameControllerTest, ASpecialLevelWaitsWhileTheWorkshopCanUpgradeOnItsOwn) {
  struct Case {
    float specialProgress;
    float workshopProgress;
    int workshopLevel;
    bool special;
  };
  const std::vector<Case> cases = {
      {1.0f, 0.0f, 0, true},  {0.99f, 0.0f, 0, false}, {1.0f, 1.0f, 0, false},
      {2.5f, 1.0f, 2, false}, {1.0f, 1.0f, 3, true},  // no decoration left: no upgrade to wait for
      {1.0f, 0.8f, 1, true},
  };
  BuildGame({.workshop = true, .workshopObjects = 3});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.specialProgress) + " / " + std::to_string(c.workshopProgress) + " at level " +
                 std::to_string(c.workshopLevel));
    GamePrefs::SetSpecialLevelProgress(c.specialProgress);
    GamePrefs::SetWorkshopUpgradeProgress(c.workshopProgress);
    WorkshopController::SetLevel(c.workshopLevel);
    EXPECT_EQ(game->GetCanPlaySpecial(), c.special);
    game->PlayNext(true);
    EXPECT_EQ(root()->isSpecial, c.special);
    EXPECT_EQ(TopPopup() == "special", c.special);
    ClosePopups();
    EXPECT_EQ(GamePrefs::SpecialLevelProgress(), c.specialProgress) << "the progress stays until the level plays";
  }
}

TEST_F(GameControllerTest, NoSpecialProductsMeansNoSpecialLevelHoweverFarTheProgress) {
  BuildGame({.specialProducts = false});
  GamePrefs::SetSpecialLevelProgress(7);
  EXPECT_FALSE(game->GetCanPlaySpecial());
  game->PlayNext(false);
  EXPECT_FALSE(root()->isSpecial);
  EXPECT_FALSE(game->Play_Auto(true));
  EXPECT_FALSE(root()->isSpecial) << "a refused special level leaves the level as it was";
  EXPECT_EQ(TopPopup(), "none");
}

TEST_F(GameControllerTest, AFinishedLevelBooksItsCounterTheSpecialAndTheWorkshopProgress) {
  struct Case {
    bool special;
    bool specialEverCompleted;
    int workshopLevel;
    float specialStep;   // specialStart 4, specialInterval 5
    float workshopStep;  // workshopUpgradeStart 5, workshopUpgradeInterval 8
  };
  SetConfig({{"specialStart", "4"},
             {"specialInterval", "5"},
             {"workshopUpgradeStart", "5"},
             {"workshopUpgradeInterval", "8"}});
  const std::vector<Case> cases = {
      {false, false, 0, 0.25f, 0.2f}, {false, true, 0, 0.2f, 0.2f},  {false, true, 2, 0.2f, 0.125f},
      {true, false, 0, 0.0f, 0.2f},   {true, true, 1, 0.0f, 0.125f},
  };
  BuildGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.special ? "special" : "normal") + (c.specialEverCompleted ? ", after a special" : "") +
                 ", workshop " + std::to_string(c.workshopLevel));
    ProductResources& products = *ProductResources::Instance();
    for (ProductScriptable& p : products.specialProducts) p.SetCompletedTimes(0);
    if (c.specialEverCompleted) products.specialProducts.back().SetCompletedTimes(1);
    WorkshopController::SetLevel(c.workshopLevel);
    GamePrefs::SetSpecialLevelProgress(0.5f);
    GamePrefs::SetWorkshopUpgradeProgress(0.5f);
    game->Play(&products.GetProducts(c.special).front(), c.special);
    const int before = root()->product()->CompletedTimes();
    const int normalIndex = GameController::GetCurrentPlayIndex(false);
    const int specialIndex = GameController::GetCurrentPlayIndex(true);
    ASSERT_TRUE(FinishLevelByDebug());
    EXPECT_EQ(root()->product()->CompletedTimes(), before + 1);
    EXPECT_EQ(GameController::GetCurrentPlayIndex(false), normalIndex + (c.special ? 0 : 1));
    EXPECT_EQ(GameController::GetCurrentPlayIndex(true), specialIndex + (c.special ? 1 : 0));
    EXPECT_FLOAT_EQ(GamePrefs::SpecialLevelProgress(), 0.5f + c.specialStep);
    EXPECT_FLOAT_EQ(GamePrefs::WorkshopUpgradeProgress(), 0.5f + c.workshopStep);
  }
}

TEST_F(GameControllerTest, ProgressStepsAreSinglePrecisionAsStored) {
  // Twelve steps of 1/12 fall short of 1 in floats; the thirteenth gets there.
  SetConfig({{"specialStart", "12"}});
  BuildGame();
  ProductResources& products = *ProductResources::Instance();
  int levels = 0;
  while (!game->GetCanPlaySpecial() && levels < 20) {
    game->Play(&products.products[static_cast<std::size_t>(levels) % products.products.size()], false);
    ASSERT_TRUE(FinishLevelByDebug());
    ++levels;
  }
  EXPECT_EQ(levels, 13);
}

TEST_F(GameControllerTest, ReplayPlaysTheSameProductAndFallsBackToTheNextNormalLevel) {
  BuildGame();
  ProductScriptable& star = ProductResources::Instance()->products[1];
  game->Play(&star, false);
  ASSERT_TRUE(StartLevel());
  const engine::Ref<LevelRoot> before(root());
  gameUI->OnRestartPressed();
  EXPECT_EQ(before.get(), nullptr) << "the old level was not destroyed";
  EXPECT_EQ(root()->product(), &star);
  EXPECT_FALSE(root()->playing());
  EXPECT_EQ(ShownScreen(), "home");

  game->CloseGame();
  Step();
  EXPECT_EQ(root(), nullptr);
  game->DebugNext();
  game->DebugWin();
  game->DebugNextShape();
  game->Replay();
  ASSERT_NE(root(), nullptr);
  EXPECT_EQ(LevelText(), "N:product-heart");
}

}  // namespace
