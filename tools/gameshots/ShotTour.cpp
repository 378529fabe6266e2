#include "tools/gameshots/ShotTour.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Fingers.h"
#include "framework/popups/Popup.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/settings/Settings.h"
#include "game/debug/DebugUtils.h"
#include "game/screens/HomeUI.h"
#include "game/shop/ButtonUnlockRandom.h"
#include "game/shop/ShopToolContentView.h"
#include "game/shop/ShopToolPopup.h"
#include "game/shop/ShopToolTabs.h"
#include "game/shop/ToolShopNoti.h"
#include "game/workshop/WorkshopController.h"
#include "game/workshop/WorkshopObjectsHolder.h"
#include "game/workshop/WorkshopUpgradePopup.h"
#include "game/workshop/WorkshopUpgradeProgress.h"
#include "game/workshop/WorkshopUpgradeUIWrapper.h"
#include "workpiece/GamePrefs.h"
#include "workpiece/tools/ScriptTool.h"

namespace {

// Frames a step may take to come about before the tour gives up.
constexpr int kStepFrames = 180;
// Frames the roulette may run before the tour gives up on its end.
constexpr int kRouletteFrames = 600;
// Frames after the buy tap before the roulette's picture: past the press's
// ripple, while a tool is lit.
constexpr int kRouletteShotFrames = 12;
// A lit item of the roulette grows to 1.2; this much shows it lit.
constexpr float kLitScale = 1.15f;
// Frames a decoration takes to pop in after its claim (at 60 frames a
// second), and some to spare.
constexpr int kPopInFrames =
    static_cast<int>((WorkshopController::kPopInDelay + WorkshopController::kPopInSeconds) * 60) + 10;
// The gold granted for the tour: the badge and an unlock, with some left.
constexpr double kGrantedGold = 1000;
// The bar's share shown for the badges' picture when the stored one is
// empty or full.
constexpr float kPartFilled = 0.6f;
// The workshop levels pictured.
struct WorkshopShot {
  int level;
  const char* shot;
};
constexpr std::array<WorkshopShot, 3> kWorkshopShots = {{{0, "workshop-0"}, {6, "workshop-6"}, {12, "workshop-12"}}};

constexpr const char* kTabShots[] = {"shop-tools-carve", "shop-tools-cut", "shop-tools-paint"};
constexpr ToolKind kTabKinds[] = {ToolKind::Carve, ToolKind::Cut, ToolKind::Paint};

bool Uncovered(const BotEyes& eyes) { return !eyes.dialog() && !eyes.ad() && !eyes.popup(); }

bool HomeUncovered(const BotEyes& eyes) { return eyes.home() && Uncovered(eyes); }

// The workshop bar on the home screen, while it is shown.
WorkshopUpgradeProgress* Bar() { return engine::FindObjectOfType<WorkshopUpgradeProgress>(); }

// The bar shows the stored progress and does not run.
bool BarStanding() {
  const WorkshopUpgradeProgress* bar = Bar();
  return bar && !bar->IsRunning() && bar->CurrentProgress() == GamePrefs::WorkshopUpgradeProgress();
}

bool ToolBadgeShowing(const BotEyes& eyes) {
  const HomeUI* home = eyes.home();
  const ToolShopNoti* badge = home ? home->toolShopNoti.get() : nullptr;
  return badge && badge->Showing();
}

std::size_t LockedTools(const AbstractContentView& view) {
  const std::vector<ScriptTool>* tools = view.CurrentList();
  if (!tools) return 0;
  return static_cast<std::size_t>(
      std::count_if(tools->begin(), tools->end(), [](const ScriptTool& tool) { return !tool.IsUnlocked(); }));
}

bool AnyLit(const AbstractContentView& view) {
  const std::vector<CommonItemView*>& items = view.listItemView();
  return std::any_of(items.begin(), items.end(),
                     [](const CommonItemView* item) { return item && item->transform()->localScale().x >= kLitScale; });
}

}  // namespace

