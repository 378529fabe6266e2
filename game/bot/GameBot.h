#pragma once
// GameBot: plays the whole game from the launcher, as a player would, for a
// number of levels: one behaviour on an object kept across scene loads.
//
// Each frame it looks at what a player sees (BotEyes), records it on its
// tape when it changed (BotTape), checks its clocks of failure (BotWatch)
// and takes at most one action, only through the engine's input with one
// finger (BotFinger): a tap on the centre of a pressable button, a sweep
// over the piece's screen bounds, or a finger held on the cut button. It
// never calls the game. In order of what covers what:
//   a dialog         presses one of its buttons (the rate prompt: any, but
//                    in the window not the one that opens the store page;
//                    the "no video" alert: its only one)
//   a full-screen ad waits for its close button and, for a video, for its
//                    end, then closes it
//   the consent      accepts
//   a popup          the special level: takes it (through its video) or not;
//                    the tool shop: buys an unlock through the shown tab's
//                    buy button when gold allows (on another tab when the
//                    shown one has nothing locked, and sometimes on a
//                    second tab too), waits for the roulette, sometimes
//                    selects another unlocked tool, then closes;
//                    the workshop upgrade: claims it, sometimes doubled
//                    through its video;
//                    the colour shop: sometimes watches its video for
//                    gold, buys the first pack gold allows, closes;
//                    any other: its close cross
//   home             sometimes opens the tool shop when gold allows an
//                    unlock; play
//   game             Carve: sweeps the cover until the stage moves on;
//                    Cut: holds the hold button; Paint: opens the colour
//                    shop through the selector's "+" once a level while
//                    its badge shows; sweeps each layer, with a colour of
//                    the pack bought last when there is one, then next
//   won              tap to sell; walks the customers to the one it picked
//                    and accepts, or at the last asks the video's best
//                    offer; in the sale view doubles through a video or
//                    says no thanks
// Its choices come from BotChoices, seeded by the run's seed.
//
// Lines: "bot: start at level N, gold G" and what the folder owns ("bot:
// owns tools T of 9, packs ...") when the first level stands; a line per
// purchase once it and the gold after it are on disk; one line per level
// once its sale is paid and its gold is in the data file on disk, with
// what was bought since the line before (BotLines); and at the end what is
// owned and "bot: N levels, gold G", when it asks the application to quit.
// A purchase is seen as a change of what is owned (BotOwned), however it
// came about; one that does not reach the disk in time fails the run. A sale that paid other than its offer, a
// level whose counter did not move on, or a sale whose gold does not reach
// the data file fails the run, as do any error line in the log, a stuck
// screen and a level over its frame limit: the reason is logged as an
// error, followed by the last entries of the tape.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/bot/BotChoices.h"
#include "game/bot/BotEyes.h"
#include "game/bot/BotFinger.h"
#include "game/bot/BotLimits.h"
#include "game/bot/BotLines.h"
#include "game/bot/BotOwned.h"
#include "game/bot/BotTape.h"
#include "game/bot/BotWatch.h"

class AbstractContentView;
class GameUI;
class ButtonTabView;
class CustomerOffer;
class LevelRoot;
class ShopPopup;
class ShopToolPopup;
class WorkshopUpgradePopup;

class GameBot : public engine::Behaviour {
 public:
  static constexpr int FingerId = 1;
  static constexpr int MaxLevels = BotLimits::kMaxLevels;
  static constexpr int SaveFrames = BotLimits::kSaveFrames;
  // Frames the bot waits after a tap before it acts again, so one tap is
  // never taken for two.
  static constexpr int TapPauseFrames = 6;

  enum class Outcome { Running, Done, Failed };

  struct Settings {
    int levels = 1;
    std::uint32_t seed = 0;
    bool quitWhenFinished = true;
  };

  // The application's default for --frames with this bot.
  static constexpr int FrameCeiling(int levels) { return BotLimits::FrameCeiling(levels); }

  // Makes the bot's object in the current engine, kept across scene loads.
  // Made before the first scene loads, it hears every line of the run.
  static GameBot* Install(const Settings& settings);
  // The process's exit status for the run: 1 when the bot failed or never
  // started (logged), 0 when it is done or was still running when the
  // frames ran out (logged as a warning).
  static int ExitStatus(const GameBot* bot);

  const Settings& settings() const { return settings_; }
  Outcome outcome() const { return outcome_; }
  int levelsSold() const { return sold_; }
  const BotTape& tape() const { return tape_; }

  void Update() override;
  void OnDestroy() override;

