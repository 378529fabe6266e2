#include "game/shop/ShopItemView.h"

#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/settings/Settings.h"
#include "game/launch/LifecycleHelper.h"
#include "game/screens/GameUI.h"
#include "services/analytics/Analytics.h"

namespace {

void LogNoSelector(const ColorSet& set, const engine::Object* context) {
  std::string message = "ShopItemView: no colour selector to add '";
  message += set.id;
  message += "' to";
  engine::Debug::LogWarning(message, context);
}

}  // namespace

void ShopItemView::Setup(ColorSet& set) {
  colorSet = &set;
  hasSetup = true;
  if (nameView) {
    // The English name until the table has the set's key.
    nameView->text = set.nameSet;
    LocalizeLabel(nameView, set.NameKey());
  }
  if (setView) setView->Setup(set);
  if (costView) {
    // Appended, not "$" + text: that form trips GCC 12's -Wrestrict at -O3.
    std::string text = "$";
    text += set.cost.ToString();
    costView->text = std::move(text);
  }
  UpdateView();
}

bool ShopItemView::Owned() const { return colorSet && (colorSet->HadBought() || colorSet->IsDefault()); }

bool ShopItemView::Affordable() const {
  return colorSet && colorSet->cost.Value() <= Vantle::Settings::Gold().Value();
}

void ShopItemView::UpdateView() {
  if (!hasSetup) return;
  const bool owned = Owned();
  if (buyButton) buyButton->SetActive(!owned);
  if (boughtCheck) boughtCheck->SetActive(owned);
  const bool affordable = Affordable();
  if (buyButtonSwitcher) {
    buyButtonSwitcher->UpdateSprite(affordable);
    if (engine::Image* image = buyButtonSwitcher->image.get()) image->raycastTarget = affordable;
  }
}

void ShopItemView::OnBuyClicked() {
  // Owned first: the second of two taps in one frame finds the set bought.
  if (!hasSetup || Owned() || !Affordable()) return;
  colorSet->SetHadBought(true);
  Vantle::Settings::SpendGold(colorSet->cost);
  UpdateView();
  GameUI* game = GameUI::Current();
  if (ColorSelectorView* selector = game ? game->ColorSelector() : nullptr)
    selector->AddSetView(*colorSet);
  else
    LogNoSelector(*colorSet, this);
  Analytics::OnColorShopBuy(colorSet->nameSet);
  // A purchase is a save point: the gold is in the data file, the set's
  // entry in the preferences, which are written through.
  LifecycleHelper::SaveAllData();
}

void ShopItemView::OnEnable() {
  StopListening();
  if (GlobalController* global = GlobalController::Current()) {
    global->onDisplayCashChanged.Add(this, &ShopItemView::UpdateView);
    listened_ = global;
  }
  UpdateView();
}

void ShopItemView::OnDisable() { StopListening(); }

void ShopItemView::StopListening() {
  if (GlobalController* global = listened_.get()) global->onDisplayCashChanged.Remove(this);
  listened_.Reset();
}
