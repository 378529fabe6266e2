/*
 * Gives the bot its view of the running game. Look refreshes the cached objects, then the shown
 * screen, the popup or dialog on top and the money; the accessors and the name methods answer from
 * that state, so Look has to run before them. Sight packs the names and money into a tape entry,
 * and ProgressMark boils them down with finer level details to one number that shows whether
 * anything moved. The remaining helpers find where a press would really land and where a stroke
 * may start.
 */
#include "game/bot/BotEyes.h"

#include <cstdint>
#include <functional>
#include <span>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "framework/popups/Popup.h"
#include "framework/popups/PopupController.h"
#include "framework/settings/Settings.h"
#include "framework/uikit/RippleBase.h"
#include "game/bot/BotFinger.h"
#include "game/flow/GameController.h"
#include "game/flow/GlobalController.h"
#include "game/launch/Launcher.h"
#include "game/level/LevelRoot.h"
#include "game/sale/ClientView.h"
#include "game/sale/SoldView.h"
#include "game/screens/GameUI.h"
#include "game/screens/GameWonUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/UIController.h"
#include "platform/ads/DesktopAdOverlay.h"
#include "platform/native/DesktopDialog.h"
#include "services/consent/GDPRScreen.h"
#include "workpiece/WoodData.h"
#include "workpiece/painting/WoodPainter.h"
#include "workpiece/products/ProductResources.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// The class's own name, without namespaces: what the tape shows.
std::string ShortTypeName(const std::type_info& type) {
  std::string name = engine::detail::DemangledName(type);
  // Cuts after the last separator: "game::ui::Shop" becomes "Shop", the 2 being the length of
  // "::".
  const std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

bool IsOn(const engine::Component* component) {
  return component && component->gameObject() && component->gameObject()->activeInHierarchy();
}

// Mixes one value into a running mark (FNV-1a over the value's bytes).
template <class T>
void Mix(std::uint64_t& mark, const T& value) {
  // What gets mixed is the std::hash of the value, which is only guaranteed to repeat within one
  // run of the program, so marks from different runs are not comparable.
  const std::size_t hashed = std::hash<T>{}(value);
  for (std::size_t i = 0; i < sizeof(hashed); ++i) {
    mark ^= (hashed >> (8 * i)) & 0xFFu;
    mark *= 1099511628211ull;
  }
}

int CarvedCells(const LevelRoot& root) {
  const WoodObject* wood = root.woodObject.get();
  const WoodData* data = wood ? wood->data() : nullptr;
  if (!data) return 0;
  int cells = 0;
  for (const auto& column : data->coverSpatials)
    for (const auto& block : column) cells += block.carvedCount;
  return cells;
}

}  // namespace

template <class T>
T* BotEyes::Keep(engine::Ref<T>& cache) {
  // The search runs only while the cache is empty, so an object that is absent costs a full search
  // on each look.
  if (!cache) cache = engine::FindObjectOfType<T>(true);
  return cache.get();
}

void BotEyes::Look() {
  // Screens come first because LookAtMoney depends on the global_ found here.
  LookAtScreens();
  LookAtPopups();
  LookAtMoney();
}

void BotEyes::LookAtScreens() {
  // The launcher and its consent screen go with the launcher scene: once the
  // game stands neither is looked for again (each look walks every object).
  if (!Keep(game_)) {
    Keep(launcher_);
    Keep(consent_);
  }
  Keep(global_);
  // Cleared before the early returns, so a missing UI controller or two shown screens cannot leave
  // the previous look's screen in place.
  screen_ = nullptr;
  screenComponent_.Reset();
  UIController* ui = Keep(ui_);
  if (!ui) return;
  for (IUIBase* candidate : ui->MainUIs()) {
    if (!candidate->IsShown()) continue;
    if (screen_) {  // two main screens at once: none is "the" screen
      screen_ = nullptr;
      return;
    }
    screen_ = candidate;
  }
  screenComponent_ = dynamic_cast<engine::Component*>(screen_);
}

void BotEyes::LookAtPopups() {
  // Dialogs come and go, each its own object kept across loads: only the
  // kept scene's roots need a look.
  dialog_.Reset();
  if (engine::Scene* kept = engine::Engine::Get().scenes().persistentScene()) {
    for (GameObject* root : kept->GetRootGameObjects()) {
      auto* dialog = root->GetComponentInChildren<platform::DesktopDialog>();
      // An answered dialog may still be in the scene; passing over it lets a later unanswered one
      // be found.
      if (dialog && !dialog->answered()) {
        dialog_ = dialog;
        break;
      }
    }
  }
  Keep(overlay_);
  popup_.Reset();
  Vantle::PopupController* popups = Keep(popups_);
  Vantle::PopupContainer* container = popups ? popups->Container() : nullptr;
  Vantle::Popup* top = container ? container->Current() : nullptr;
  // The container can still name a popup that has closed, and that one must not count as covering
  // the screen.
  if (top && top->state() != Vantle::Popup::State::Closed) popup_ = top;
}