ShotTour::ShotTour(int fingerId) : fingerId_(fingerId) { Plan(); }

const std::vector<ShotTour::Picture>& ShotTour::Pictures() {
  static const std::vector<Picture> pictures = {
      {"home-badges", true},      {"debug-overlay", true},    {"workshop-0", true},
      {"workshop-6", true},       {"workshop-12", true},      {"shop-tools-carve", true},
      {"shop-tools-cut", true},   {"shop-tools-paint", true}, {"shop-tools-roulette", false},
      {"workshop-upgrade", true},
  };
  return pictures;
}

// Every step at its ceiling and every picture at the settling ceiling: far
// more than a tour takes, which is a few hundred frames.
int ShotTour::FrameCeiling() { return 40 * kStepFrames + kRouletteFrames; }

bool ShotTour::CanStart(const BotEyes& eyes) { return HomeUncovered(eyes) && BarStanding(); }

// ---- the plan ---------------------------------------------------------------------

void ShotTour::Plan() {
  // A decoration just claimed pops in a moment after the popup goes.
  AddAwait("the workshop's pop-in", [](const BotEyes& eyes, int frames) {
    return HomeUncovered(eyes) && frames >= kPopInFrames;
  });
  AddDo("the gold grant", [] { Vantle::Settings::AddGold(SecuredDouble(kGrantedGold)); });
  AddDo("the workshop bar part filled", [] {
    const float progress = GamePrefs::WorkshopUpgradeProgress();
    if (progress > 0 && progress < 1) return;
    GamePrefs::SetWorkshopUpgradeProgress(kPartFilled);
    if (WorkshopUpgradeProgress* bar = Bar()) bar->ResetAll();
  });
  AddShot("home-badges",
          [](const BotEyes& eyes, int) { return HomeUncovered(eyes) && ToolBadgeShowing(eyes) && BarStanding(); });

  AddDo("the debug panel shown", [] { TarsinExtra::DebugUtils::ToggleDebugUI(true); });
  AddShot("debug-overlay", [](const BotEyes& eyes, int) { return HomeUncovered(eyes); });
  AddDo("the debug panel hidden", [] { TarsinExtra::DebugUtils::ToggleDebugUI(false); });

  AddDo("the workshop level kept", [this] {
    workshopLevel_ = WorkshopController::Level();
    workshopKept_ = true;
  });
  for (const WorkshopShot& each : kWorkshopShots) {
    AddDo("the workshop at level " + std::to_string(each.level), [level = each.level] { ShowWorkshopLevel(level); });
    AddShot(each.shot, [](const BotEyes& eyes, int frames) { return frames >= 1 && HomeUncovered(eyes); });
  }
  AddDo("the workshop level put back", [this] { ShowWorkshopLevel(workshopLevel_); });

  PlanToolShop();

  // Last, since the bot claims it when it goes on: the bar filled up as a
  // finished level fills it, and the popup it opens when full.
  AddDo("the workshop bar filled", [] {
    GamePrefs::SetWorkshopUpgradeProgress(1);
    if (WorkshopUpgradeProgress* bar = Bar()) bar->StartRunning();
  });
  AddShot("workshop-upgrade", [](const BotEyes& eyes, int) {
    const Vantle::Popup* popup = eyes.popup();
    return !eyes.dialog() && !eyes.ad() && dynamic_cast<const WorkshopUpgradePopup*>(popup) &&
           popup->state() == Vantle::Popup::State::Shown;
  });
}

