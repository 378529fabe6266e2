#pragma once
// The screens' tests on the game popups' fixture (canvas, event system,
// popup controller, scripted services at 540 x 960): a screens root under
// the canvas, below the popups as in the game, the global controller, and
// the game controller on a switched-off object (reachable, but its Start
// would play a level). A finished level is a bare level root that has run
// its completion: four offers and a market range, no picture.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilders.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalController.h"
#include "game/level/LevelRoot.h"
#include "game/screens/CommonUI.h"
#include "game/screens/GameLostUI.h"
#include "game/screens/GameUI.h"
#include "game/screens/GameWonUI.h"
#include "game/screens/HomeUI.h"
#include "tests/game/popups/PopupsFixture.h"

namespace gametest {

class ScreensTest : public PopupsTest {
 protected:
  ScreensTest() {
    ResetSingletons();
    engine::BuildScope scope;
    screens = engine::Filling("Screens", canvas->transform());
    screens->SetAsFirstSibling();
    global = engine::GameObject::Create("GlobalController")->AddComponent<GlobalController>();
    engine::GameObject* controller = engine::GameObject::Create("GameController");
    controller->SetActive(false);
    game = controller->AddComponent<GameController>();
  }
  ~ScreensTest() override { ResetSingletons(); }

  static void ResetSingletons() {
    GameController::ResetForTests();
    GlobalController::ResetForTests();
    CommonUI::ResetForTests();
    HomeUI::ResetForTests();
    GameUI::ResetForTests();
    GameWonUI::ResetForTests();
    GameLostUI::ResetForTests();
  }

  // A completed level, the game controller's active one.
  LevelRoot* FinishedLevel() {
    auto* root = engine::GameObject::Create("Finished Level")->AddComponent<LevelRoot>();
    game->activeRoot = root;
    root->Complete();
    return root;
  }

  // Levels the game controller has played since the log was last cleared.
  int LevelsPlayed() const {
    const std::vector<std::string> lines = log.Texts(engine::LogLevel::Info);
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("Game: </color>Play ") != std::string::npos;
    }));
  }

  static double Gold() { return Vantle::Settings::Gold().Value(); }

  engine::RectTransform* screens = nullptr;
  GlobalController* global = nullptr;
  GameController* game = nullptr;
};

}  // namespace gametest
