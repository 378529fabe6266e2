/*
 * Runs the level loop: picks a product, builds a level root for it, shows the screen for each
 * stage and books the result when the level is completed. The choice of level follows from saved
 * values: completion counters give the index, and a progress value decides when a special level
 * takes the place of a normal one. CompleteGame changes those values and PlayNext reads them, so a
 * level has to be booked before the next is chosen. The level in progress is held in activeRoot,
 * which the debug operations also act on.
 */
#include "game/flow/GameController.h"

#include <any>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Keyboard.h"
#include "engine/math/Color.h"
#include "foundation/logging/SuperLog.h"
#include "foundation/math/MathUtils.h"
#include "foundation/scene/ObjectExtensions.h"
#include "framework/config/GlobalConfig.h"
#include "framework/popups/PopupController.h"
#include "framework/settings/Settings.h"
#include "game/debug/DebugUtils.h"
#include "game/debug/DevelopmentBuild.h"
#include "game/level/PrefabResources.h"
#include "game/popups/PopupSpecial.h"
#include "game/screens/GameUI.h"
#include "game/screens/GameWonUI.h"
#include "game/screens/HomeUI.h"
#include "game/screens/UIController.h"
#include "game/shop/ShopToolPopup.h"
#include "game/workshop/WorkshopController.h"
#include "workpiece/GamePrefs.h"
#include "workpiece/ToolResources.h"
#include "workpiece/WoodResources.h"
#include "workpiece/products/ProductResources.h"

namespace {

// 1 / n of the way to the next milestone, in single precision as stored. A
// tuning of 0 or less would divide by zero; it counts as every level.
float ProgressStep(int levels) { return levels > 0 ? 1.0f / static_cast<float>(levels) : 1.0f; }

bool WorkshopCanAutoUpgrade() {
  const WorkshopController* workshop = WorkshopController::Current();
  return workshop && workshop->CanAutoUpgradeNow();
}

// A missing popup controller or container counts as no popup open, so a wait on this ends rather
// than hanging.
bool AnyPopupOpen() {
  Vantle::PopupController* popups = Vantle::PopupController::Instance();
  Vantle::PopupContainer* container = popups ? popups->Container() : nullptr;
  return container && container->Current();
}

template <class T>
void ShowPopup() {
  if (Vantle::PopupController* popups = Vantle::PopupController::Instance())
    popups->Show<T>(true, std::any{}, false, true);
  else
    engine::Debug::LogError("GameController: no popup controller to open a popup with");
}

UIController* Screens() {
  UIController* ui = UIController::Current();
  if (!ui) engine::Debug::LogError("GameController: no UIController; the screens stay as they are");
  return ui;
}

}  // namespace

void GameController::Start() {
  engine::Application::SetTargetFrameRate(60);
  TarsinExtra::DebugUtils::ToggleDebugUI(TarsinExtra::kDevelopmentBuild && !engine::Application::isEditor());
  PlayNext(true);
}

// ---- Choosing the level --------------------------------------------------------

int GameController::GetCurrentPlayIndex(bool special) {
  const ProductResources* products = ProductResources::Instance();
  if (!products) return 0;
  int index = 0;
  // Counters of 2, 1 and 1 give index 4; with three products Play_Auto wraps that to 1, the second
  // product.
  for (const ProductScriptable& product : products->GetProducts(special)) index += product.CompletedTimes();
  return index;
}

bool GameController::GetCanPlaySpecial() const {
  const ProductResources* products = ProductResources::Instance();
  // No special products: no special level, however far the progress went.
  if (!products || products->specialProducts.empty()) return false;
  // While the workshop can upgrade, the special level is held back but not lost: the progress
  // stays at 1 or more and the next call tests it again.
  return GamePrefs::SpecialLevelProgress() >= 1.0f && !WorkshopCanAutoUpgrade();
}

bool GameController::Play_Auto(bool isSpecial) {
  ProductResources* products = ProductResources::Instance();
  if (!products) return false;
  std::vector<ProductScriptable>& list = products->GetProducts(isSpecial);
  if (list.empty()) {
    engine::Debug::LogError(
        isSpecial ? "GameController: no special products to play" : "GameController: no products to play", this);
    return false;
  }
  int index = GetCurrentPlayIndex(isSpecial);
  // A skipped special level raises no completion counter, so without this the same product would
  // be offered again.
  if (isSpecial) index += GamePrefs::SpecialLevelSkipped();
  const int count = static_cast<int>(list.size());
  Play(&list[static_cast<std::size_t>(TarsinExtra::MathUtils::Repeat(index, count))], isSpecial);
  return true;
}