void ShotTour::PlanToolShop() {
  AddTap("the TOOLS button", [](const BotEyes& eyes) -> const engine::GameObject* {
    return HomeUncovered(eyes) ? BotEyes::FindNamed(eyes.home()->transform(), "Tool Shop") : nullptr;
  });
  AddAwait("the tool shop opening", [](const BotEyes& eyes, int) {
    const ShopToolPopup* shop = ToolShop(eyes);
    return shop && shop->state() == Vantle::Popup::State::Shown;
  });

  for (std::size_t tab = 0; tab < std::size(kTabShots); ++tab) {
    AddTap(std::string("the tab of ") + kTabShots[tab], [tab](const BotEyes& eyes) -> const engine::GameObject* {
      ShopToolPopup* shop = ToolShop(eyes);
      const AbstractContentView* view = ToolShopView(eyes, tab);
      if (!shop || !view || !shop->tabStoreView) return nullptr;
      for (const ButtonTabView* button : shop->tabStoreView->tabsView)
        if (button && button->targetContent == view) return button->gameObject();
      return nullptr;
    });
    AddShot(kTabShots[tab], [tab](const BotEyes& eyes, int frames) {
      const AbstractContentView* view = ToolShopView(eyes, tab);
      return frames >= 2 && view && view->gameObject()->activeInHierarchy() && !view->Unlocking();
    });
  }

  // The roulette runs over two locked tools or more; with one the unlock is at once.
  AddDo("the roulette's tab chosen", [this] {
    rouletteTab_ = std::size(kTabShots);
    for (std::size_t tab = 0; tab < std::size(kTabShots) && rouletteTab_ == std::size(kTabShots); ++tab) {
      const AbstractContentView* view = ToolShopView(*eyes_, tab);
      if (view && LockedTools(*view) >= 2) rouletteTab_ = tab;
    }
  });
  AddTap("the tab of the roulette", [this](const BotEyes& eyes) -> const engine::GameObject* {
    ShopToolPopup* shop = ToolShop(eyes);
    const AbstractContentView* view = ToolShopView(eyes, rouletteTab_);
    if (!shop || !view || !shop->tabStoreView) return nullptr;
    for (const ButtonTabView* button : shop->tabStoreView->tabsView)
      if (button && button->targetContent == view) return button->gameObject();
    return nullptr;
  });
  AddTap("the buy button", [this](const BotEyes& eyes) -> const engine::GameObject* {
    const AbstractContentView* view = ToolShopView(eyes, rouletteTab_);
    const ButtonUnlockRandom* buy = view && view->gameObject()->activeInHierarchy() ? view->buttonUnlockRandom : nullptr;
    return buy && buy->Pressable() ? buy->gameObject() : nullptr;
  });
  AddShot(
      "shop-tools-roulette",
      [this](const BotEyes& eyes, int frames) {
        const AbstractContentView* view = ToolShopView(eyes, rouletteTab_);
        return frames >= kRouletteShotFrames && view && view->Unlocking() && AnyLit(*view);
      },
      false);
  AddAwait("the roulette's end", [this](const BotEyes& eyes, int) {
    const AbstractContentView* view = ToolShopView(eyes, rouletteTab_);
    return view && !view->Unlocking();
  });

  AddTap("the tool shop's cross", [](const BotEyes& eyes) -> const engine::GameObject* {
    const ShopToolPopup* shop = ToolShop(eyes);
    return shop && shop->state() == Vantle::Popup::State::Shown ? BotEyes::FindNamed(shop->transform(), "Close")
                                                                  : nullptr;
  });
  AddAwait("the home screen again", [](const BotEyes& eyes, int) { return HomeUncovered(eyes); });
}

void ShotTour::AddDo(std::string what, std::function<void()> act) {
  steps_.push_back({Step::Kind::Do, std::move(what), std::move(act)});
}

void ShotTour::AddTap(std::string what, std::function<const engine::GameObject*(const BotEyes&)> button) {
  Step step{Step::Kind::Tap, std::move(what)};
  step.button = std::move(button);
  steps_.push_back(std::move(step));
}

void ShotTour::AddAwait(std::string what, std::function<bool(const BotEyes&, int)> until, const char* shot,
                        bool still) {
  Step step{Step::Kind::Await, std::move(what)};
  step.until = std::move(until);
  step.shot = shot;
  step.still = still;
  steps_.push_back(std::move(step));
}

