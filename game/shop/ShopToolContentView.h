#pragma once
// The tool shop's content views, one per tab: the item views of the tools
// of one kind, the tab's buy button and the close button, and the random
// unlock the buy button pays for.
//
// The random unlock is a short roulette: the locked items light up in turn
// (grown to 1.2) with pauses that lengthen, and the last one lit is
// unlocked and selected. With one locked tool it is unlocked at once. The
// view is "unlocking" from the moment an unlock is asked for (so a second
// tap on the buy button finds it busy and cannot pay twice) until the
// unlock is done. Unlocks asked for while one runs wait their turn.
//
// The winner is drawn (uniformly among the locked tools) and its unlock
// flag written when the unlock is asked for; the roulette only shows it,
// its last step landing on the winner. So a crash during the roulette
// keeps the tool that was paid for. The roulette waits in unscaled time,
// like the popup.
//
// Switched off during a roulette (the popup closed, another tab chosen) the
// view stops it, puts every item back at scale 1 and selects each winner
// not yet shown, so spent gold always buys its tool.

#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "foundation/utils/ObjectUtils.h"
#include "game/shop/ShopToolItemView.h"
#include "workpiece/tools/ScriptTool.h"
#include "workpiece/tools/ToolKind.h"

class ButtonUnlockRandom;
class ButtonCloseShopToolPopup;

class BaseAbstractContentView : public engine::Behaviour {
 public:
  // Raised whenever Unlocking changes.
  engine::Event<> ButtonUnlockStatusChanged;

  virtual void Setup() = 0;
  // Spends nothing: the buy button pays, then asks for the unlock.
  virtual void UnlockRandom() = 0;
  virtual bool HaveItemLocked() const = 0;
  virtual bool Unlocking() const = 0;
  // The analytics name of the tab's kind.
  virtual ToolKind Kind() const = 0;
  void SetActive(bool value) { gameObject()->SetActive(value); }
};

class AbstractContentView : public BaseAbstractContentView {
 public:
  static constexpr float kLitScale = 1.2f;
  static constexpr float kHold = 0.1f;
  static constexpr float kLastHold = 0.5f;
  static constexpr float kShortestPause = 0.05f;
  static constexpr float kLongestPause = 0.5f;
  static constexpr std::size_t kMaxSteps = 10;

  // The first item view; the others are made by makeItemView under its parent.
  CommonItemView* templateItemView = nullptr;
  TarsinExtra::ObjectTemplate<CommonItemView> makeItemView;
  ButtonUnlockRandom* buttonUnlockRandom = nullptr;
  ButtonCloseShopToolPopup* buttonCloseShopToolPopup = nullptr;

  ScriptToolSelection* CurrentValue() const { return currentValue_; }
  std::vector<ScriptTool>* CurrentList() const { return currentList_; }
  const std::vector<CommonItemView*>& listItemView() const { return items_; }

  using BaseAbstractContentView::Setup;
  void Setup(ScriptToolSelection* currentValue, std::vector<ScriptTool>* list);
  void UnlockRandom() override;
  bool HaveItemLocked() const override;
  bool Unlocking() const override { return unlocking_; }
  void Refresh();

  // The number of steps of a roulette over that many locked tools (none
  // for one or none: those unlock at once).
  static std::size_t RouletteSteps(std::size_t locked);
  // The pause after step i of n.
  static float PauseAfter(std::size_t i, std::size_t n);

  void OnDisable() override;

 private:
  // An unlock asked for and not yet shown: the winner (already unlocked)
  // and the items that were locked when it was drawn, the winner included.
  struct Pending {
    CommonItemView* winner = nullptr;
    std::vector<CommonItemView*> candidates;
  };

  void SetUnlocking(bool value);
  std::vector<CommonItemView*> LockedViews() const;
  // Shows the pending unlocks in turn: at once, or as a roulette.
  void ShowPending();
  engine::WaitInstruction StepRoulette();
  // The front pending unlock is shown: the winner is selected.
  void FinishFront();

  ScriptToolSelection* currentValue_ = nullptr;
  std::vector<ScriptTool>* currentList_ = nullptr;
  std::vector<CommonItemView*> items_;
  bool unlocking_ = false;
  std::vector<Pending> pending_;

  // The running roulette, over pending_.front().
  engine::RoutineHandle roulette_;
  std::size_t steps_ = 0;
  std::size_t step_ = 0;
  CommonItemView* lit_ = nullptr;
};

class ContentCarveView : public AbstractContentView {
 public:
  void Setup() override;
  ToolKind Kind() const override { return ToolKind::Carve; }
};

class ContentCutView : public AbstractContentView {
 public:
  void Setup() override;
  ToolKind Kind() const override { return ToolKind::Cut; }
};

class ContentPaintView : public AbstractContentView {
 public:
  void Setup() override;
  ToolKind Kind() const override { return ToolKind::Paint; }
};
