// The cash the interface shows: gold less the coins still flying to the
// counter, never below nothing, announced on every change of either; and
// the progress data file written when the controller goes.

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/settings/Settings.h"
#include "tests/game/support/Gold.h"
#include "game/flow/GlobalController.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

class GlobalControllerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    GlobalController::ResetForTests();
    EventDispatcher::ResetForTests();
    std::filesystem::create_directories(folder_.path() / "data");
    engine::Application::State().persistentDataPath = folder_.path() / "data";
    Vantle::Settings::ResetForTests();
    {
      engine::BuildScope scope;
      global = engine::GameObject::Create("Global")->AddComponent<GlobalController>();
    }
    global->onDisplayCashChanged.Add(global, [this] {
      ++changes;
      shown.push_back(global->currentDisplayCash().Value());
    });
    Step();  // Start: the controller listens from here on
  }
  void TearDown() override {
    if (global) engine::DestroyImmediate(global->gameObject());
    Vantle::Settings::ResetForTests();
    EventDispatcher::ResetForTests();
    SecuredDouble::ResetForTests();
    GlobalController::ResetForTests();
  }

  testsupport::TempFolder folder_;
  GlobalController* global = nullptr;
  int changes = 0;
  std::vector<double> shown;
};

TEST_F(GlobalControllerTest, TheShownCashIsGoldLessFlyingCoinsAndNeverBelowZero) {
  struct Case {
    double gold;
    double flying;
    double shown;
  };
  const std::vector<Case> cases = {{100, 0, 100}, {100, 30, 70}, {100, 100, 0},
                                   {40, 150, 0},  {0, 0, 0},     {250, -10, 260}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.gold) + " - " + std::to_string(c.flying));
    gametest::SetGoldTo(c.gold);
    global->flyingCashValue = c.flying;
    EXPECT_EQ(GlobalController::cash().Value(), c.gold);
    EXPECT_EQ(global->currentDisplayCash().Value(), c.shown);
  }
}

TEST_F(GlobalControllerTest, EveryGoldChangeAndEveryFlyingAssignmentIsAnnounced) {
  // A sale of 30 whose coins are still on their way: the counter holds.
  global->flyingCashValue = 30.0;
  Vantle::Settings::AddGold(30.0);
  // The first coin lands: the counter catches up.
  global->flyingCashValue = 0.0;
  // The same value again is still an assignment.
  global->flyingCashValue = 0.0;
  Vantle::Settings::SpendGold(10.0);
  EXPECT_EQ(changes, 5);
  EXPECT_EQ(shown, (std::vector<double>{0, 0, 30, 30, 20}));
}

TEST_F(GlobalControllerTest, DestroyingTheControllerSavesTheGoldToTheDataFile) {
  Vantle::Settings::AddGold(75.0);
  engine::DestroyImmediate(global->gameObject());
  global = nullptr;
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "data" / "data.dat"));
  // A fresh start reads it back.
  Vantle::Settings::ResetForTests();
  EXPECT_EQ(Vantle::Settings::Gold().Value(), 75);
  // Once gone it no longer listens.
  Vantle::Settings::AddGold(5.0);
  EXPECT_EQ(changes, 1);
}

}  // namespace
