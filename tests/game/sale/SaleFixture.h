#pragma once
// The sale on the screens' fixture: the common overlay (for the coins), the
// won screen shown with its customer and sale views as their templates
// build them, and a finished level in play. Gold starts at 100.

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "game/sale/ClientView.h"
#include "game/sale/SoldView.h"
#include "game/scenes/screens/CommonUITemplate.h"
#include "game/scenes/screens/GameWonUITemplate.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/game/support/Gold.h"

namespace gametest {

class SaleTest : public ScreensTest {
 protected:
  static constexpr double kStartGold = 100;

  SaleTest() {
    common = CommonUITemplate::Build(screens);
    won = GameWonUITemplate::Build(screens);
    view = dynamic_cast<ClientView*>(won->clientView.get());
    sold = dynamic_cast<SoldView*>(won->soldView.get());
    root = FinishedLevel();
    SetGoldTo(kStartGold);
    won->Show();
    Step();
  }

  // The customer view opened at customer index + 1.
  void OpenAt(int index) {
    view->Open();
    for (int i = 0; i < index; ++i) view->NextOfferClicked();
  }

  // Customer index + 1 accepted and the sale view opened with that sale,
  // as the won screen opens it.
  void SellTo(int index) {
    OpenAt(index);
    // The won screen opens the sale view with the accepted offer.
    view->Accept();
  }

  // The finished level's offers; the level goes when the sale view closes.
  double Price(int index) const { return root->finalOffers().at(static_cast<std::size_t>(index))->price.Value(); }
  // What the store adds for that price: a whole amount, halves to even.
  double Paid(int index) const { return std::nearbyint(Price(index)); }
  // A price as the cards show it; the shipped prices stay below a thousand,
  // where no unit suffix is written.
  static std::string PriceText(double price) {
    return std::string("$") + std::to_string(static_cast<long long>(std::nearbyint(price)));
  }
  double Flying() const { return global->flyingCashValue.value(); }
  bool RunUntilCoinsLanded() {
    return driver().RunUntil([&] { return Flying() == 0; }, 300);
  }

  CommonUI* common = nullptr;
  GameWonUI* won = nullptr;
  ClientView* view = nullptr;
  SoldView* sold = nullptr;
  engine::Ref<LevelRoot> root;
};

}  // namespace gametest