void GameController::PlayNext(bool fromStartGame) {
  const bool special = GetCanPlaySpecial();
  // Uses the same kind as the level about to be played. Past the special branch it is therefore
  // the number of normal completions, and index + 1 is the level's number counted from 1.
  const int index = GetCurrentPlayIndex(special);
  if (!Play_Auto(special)) return;

  if (special) {
    // The special level is already built and on the home screen behind the popup. Accepting starts
    // it, skipping replaces it through PlayNext.
    ShowPopup<PopupSpecial>();
    return;
  }
  if (fromStartGame) return;

  if (GlobalConfig* global = GlobalConfig::TryInstance()) global->CheckShowRate(index + 1);

  // The shop waits for at least one completed normal level, gives way to a workshop upgrade and
  // opens by itself once.
  if (index < 1 || WorkshopCanAutoUpgrade() || GamePrefs::ToolShopAutoShown()) return;
  if (CanAutoShowToolShop()) ShowToolShopWhenNoPopup();
}

bool GameController::CanAutoShowToolShop() const {
  ToolResources* tools = ToolResources::TryInstance();
  if (!tools) return false;
  bool anyLocked = false;
  // With no tools at all nothing is locked, and the shop does not open.
  for (const ScriptTool* tool : tools->AllTools()) anyLocked = anyLocked || !tool->IsUnlocked();
  return anyLocked && Vantle::Settings::Gold() >= SecuredDouble(Config().shopUnlockCost);
}

void GameController::ShowToolShopWhenNoPopup() {
  // The flag is stored when the wait ends, not when it begins, so a run that ends behind an open
  // popup still has the shop due next time.
  TarsinExtra::ObjectExtensions::BRIXWait(this, engine::WaitInstruction::Until([] { return !AnyPopupOpen(); }), [] {
    GamePrefs::SetToolShopAutoShown(true);
    ShowPopup<ShopToolPopup>();
  });
}

// ---- Making the level -----------------------------------------------------------

void GameController::Play(ProductScriptable* product, bool isSpecial) {
  if (!product) {
    engine::Debug::LogError("GameController: Play without a product", this);
    return;
  }
  const PrefabResources* prefabs = PrefabResources::TryInstance();
  WoodResources* woods = WoodResources::Instance();
  if (!prefabs || !prefabs->levelRootPrefab || !woods) {
    engine::Debug::LogError("GameController: no level-root template or wood shapes; no level", this);
    return;
  }
  // Read before the old root is destroyed. The first level puts the camera home without a move;
  // later ones animate it.
  const bool animated = static_cast<bool>(activeRoot);
  product->SetHasStarted(true);
  // The old level goes at once, before its successor is built. The product must not belong to it:
  // Replay passes the pointer the old root held, and Setup uses it below.
  if (activeRoot) engine::DestroyImmediate(activeRoot->gameObject());

  LevelRoot* root = prefabs->levelRootPrefab(nullptr);
  if (!root) {
    engine::Debug::LogError("GameController: the level-root template built nothing", this);
    return;
  }
  activeRoot = root;
  root->Setup(isSpecial, woods->GetWoodShape(isSpecial), product);
  // The play pose is set first so that an animated move home starts from there.
  root->MoveCamToPlay(false);
  root->MoveCamToHome(animated);

  if (UIController* ui = Screens()) {
    ui->BeforeGameStart();
    ui->ShowOnly<HomeUI>();
  }
  TarsinExtra::SuperLog::Log("Play " + product->guid, this, LogPrefix, engine::Color::blue);
}

void GameController::Replay() {
  // Product and kind are passed by value, so they stay usable after Play destroys this root. A
  // replay keeps the kind, special or normal.
  if (LevelRoot* root = activeRoot.get()) {
    Play(root->product(), root->isSpecial);
    return;
  }
  Play_Auto(false);
}

