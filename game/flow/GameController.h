#pragma once
// GameController: the scene singleton that runs the endless sequence of
// levels: PlayNext (home screen) -> StartPlaying (game screen) ->
// CompleteGame (won screen) -> sale -> PlayNext(false).
//
// The level index of a kind is the sum of the completion counters of that
// kind's products; there is no stored level number. A special level is due
// when GamePrefs SpecialLevelProgress has reached 1 and the workshop cannot
// upgrade on its own right now; it plays the special product at the special
// index plus the skipped special levels, cycled. No special products means
// no special level.
//
// Progress values are single-precision floats, as stored: 1/n steps reach 1
// in n steps only for small n, and the >= 1 test relies on the same rounding.

#include "engine/core/Ref.h"
#include "foundation/scene/SingletonMono.h"
#include "game/level/LevelRoot.h"
#include "game/sale/CustomerOffer.h"
#include "workpiece/GameConfig.h"
#include "workpiece/products/ProductScriptable.h"

class GameController : public TarsinExtra::SingletonMono<GameController> {
 public:
  static constexpr const char* LogPrefix = "Game";

  // The level in play or on the home screen; replaced by Play.
  engine::Ref<LevelRoot> activeRoot;

  // Null: the shipped tuning asset. Tests may point it at their own.
  const GameConfig* config = nullptr;
  const GameConfig& Config() const { return config ? *config : GameConfig::Instance(); }

  void Start() override;

  // The next level on the home screen, with the special-level popup, the
  // rate prompt and the once-only tool shop as due (fromStartGame: the
  // first level of the run, which offers neither prompt nor shop).
  void PlayNext(bool fromStartGame);
  // The index of the next level of that kind (sum of completion counters).
  static int GetCurrentPlayIndex(bool special);
  bool GetCanPlaySpecial() const;
  // The product of that kind at its index, cycled; false (and nothing
  // played) when the kind has no products.
  bool Play_Auto(bool isSpecial);
  // Destroys the running level, copies the level-root template and sets it
  // up with a wood shape of the kind and this product; home screen.
  void Play(ProductScriptable* product, bool isSpecial);
  // The active root's product again; the next normal level without one.
  void Replay();
  // Home screen off, camera to the play pose, then game screen and play.
  void StartPlaying();
  // Completion bookkeeping and the won screen (called by LevelRoot::Complete).
  void CompleteGame(LevelRoot* root);
  void OnOfferAccepted(const CustomerOffer& offer);
  void OnOfferMultiplyAccepted(const CustomerOffer& offer, float mult);
  void OnSpecialLevelAccepted();
  void OnSpecialLevelSkipped();
  void CloseGame();

  // The debug overlay's operations.
  void DebugPlay(int level);
  void DebugPlay(ProductScriptable* product);
  void DebugNext();
  void DebugNextShape();
  void DebugWin();
  void DebugPlayBonus() {}
  void DebugReplay() {}

  // Whether the tool shop would open by itself now (PlayNext step 7 aside
  // from the popups): a locked tool and gold for one unlock.
  bool CanAutoShowToolShop() const;

 private:
  void ShowToolShopWhenNoPopup();
};
