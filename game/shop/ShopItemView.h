#pragma once
// ShopItemView: one row of the colour shop: the set's name, its swatches,
// its price ("$" and the cost) and a buy button, or a check mark once the
// set is owned (bought, or the default set, which is never for sale).
//
// The buy button shows its "on" face and takes taps only while the gold
// covers the price. A purchase pays once: the set is marked bought, the
// price spent, the set's row added to the game screen's colour selector,
// the purchase reported and the data file saved at once. A tap on an owned
// set (a second tap in the same frame included) does nothing.
//
// Switched on, the row follows the displayed cash (once) and updates at
// once; switched off, it stops.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "framework/uikit/ToggleSprite.h"
#include "game/colors/ColorSet.h"
#include "game/colors/ColorSetView.h"
#include "game/flow/GlobalController.h"

class ShopItemView : public engine::Behaviour {
 public:
  engine::Text* nameView = nullptr;
  ColorSetView* setView = nullptr;
  engine::GameObject* buyButton = nullptr;
  engine::GameObject* boughtCheck = nullptr;
  engine::Text* costView = nullptr;
  // The buy button's faces; its image is the button's hit area.
  TarsinExtra::ToggleSprite* buyButtonSwitcher = nullptr;
  bool hasSetup = false;
  // The set shown, in the catalogue (which outlives the row); null until Setup.
  ColorSet* colorSet = nullptr;

  void Setup(ColorSet& set);
  void UpdateView();
  // Bound to the buy button.
  void OnBuyClicked();

  // Bought, or the default set.
  bool Owned() const;
  // The price is within the gold.
  bool Affordable() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopListening();

  engine::Ref<GlobalController> listened_;
};
