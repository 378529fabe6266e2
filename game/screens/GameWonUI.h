#pragma once
// GameWonUI: the won screen after a level. Shown, it resets its views and
// shows "tap to sell", which answers only after waitTime seconds (scaled
// time), so the tap that finished the level does not sell at once.
//
// It holds its customer view (ClientView) and sale view (SoldView) by their
// behaviours and switches their objects; TapToSell and ShowSoldView do not
// open them yet.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/sale/ClientView.h"
#include "game/sale/ProductData.h"
#include "game/sale/SoldView.h"
#include "game/screens/UIBase.h"

class GameWonUI : public UIBase<GameWonUI> {
 public:
  engine::Ref<ClientView> clientView;
  engine::Ref<SoldView> soldView;
  engine::Ref<engine::GameObject> tapToSell;
  float waitTime = 1;  // seconds, scaled

  bool canTap() const { return canTap_; }

  // New portrait order, both views off, tapToSell off.
  void ResetView();
  // Only once canTap: ResetView (the customer view is to open after it).
  void TapToSell();
  // ResetView (the sale view is to open after it with the data).
  void ShowSoldView(const ProductData& data);

 protected:
  void OnShown() override;

 private:
  static void SetActive(engine::Behaviour* view, bool on);
  bool canTap_ = false;
};