void BotEyes::LookAtMoney() {
  // Gold is read once the game's money keeper is up: reading it earlier
  // would load the progress file before the game does.
  if (!global_) {
    gold_ = shownCash_ = 0;
    return;
  }
  gold_ = Vantle::Settings::Gold().Value();
  shownCash_ = global_->currentDisplayCash().Value();
}

platform::DesktopAdOverlay* BotEyes::ad() const {
  return overlay_ && overlay_->IsFullScreenOpen() ? overlay_.get() : nullptr;
}

GDPRScreen* BotEyes::consent() const {
  return consent_ && consent_->screenRoot && consent_->screenRoot->activeInHierarchy() ? consent_.get() : nullptr;
}

LevelRoot* BotEyes::root() const { return game_ ? game_->activeRoot.get() : nullptr; }

HomeUI* BotEyes::home() const { return dynamic_cast<HomeUI*>(screen()); }
GameUI* BotEyes::gameScreen() const { return dynamic_cast<GameUI*>(screen()); }
GameWonUI* BotEyes::won() const { return dynamic_cast<GameWonUI*>(screen()); }

ClientView* BotEyes::clientView() const {
  GameWonUI* screen = won();
  // An empty view casts to null, which IsOn turns down, so the result is either null or a view
  // that is active in the scene.
  auto* view = screen ? dynamic_cast<ClientView*>(screen->clientView.get()) : nullptr;
  return IsOn(view) ? view : nullptr;
}

SoldView* BotEyes::soldView() const {
  GameWonUI* screen = won();
  auto* view = screen ? dynamic_cast<SoldView*>(screen->soldView.get()) : nullptr;
  return IsOn(view) ? view : nullptr;
}

int BotEyes::CompletedLevels() {
  const ProductResources* products = ProductResources::Instance();
  if (!products) return 0;
  int completed = 0;
  // Adds up the ordinary products and then the special ones.
  for (const bool special : {false, true})
    for (const ProductScriptable& product : products->GetProducts(special)) completed += product.CompletedTimes();
  return completed;
}

bool BotEyes::SheetShowsPaint(const WoodPainting::WoodPainter& painter) {
  const engine::Texture2D* sheet = painter.currentPaints();
  if (!sheet) return false;
  // Alpha is the fourth byte of each pixel, at offsets 3, 7, 11 and so on. A value of 32 still
  // counts as bare and 33 as paint; the first hit ends the scan.
  const std::span<const std::uint8_t> pixels = sheet->GetRawTextureData();
  // RGBA: any alpha byte the brush left above a faint trace.
  for (std::size_t i = 3; i < pixels.size(); i += 4)
    if (pixels[i] > 32) return true;
  return false;
}

std::string BotEyes::ScreenName() const {
  // Consent wins over the main screens. A won screen showing its client view reads
  // "GameWonUI/Client". With a UI controller but no single shown screen the name is "-", and
  // "Launcher" is given only while there is no UI controller.
  if (consent()) return "Consent";
  if (IUIBase* shown = screen()) {
    std::string name = ShortTypeName(typeid(*shown));
    if (clientView()) name += "/Client";
    if (soldView()) name += "/Sold";
    return name;
  }
  if (ui_) return "-";
  return launcher_ ? "Launcher" : "-";
}

std::string BotEyes::CoverName() const {
  // The order decides what is named when several are open: a dialog hides an ad, and an ad hides a
  // popup.
  if (dialog_) return "Dialog";
  if (platform::DesktopAdOverlay* open = ad()) return open->IsRewardedOpen() ? "RewardedAd" : "Ad";
  if (popup_) return ShortTypeName(typeid(*popup_));
  return "-";
}

std::string BotEyes::StageName() const {
  const LevelRoot* level = root();
  // A level that is not being played gives "-" whatever its stage says.
  if (!level || !level->playing()) return "-";
  switch (level->stage()) {
    case LevelRoot::Stage::Carve: return "Carve";
    case LevelRoot::Stage::Cut: return "Cut";
    case LevelRoot::Stage::Paint: return "Paint";
  }
  return "-";
}

