#pragma once
// ButtonUnlockRandom: the buy button of a tool-shop tab. It shows its price
// ("$" and the cost) and is enabled while the gold covers the cost and the
// tab has a locked tool; it can be pressed while enabled and the tab runs
// no unlock. A press spends the cost, asks the tab for a random unlock and
// saves the data file, so a crash right after it keeps both the tool and
// the gold it cost.
//
// It follows the gold, every tool's unlock flag and its tab's unlock
// status, and stops listening when destroyed.

#include <any>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventType.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/uikit/RippleBase.h"

class BaseAbstractContentView;

class ButtonUnlockRandom : public RippleButton {
 public:
  engine::Text* costView = nullptr;
  // The face whose picture and tint show the state.
  engine::Image* image = nullptr;
  engine::Sprite* spriteEnable = nullptr;
  engine::Sprite* spriteDisable = nullptr;
  engine::Color colorEnable = engine::Color::white;
  engine::Color colorDisable = engine::Color::white;

  void Setup(BaseAbstractContentView* contentView, SecuredDouble cost);
  void UpdateUI();

  // Cost within the gold and a locked tool in the tab.
  bool VisuallyEnabled() const;
  // Enabled and the tab runs no unlock.
  bool Pressable() const;
  SecuredDouble cost() const { return cost_; }
  BaseAbstractContentView* contentView() const { return contentView_; }

  void OnClicked() override;
  void OnDestroy() override;
  void OnGoldChanged(Vantle::EventType type, std::any data);

 private:
  void StopListening();

  SecuredDouble cost_;
  BaseAbstractContentView* contentView_ = nullptr;
  bool listeningGold_ = false;
};
