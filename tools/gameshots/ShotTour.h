#pragma once
// ShotTour: the gameshots tool's own drive through the parts of the game the
// bot passes by too quickly for a picture, taken once, on the home screen
// between two of the bot's levels while the bot is paused:
//   home-badges       gold granted as the debug panel grants it, the tool
//                     shop's badge up on TOOLS, the workshop bar part filled
//                     (its stored share, or one set when that is empty or
//                     full)
//   debug-overlay     the development build's panel, shown for this picture
//                     only and hidden again
//   workshop-N        the room behind the home screen at workshop level N,
//                     set through the workshop's own preference and shown
//                     as the workshop shows it; the level is put back after
//   shop-tools-...    the tool shop opened with the tool's finger on TOOLS;
//                     on a tab with two tools or more still locked its buy
//                     button runs the roulette (the picture taken while it
//                     runs), then each tab, and the cross closes the shop
//   workshop-upgrade  the bar filled to full and run as after a level: the
//                     upgrade popup it opens, left for the bot to claim
// Everything happens through the game's buttons and calls, so the pictures
// show what a player in that state would see. A step that does not come
// about in its frames ends the tour with a warning naming it; the pictures
// it did not reach are then reported missing by the tool.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/bot/BotEyes.h"

class AbstractContentView;
class ShopToolPopup;

class ShotTour {
 public:
  // The tool's own finger, apart from the bot's.
  explicit ShotTour(int fingerId);

  // What the shot taker does on this frame.
  struct Order {
    enum class Kind { Step, Shoot, Done };
    Kind kind = Kind::Step;
    const char* shot = nullptr;  // Shoot: the picture
    bool still = true;           // Shoot: settled first, or taken as it is
  };

  // The pictures the tour takes: name and whether it is settled first.
  struct Picture {
    const char* name;
    bool still;
  };
  static const std::vector<Picture>& Pictures();
  // The frames a whole tour may take at most, for the run's ceiling.
  static int FrameCeiling();

  // The home screen up and uncovered, its workshop bar standing.
  static bool CanStart(const BotEyes& eyes);

  // Once a frame while touring, before the engine steps. A Shoot order is
  // followed by the picture (written, or given up) before the next call.
  Order Frame(const BotEyes& eyes);
  bool done() const { return next_ >= steps_.size(); }

 private:
  struct Step {
    enum class Kind { Do, Tap, Await };
    Kind kind;
    std::string what;  // for the warning when it does not come about
    std::function<void()> act = {};
    // Tap: the button to press, found anew each frame (null while not there).
    std::function<const engine::GameObject*(const BotEyes&)> button = {};
    // Await: holds once the step is over; told the frames since it began.
    std::function<bool(const BotEyes&, int)> until = {};
    const char* shot = nullptr;
    bool still = true;
  };

  void Plan();
  void AddDo(std::string what, std::function<void()> act);
  void AddTap(std::string what, std::function<const engine::GameObject*(const BotEyes&)> button);
  void AddAwait(std::string what, std::function<bool(const BotEyes&, int)> until, const char* shot = nullptr,
                bool still = true);
  void AddShot(const char* shot, std::function<bool(const BotEyes&, int)> until, bool still = true);
  void PlanToolShop();

  Order RunTap(const Step& step, const BotEyes& eyes);
  void Advance();
  void GiveUp(const Step& step);

  // The workshop at that level, as the workshop shows its stored level.
  static void ShowWorkshopLevel(int level);
  static ShopToolPopup* ToolShop(const BotEyes& eyes);
  // The tool shop's content view of tab i, null when not there.
  static AbstractContentView* ToolShopView(const BotEyes& eyes, std::size_t tab);

  int fingerId_;
  std::vector<Step> steps_;
  const BotEyes* eyes_ = nullptr;  // this frame's, for the steps that look
  std::size_t next_ = 0;
  int frames_ = 0;  // since the current step began
  std::optional<engine::Vector2> pressed_;
  int workshopLevel_ = 0;  // the stored level before the tour, put back after
  bool workshopKept_ = false;
  std::size_t rouletteTab_ = 0;
};