 private:
  // The level on the home screen or in play, as the bot follows it.
  struct Level {
    engine::Ref<LevelRoot> root;
    int number = 0;
    std::string product;
    bool special = false;
    int startFrame = 0;
    double goldBefore = 0;  // when the won screen came
    bool won = false;
    std::vector<std::shared_ptr<CustomerOffer>> offers;
  };
  struct PendingSale {
    Level level;
    int closedFrame = 0;
  };
  // A decision kept for one opening of a popup, a view or a dialog.
  struct Plan {
    std::int64_t subject = -1;  // the instance it was made for
    bool made = false;
    bool yes = false;    // take the special level / ask the video
    int target = 0;      // the customer to accept
    bool tried = false;  // the video was asked for once
  };
  // A purchase seen in memory, waiting for the disk.
  struct PendingPurchase {
    BotOwned before;
    BotLines::Bought bought;
    int frame = 0;
  };
  // The tool shop, for one opening.
  struct ShopPlan {
    std::int64_t subject = -1;
    bool made = false;
    bool anotherTab = false;      // buy on a second tab as well
    bool select = false;          // select another tool before closing
    int buys = 0;                 // buy taps made
    std::int64_t boughtOn = -1;   // the content view of the last buy
    std::vector<std::int64_t> seenTabs;  // content views shown in this opening
    bool selected = false;
    std::int64_t tabChoice = -1;   // the tab to look at next, once drawn
    std::int64_t itemChoice = -1;  // the tool to select, once drawn
  };
  struct Aim {
    engine::Ref<engine::GameObject> button;
    engine::Vector2 centre;
  };

  // ---- following the game ----------------------------------------------------
  void FollowPurchases(int frame);
  void CheckPendingPurchase(int frame);
  void FollowLevels(int frame);
  void CheckPendingSale(int frame);
  std::optional<std::string> SaleFault(const PendingSale& pending) const;
  void CheckFailures(int frame);
  bool CheckErrorLines();

  // ---- acting ------------------------------------------------------------------
  void Act();
  void ContinueGesture();
  void AnswerDialog();
  void WatchAd();
  void AnswerPopup();
  void ShopTools(ShopToolPopup& popup);
  // Shows a tab not yet seen in this opening; false when all were.
  bool ShowTabToBuy(ShopToolPopup& popup);
  void SelectTool(AbstractContentView& view);
  void ClaimUpgrade(WorkshopUpgradePopup& popup);
  void ShopColors(ShopPopup& popup);
  // In painting: the colour shop while its badge shows (once a level);
  // true when the finger went there.
  bool VisitColorShop(GameUI& screen, const LevelRoot& root);
  // Before a layer's first sweep: a swatch of the pack bought last; true
  // while the finger is on its way there.
  bool PickPackColor(GameUI& screen, const LevelRoot& root);
  // Gold for a tool unlock and a tool still locked.
  bool CanBuyTool() const;
  void PlayFromHome();
  void PlayLevel();
  void Sell();
  void PickClient();
  void EndSale();
  // Taps the button once it has stood still for a frame; true on the tap.
  bool Press(engine::GameObject* button);
  bool PressNamed(const engine::Transform* under, const char* name);
  void Sweep(const LevelRoot& root, const engine::Bounds& box, float radius);
  void ForgetClosedPlans();
  // The plan for this subject: the one held when it was made for it, else a new one.
  static Plan& PlanFor(Plan& plan, const engine::Object* subject);

  void Fail(const std::string& reason);
  void Finish(Outcome outcome);

  Settings settings_;
  Outcome outcome_ = Outcome::Running;
  BotEyes eyes_;
  BotTape tape_;
  BotWatch watch_;
  std::unique_ptr<BotChoices> choices_;
  BotFinger finger_{FingerId};
  engine::LogCapture log_;

  std::optional<Level> level_;
  std::optional<PendingSale> pending_;
  bool started_ = false;
  std::optional<BotOwned> owned_;  // as last seen, once the game stands
  std::optional<PendingPurchase> purchase_;
  BotLines::Bought bought_;  // since the last level line
  int sold_ = 0;

  std::optional<Aim> aim_;
  int pauseFrames_ = 0;
  int holdFrames_ = 0;
  std::int64_t paintedRoot_ = -1;
  int paintedLayer_ = -1;
  Plan homePlan_;  // for the level the home screen stands before
  Plan colorShopPlan_;  // for the level in painting
  std::string paintPack_;  // the id of the pack bought last; its colours paint
  std::int64_t swatchRoot_ = -1;  // the layer a swatch was picked for
  int swatchLayer_ = -1;
  ShopPlan shopPlan_;
  Plan popupPlan_;
  Plan clientPlan_;
  Plan soldPlan_;
  Plan dialogPlan_;
};
