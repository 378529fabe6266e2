#pragma once
// BotEyes: what a player of the whole game sees in one frame, read from the
// scenes and never changed: the screen (the launcher, the consent screen, the
// main screen UIController shows and, on the won screen, the customer or the
// sale view), what covers it (a system dialog, a full-screen ad, the popup
// on top of the popup controller), the stage of the level in play, gold and
// the cash the counter shows; and which buttons a finger could press now and
// where they are on the screen.
//
// A button is pressable when its object is on, its button (when it has one)
// is interactable and enabled, no canvas group above it refuses interaction,
// its centre lies on the screen, and the user interface's hit test at that
// centre lands on it or inside it: nothing covers it.
//
// The parts it reads are found by type once and kept while they live, so a
// look costs little in the steady state.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "game/bot/BotTape.h"

class ClientView;
class GameController;
class GameUI;
class GameWonUI;
class GDPRScreen;
class GlobalController;
class HomeUI;
class IUIBase;
class Launcher;
class LevelRoot;
class SoldView;
class UIController;
namespace Vantle {
class Popup;
class PopupController;
}  // namespace Vantle
namespace platform {
class DesktopAdOverlay;
class DesktopDialog;
}  // namespace platform
namespace WoodPainting {
class WoodPainter;
}  // namespace WoodPainting

class BotEyes {
 public:
  // Looks again; once a frame, before anything else is asked.
  void Look();

  // The tape's columns as last seen.
  BotTapeEntry Sight(int frame) const;
  // Changes whenever the game shows progress (BotWatch).
  std::uint64_t ProgressMark() const;

  // ---- what covers the screen, top first (null when nothing) -----------------
  platform::DesktopDialog* dialog() const { return dialog_.get(); }
  // A full-screen ad that is open.
  platform::DesktopAdOverlay* ad() const;
  // The consent screen while it asks.
  GDPRScreen* consent() const;
  // The popup on top, while it is open.
  Vantle::Popup* popup() const { return popup_.get(); }

  // ---- the game ----------------------------------------------------------------
  GameController* game() const { return game_.get(); }
  // The level on the home screen or in play.
  LevelRoot* root() const;
  // The main screen shown; null when none or more than one is.
  IUIBase* screen() const { return screenComponent_ ? screen_ : nullptr; }
  HomeUI* home() const;
  GameUI* gameScreen() const;
  GameWonUI* won() const;
  // The won screen's views, while they are open.
  ClientView* clientView() const;
  SoldView* soldView() const;
  double gold() const { return gold_; }
  double shownCash() const { return shownCash_; }
  // The completion counters of every product, normal and special: the
  // levels finished on this data folder.
  static int CompletedLevels();
  // Whether the current layer's sheet shows any paint, as a player sees it.
  static bool SheetShowsPaint(const WoodPainting::WoodPainter& painter);

  // ---- buttons -------------------------------------------------------------------
  // The screen centre of a button a finger can press now; none otherwise.
  static std::optional<engine::Vector2> Pressable(const engine::GameObject* button);
  // The first switched-on object of that name at or below `under`.
  static engine::GameObject* FindNamed(const engine::Transform* under, std::string_view name);
  static std::optional<engine::Vector2> PressableNamed(const engine::Transform* under, std::string_view name);
  // Drops the points a drag would start on over the user interface, so it
  // starts on the first one that is not: a drag that starts over the
  // interface never reaches the piece.
  static void StartOffTheInterface(std::vector<engine::Vector2>& path);

 private:
  template <class T>
  static T* Keep(engine::Ref<T>& cache);
  void LookAtScreens();
  void LookAtPopups();
  void LookAtMoney();
  std::string ScreenName() const;
  std::string CoverName() const;
  std::string StageName() const;

  engine::Ref<Launcher> launcher_;
  engine::Ref<GDPRScreen> consent_;
  engine::Ref<GameController> game_;
  engine::Ref<GlobalController> global_;
  engine::Ref<UIController> ui_;
  engine::Ref<Vantle::PopupController> popups_;
  engine::Ref<platform::DesktopAdOverlay> overlay_;
  engine::Ref<platform::DesktopDialog> dialog_;
  engine::Ref<Vantle::Popup> popup_;
  // The screen as its component, whose handle says whether it still lives.
  engine::Ref<engine::Component> screenComponent_;
  IUIBase* screen_ = nullptr;
  double gold_ = 0;
  double shownCash_ = 0;
};