BotTapeEntry BotEyes::Sight(int frame) const {
  BotTapeEntry entry;
  entry.frame = frame;
  entry.screen = ScreenName();
  entry.popup = CoverName();
  entry.stage = StageName();
  entry.gold = gold_;
  entry.shownCash = shownCash_;
  return entry;
}

std::uint64_t BotEyes::ProgressMark() const {
  std::uint64_t mark = 14695981039346656037ull;
  // The frame is passed as 0 and left out of the mix: a frame number would make each mark differ
  // even when the game stands still.
  const BotTapeEntry seen = Sight(0);
  Mix(mark, seen.screen);
  Mix(mark, seen.popup);
  Mix(mark, seen.stage);
  Mix(mark, seen.gold);
  Mix(mark, seen.shownCash);
  if (launcher_) {
    // Start-up and loading count as progress too, although the screen name stays the same
    // meanwhile.
    Mix(mark, launcher_->bootstraped());
    if (const auto& operation = launcher_->operation()) Mix(mark, operation->progress());
  }
  if (const LevelRoot* level = root()) {
    // The instance id sets a fresh level apart from an earlier one with the same layer and carving
    // counts.
    Mix(mark, level->instanceId());
    Mix(mark, level->paintLayer());
    Mix(mark, CarvedCells(*level));
    if (level->woodObject) Mix(mark, level->woodObject->cutDistance());
  }
  if (const ClientView* view = clientView()) Mix(mark, view->currentIndex);
  // Whole seconds only: 4.7 and 4.2 both mix in 4, so an open ad changes the mark about once a
  // second and not on each frame.
  if (platform::DesktopAdOverlay* open = ad()) Mix(mark, static_cast<int>(open->RemainingSeconds()));
  return mark;
}

// Returns the button's centre only if a press there would reach it. Being active is not enough:
// its ripple, if it has one, must be enabled and interactable, the canvas groups must allow
// interaction, and nothing else may lie on top.
std::optional<Vector2> BotEyes::Pressable(const GameObject* button) {
  if (!button || !button->activeInHierarchy()) return std::nullopt;
  if (const auto* ripple = button->GetComponent<RippleBase>(); ripple && (!ripple->interactable || !ripple->enabled()))
    return std::nullopt;
  if (!engine::CanvasGroup::AllowsInteraction(button)) return std::nullopt;
  Vector2 centre;
  if (!BotFinger::ScreenCentre(button->transform(), centre)) return std::nullopt;
  // Written as a negated range so that a NaN coordinate fails as well. The far edges are excluded:
  // on a screen 1080 wide, x = 1080 is already outside.
  if (!(centre.x >= 0 && centre.y >= 0 && centre.x < static_cast<float>(engine::Screen::width()) &&
        centre.y < static_cast<float>(engine::Screen::height())))
    return std::nullopt;
  const engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return std::nullopt;
  // The topmost hit may be a label or icon inside the button, so its parents are tried too. If
  // something else covers the centre, the climb never meets the button and the press is refused.
  for (const GameObject* hit = events->RaycastTop(centre).gameObject.get(); hit; hit = hit->parent())
    if (hit == button) return centre;
  return std::nullopt;
}

GameObject* BotEyes::FindNamed(const engine::Transform* under, std::string_view name) {
  const GameObject* top = under ? under->gameObject() : nullptr;
  if (!top || !top->activeInHierarchy()) return nullptr;
  GameObject* found = nullptr;
  // The visit goes on after a match, so the found check is what keeps the first one. Inactive
  // objects of the same name are passed over, letting an active one further on match.
  top->VisitDepthFirst([&](GameObject* go) {
    if (!found && go->name() == name && go->activeInHierarchy()) found = go;
  });
  return found;
}

std::optional<Vector2> BotEyes::PressableNamed(const engine::Transform* under, std::string_view name) {
  return Pressable(FindNamed(under, name));
}

// Drops the leading points that lie over the interface, so that the stroke's first touch is not
// taken by it. If the first two of five points are covered, three remain; later covered points
// stay, and a wholly covered path ends up empty. Without an event system the path is left as it
// is.
void BotEyes::StartOffTheInterface(std::vector<Vector2>& path) {
  const engine::EventSystem* events = engine::EventSystem::current();
  if (!events) return;
  std::size_t first = 0;
  while (first < path.size() && events->IsScreenPointOverGui(path[first])) ++first;
  path.erase(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(first));
}