void GameController::StartPlaying() {
  LevelRoot* root = activeRoot.get();
  if (!root || root->playing() || root->completed()) return;
  if (HomeUI* home = HomeUI::Current()) home->Hide();
  // Play may replace the level while the camera moves. The callback holds a Ref and tests it, so
  // it does nothing for a level that is gone.
  engine::Ref<LevelRoot> level(root);
  // A second call before the move ends kills the first move with its callback,
  // so play starts once.
  root->MoveCamToPlay(true, [level] {
    if (!level || level->playing() || level->completed()) return;
    if (UIController* ui = Screens()) ui->ShowOnly<GameUI>();
    level->StartPlaying();
  });
}

// ---- A finished level ---------------------------------------------------------------

void GameController::CompleteGame(LevelRoot* root) {
  if (!root || !root->product()) return;
  ProductScriptable* product = root->product();
  // This moves the index to the next product, so it must run once per finished level; a second
  // call would pass over a product.
  product->SetCompletedTimes(product->CompletedTimes() + 1);

  if (!root->isSpecial) {
    bool specialEverCompleted = false;
    if (const ProductResources* products = ProductResources::Instance())
      for (const ProductScriptable& special : products->specialProducts)
        specialEverCompleted = specialEverCompleted || special.HasEverCompleted();
    // Normal levels alone fill this progress. The start value applies until any special product
    // has been completed, the interval after that. With n = 4 each level adds 0.25 and the fourth
    // reaches 1.
    const int n = specialEverCompleted ? Config().specialInterval : Config().specialStart;
    GamePrefs::SetSpecialLevelProgress(GamePrefs::SpecialLevelProgress() + ProgressStep(n));
  }
  // Special levels count here as well. Workshop level 0 uses the start value, higher levels the
  // interval.
  const int m = WorkshopController::Level() <= 0 ? Config().workshopUpgradeStart : Config().workshopUpgradeInterval;
  GamePrefs::SetWorkshopUpgradeProgress(GamePrefs::WorkshopUpgradeProgress() + ProgressStep(m));

  if (UIController* ui = Screens()) {
    ui->AfterGameEnd();
    ui->ShowOnly<GameWonUI>();
  }
}

void GameController::OnOfferAccepted(const CustomerOffer& offer) { Vantle::Settings::AddGold(offer.price); }

// Adds just the part beyond one price: a price of 100 with mult 3 adds 200, and mult 1 adds
// nothing.
void GameController::OnOfferMultiplyAccepted(const CustomerOffer& offer, float mult) {
  Vantle::Settings::AddGold(offer.price * SecuredDouble(static_cast<double>(mult) - 1.0));
}

void GameController::OnSpecialLevelAccepted() {
  // The progress is spent on acceptance, not on completion, so leaving the level unfinished does
  // not bring the offer back.
  GamePrefs::SetSpecialLevelProgress(0);
  StartPlaying();
}

void GameController::OnSpecialLevelSkipped() {
  // Must come before PlayNext: with the progress still at 1, GetCanPlaySpecial would choose
  // another special level at once.
  GamePrefs::SetSpecialLevelProgress(0);
  GamePrefs::SetSpecialLevelSkipped(GamePrefs::SpecialLevelSkipped() + 1);
  PlayNext(false);
}

void GameController::CloseGame() {
  if (activeRoot) engine::Destroy(activeRoot->gameObject());
}

// ---- Debug ---------------------------------------------------------------------------------

void GameController::DebugPlay(int level) {
  ProductResources* products = ProductResources::Instance();
  if (!products || products->products.empty()) return;
  const int count = static_cast<int>(products->products.size());
  // The index counts from 0 and wraps: with 10 products, 12 plays index 2.
  DebugPlay(&products->products[static_cast<std::size_t>(TarsinExtra::MathUtils::Repeat(level, count))]);
}

void GameController::DebugPlay(ProductScriptable* product) {
  const bool control =
      engine::Keyboard::GetKey(engine::KeyCode::LeftControl) || engine::Keyboard::GetKey(engine::KeyCode::RightControl);
  // Holding either Control key plays the normal product as a special level, with a special wood
  // shape and special bookkeeping.
  Play(product, control);
}

void GameController::DebugNext() {
  if (activeRoot) activeRoot->DebugNext();
}

void GameController::DebugNextShape() {
  if (activeRoot) activeRoot->DebugNextWoodShape();
}

void GameController::DebugWin() {
  if (activeRoot) activeRoot->DebugComplete();
}
