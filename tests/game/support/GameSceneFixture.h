#pragma once
// A small game scene built headless: the game and global controllers, the
// screen controller with the four screens and a separated overlay, the popup
// controller with the special-level popup and the tool shop, and optionally
// the workshop. Levels come from the shipped level-root template and
// catalogues; gold lives in a data folder of the test's own, preferences in
// the engine's memory, and the tuning asset can be changed field by field.
//
// Helpers play a level the way a player does (fingers aimed so that the
// tool works on a world point, the hold switch, the next button) or take
// the debug path where a test is about what follows.

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Fingers.h"
#include "framework/popups/PopupController.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalController.h"
#include "game/level/LevelRoot.h"
#include "game/screens/GameLostUI.h"
#include "game/screens/GameUI.h"
#include "game/screens/GameWonUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/UIBase.h"
#include "game/screens/UIController.h"
#include "game/workshop/WorkshopController.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/products/ProductResources.h"

namespace gametest {

// The common overlay's stand-in: a screen that ShowOnly must leave alone.
class OverlayUI : public UIBase<OverlayUI> {};

class GameSceneTest : public testsupport::EngineTest {
 protected:
  struct Options {
    bool workshop = false;  // a workshop of workshopObjects decorations, available
    int workshopObjects = 3;
    bool specialProducts = true;  // false: a product catalogue without special products
  };

  void SetUp() override;
  void TearDown() override;

  // Fields of a shipped asset ("GameConfig", "OffersConfig", ...) to change
  // before the scene is built, values as JSON text; earlier changes to the
  // same asset stay.
  void SetAssetFields(const std::string& asset, const std::map<std::string, std::string>& fields);
  void SetConfig(const std::map<std::string, std::string>& fields) { SetAssetFields("GameConfig", fields); }

  // Builds the scene; the game controller plays its first level on the first
  // frame, which this runs.
  void BuildGame(const Options& options);
  void BuildGame() { BuildGame(Options{}); }

  LevelRoot* root() const { return game ? game->activeRoot.get() : nullptr; }
  // The main screen shown ("home", "game", "won", "lost", "none" or "many").
  std::string ShownScreen() const;
  // The popup on top ("special", "toolshop", "other", "none").
  std::string TopPopup() const;

  // Level counters: the product's completion counter set so the next normal
  // level has this index.
  void SetNormalIndex(int index);

  // Play starts as the home screen's play button does; true once playing.
  bool StartLevel();
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 900) { return driver().RunUntil(done, maxFrames); }
  // Until the stage's tool may act (and in Paint, until the decal is in).
  bool WaitForTool();

  // Where a finger goes so that its tool works on this world point.
  engine::Vector2 FingerFor(engine::Vector3 world) const;
  void Down(engine::Vector2 p);
  void Move(engine::Vector2 p);
  void Up(engine::Vector2 p);
  // Sweeps the cover row by row with one finger until rows run out or, with
  // untilCarved, the cover is carved; the finger stays down.
  void SweepCover(bool untilCarved, float spacing = 0.9f, float step = 0.45f);
  // Holds the cut button until stage Paint.
  bool CutToPaint();
  // Taps the next button where it is on the screen.
  void TapNext();
  // A short paint stroke on the piece's middle.
  void PaintStroke();
  // From where the level stands (play started when it was not), every
  // remaining stage and paint layer through the debug path; true once won.
  bool FinishLevelByDebug();

  // Interstitial requests the ad facade took (a level from 2 on).
  int InterstitialRequests() const;

  testsupport::TempFolder folder;
  GameController* game = nullptr;
  GlobalController* global = nullptr;
  UIController* ui = nullptr;
  HomeUI* home = nullptr;
  GameUI* gameUI = nullptr;
  GameWonUI* won = nullptr;
  GameLostUI* lost = nullptr;
  OverlayUI* overlay = nullptr;
  Vantle::PopupController* popups = nullptr;
  WorkshopController* workshop = nullptr;

 private:
  void BuildScreens(engine::Transform* canvas);
  void BuildPopups(engine::Transform* canvas);
  void BuildWorkshop(int objects);
  static constexpr int kFinger = 3;
  std::map<std::string, std::map<std::string, std::string>> assetFields_;
};

}  // namespace gametest