void ShotTour::AddShot(const char* shot, std::function<bool(const BotEyes&, int)> until, bool still) {
  AddAwait(std::string("the view of ") + shot, std::move(until), shot, still);
}

// ---- running ---------------------------------------------------------------------

ShotTour::Order ShotTour::Frame(const BotEyes& eyes) {
  eyes_ = &eyes;
  if (done()) return {Order::Kind::Done};
  const Step& step = steps_[next_];
  switch (step.kind) {
    case Step::Kind::Do:
      step.act();
      Advance();
      return {};
    case Step::Kind::Tap: return RunTap(step, eyes);
    case Step::Kind::Await:
      if (step.until(eyes, frames_)) {
        const char* shot = step.shot;
        const bool still = step.still;
        Advance();
        if (shot) return {Order::Kind::Shoot, shot, still};
        return {};
      }
      break;
  }
  if (++frames_ > (step.kind == Step::Kind::Await && !step.shot ? kRouletteFrames : kStepFrames)) GiveUp(step);
  return done() ? Order{Order::Kind::Done} : Order{};
}

// Down on the button's centre on one frame, up on the next: a click.
ShotTour::Order ShotTour::RunTap(const Step& step, const BotEyes& eyes) {
  if (pressed_) {
    engine::FingerInput::InjectUp(fingerId_, *pressed_);
    pressed_.reset();
    Advance();
    return {};
  }
  const engine::GameObject* button = step.button(eyes);
  if (const std::optional<engine::Vector2> centre = button ? BotEyes::Pressable(button) : std::nullopt) {
    engine::FingerInput::InjectDown(fingerId_, *centre);
    pressed_ = centre;
    return {};
  }
  if (++frames_ > kStepFrames) GiveUp(step);
  return done() ? Order{Order::Kind::Done} : Order{};
}

void ShotTour::Advance() {
  ++next_;
  frames_ = 0;
}

void ShotTour::GiveUp(const Step& step) {
  engine::Debug::LogWarning("gameshots: the tour stops: " + step.what + " did not come about");
  // The debug panel and the workshop go back as the bot found them.
  TarsinExtra::DebugUtils::ToggleDebugUI(false);
  if (workshopKept_) ShowWorkshopLevel(workshopLevel_);
  next_ = steps_.size();
}

// ---- the game's parts --------------------------------------------------------------

void ShotTour::ShowWorkshopLevel(int level) {
  WorkshopController* workshop = WorkshopController::Current();
  if (!workshop) return;
  if (level > workshop->MaxLevel()) {
    engine::Debug::LogWarning("gameshots: the workshop has " + std::to_string(workshop->MaxLevel()) +
                              " decorations, fewer than level " + std::to_string(level));
    level = workshop->MaxLevel();
  }
  WorkshopController::SetLevel(level);
  if (WorkshopObjectsHolder* holder = workshop->objectsHolder.get()) holder->Show(level);
  // Past the last decoration the bar goes, as it does after an upgrade.
  if (WorkshopUpgradeUIWrapper* wrapper = engine::FindObjectOfType<WorkshopUpgradeUIWrapper>(true))
    wrapper->UpdateShown();
}

ShopToolPopup* ShotTour::ToolShop(const BotEyes& eyes) { return dynamic_cast<ShopToolPopup*>(eyes.popup()); }

AbstractContentView* ShotTour::ToolShopView(const BotEyes& eyes, std::size_t tab) {
  ShopToolPopup* shop = ToolShop(eyes);
  if (!shop || tab >= std::size(kTabKinds)) return nullptr;
  for (BaseAbstractContentView* view : shop->views())
    if (view && view->Kind() == kTabKinds[tab]) return dynamic_cast<AbstractContentView*>(view);
  return nullptr;
}
