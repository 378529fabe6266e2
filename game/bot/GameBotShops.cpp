// The bot's answers to the shops and the workshop: the tool shop, the
// colour shop and its badge in painting, the workshop's upgrade, and the
// colours of a bought pack.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/settings/Settings.h"
#include "game/bot/BotNames.h"
#include "game/bot/GameBot.h"
#include "game/colors/ColorSelectorView.h"
#include "game/level/LevelRoot.h"
#include "game/screens/GameUI.h"
#include "game/shop/ButtonUnlockRandom.h"
#include "game/shop/ButtonWatchAdsToGetGold.h"
#include "game/shop/ColorShopNoti.h"
#include "game/shop/ShopItemView.h"
#include "game/shop/ShopPopup.h"
#include "game/shop/ShopToolContentView.h"
#include "game/shop/ShopToolPopup.h"
#include "game/shop/ShopToolTabs.h"
#include "game/workshop/WorkshopUpgradePopup.h"
#include "workpiece/GameConfig.h"

using engine::GameObject;

namespace {

ButtonTabView* ShownTab(const ShopToolPopup& popup) {
  if (!popup.tabStoreView) return nullptr;
  for (ButtonTabView* tab : popup.tabStoreView->tabsView)
    if (tab && tab->IsActive()) return tab;
  return nullptr;
}

AbstractContentView* ContentOf(const ButtonTabView* tab) {
  return tab ? dynamic_cast<AbstractContentView*>(tab->targetContent) : nullptr;
}

// The tab's buy button as a player sees it: lit (gold covers it, a tool is
// locked) and free to press.
GameObject* BuyButton(const AbstractContentView* view) {
  ButtonUnlockRandom* buy = view ? view->buttonUnlockRandom : nullptr;
  return buy && buy->Pressable() ? buy->gameObject() : nullptr;
}

}  // namespace

void GameBot::ShopTools(ShopToolPopup& popup) {
  // A roulette runs under the blocker until it has shown its tool.
  for (BaseAbstractContentView* view : popup.views())
    if (view->Unlocking()) return;
  ShopPlan& plan = shopPlan_;
  if (plan.subject != popup.instanceId()) plan = ShopPlan{popup.instanceId()};
  if (!plan.made) {
    plan.made = true;
    plan.anotherTab = choices_->BuyOnAnotherTab();
    plan.select = choices_->SelectTool();
  }
  AbstractContentView* shown = ContentOf(ShownTab(popup));
  if (!shown) {
    PressNamed(popup.transform(), BotNames::PopupClose);
    return;
  }
  std::vector<std::int64_t>& seen = plan.seenTabs;
  if (std::find(seen.begin(), seen.end(), shown->instanceId()) == seen.end()) seen.push_back(shown->instanceId());
  // One unlock on the shown tab when gold allows, else the other tabs are
  // looked through for one; a second unlock on another tab only when the
  // plan says so.
  const bool wantsBuy = plan.buys == 0 || (plan.anotherTab && plan.buys == 1);
  if (wantsBuy && plan.boughtOn != shown->instanceId()) {
    if (GameObject* buy = BuyButton(shown)) {
      if (Press(buy)) {
        ++plan.buys;
        plan.boughtOn = shown->instanceId();
      }
      return;
    }
  }
  const ButtonUnlockRandom* price = shown->buttonUnlockRandom;
  const bool goldAllows = price && price->cost().Value() <= Vantle::Settings::Gold().Value();
  if (wantsBuy && goldAllows && ShowTabToBuy(popup)) return;
  if (plan.select && !plan.selected) {
    SelectTool(*shown);
    return;
  }
  PressNamed(popup.transform(), BotNames::PopupClose);
}

bool GameBot::ShowTabToBuy(ShopToolPopup& popup) {
  if (!popup.tabStoreView) return false;
  // As a player looks for something to buy: each tab not seen yet in this
  // opening, one after another in a drawn order.
  std::vector<ButtonTabView*> unseen;
  for (ButtonTabView* tab : popup.tabStoreView->tabsView) {
    const AbstractContentView* view = ContentOf(tab);
    if (!view) continue;
    const std::vector<std::int64_t>& seen = shopPlan_.seenTabs;
    if (std::find(seen.begin(), seen.end(), view->instanceId()) == seen.end()) unseen.push_back(tab);
  }
  if (unseen.empty()) return false;
  // Drawn once, so the tab stays the aim until it is tapped.
  const auto drawn = [this](const ButtonTabView* tab) { return tab->instanceId() == shopPlan_.tabChoice; };
  if (std::none_of(unseen.begin(), unseen.end(), drawn))
    shopPlan_.tabChoice =
        unseen[static_cast<std::size_t>(choices_->Below(static_cast<int>(unseen.size())))]->instanceId();
  for (ButtonTabView* tab : unseen)
    if (drawn(tab)) Press(tab->gameObject());
  return true;
}

void GameBot::SelectTool(AbstractContentView& view) {
  std::vector<CommonItemView*> others;
  for (CommonItemView* item : view.listItemView())
    if (item && item->gameObject()->activeInHierarchy() && !item->IsLocked() && !item->IsCurrent())
      others.push_back(item);
  if (shopPlan_.itemChoice < 0 && !others.empty())
    shopPlan_.itemChoice =
        others[static_cast<std::size_t>(choices_->Below(static_cast<int>(others.size())))]->instanceId();
  for (CommonItemView* item : others) {
    if (item->instanceId() != shopPlan_.itemChoice) continue;
    if (Press(item->gameObject())) shopPlan_.selected = true;
    return;
  }
  shopPlan_.selected = true;
}

void GameBot::ClaimUpgrade(WorkshopUpgradePopup& popup) {
  Plan& plan = PlanFor(popupPlan_, &popup);
  if (!plan.made) {
    plan.made = true;
    plan.yes = choices_->ClaimMoreByVideo();
  }
  if (popup.watchingAds) return;
  GameObject* more = popup.adsButtonGroup.get();
  if (plan.yes && !plan.tried && BotEyes::Pressable(more)) {
    if (Press(more)) plan.tried = true;
    return;
  }
  if (GameObject* both = popup.claim2Group.get(); BotEyes::Pressable(both)) {
    Press(both);
    return;
  }
  PressNamed(popup.transform(), BotNames::UpgradeClaim);
}

void GameBot::ShopColors(ShopPopup& popup) {
  Plan& plan = PlanFor(popupPlan_, &popup);
  if (!plan.made) {
    plan.made = true;
    plan.yes = choices_->WatchForGold();
  }
  // The video first, so its gold may buy a pack; once an opening.
  GameObject* video = popup.moreGold ? popup.moreGold->gameObject() : nullptr;
  if (plan.yes && !plan.tried && BotEyes::Pressable(video)) {
    if (Press(video)) plan.tried = true;
    return;
  }
  // One pack an opening: the first in the catalogue that gold allows.
  if (plan.target == 0) {
    for (ShopItemView* item : popup.items) {
      if (!item || !item->colorSet || item->Owned() || !item->Affordable()) continue;
      if (!BotEyes::Pressable(item->buyButton)) break;
      if (Press(item->buyButton)) {
        plan.target = 1;
        paintPack_ = item->colorSet->id;
      }
      return;
    }
  }
  PressNamed(popup.transform(), BotNames::PopupClose);
}

bool GameBot::VisitColorShop(GameUI& screen, const LevelRoot& root) {
  ColorSelectorView* selector = screen.ColorSelector();
  if (!selector || !selector->shopNoti || !selector->shopNoti->Showing()) return false;
  Plan& plan = PlanFor(colorShopPlan_, &root);
  if (plan.tried || !BotEyes::PressableNamed(selector->transform(), BotNames::ColorShop)) return false;
  if (PressNamed(selector->transform(), BotNames::ColorShop)) plan.tried = true;
  return true;
}

bool GameBot::PickPackColor(GameUI& screen, const LevelRoot& root) {
  if (paintPack_.empty()) return false;
  if (swatchRoot_ == root.instanceId() && swatchLayer_ == root.paintLayer()) return false;
  ColorSelectorView* selector = screen.ColorSelector();
  ColorSetView* row = nullptr;
  if (selector)
    for (const engine::Ref<ColorSetView>& view : selector->setViews())
      if (view && view->colorSet() && view->colorSet()->id == paintPack_) row = view.get();
  std::vector<GameObject*> swatches;
  if (row)
    for (const engine::Ref<ColorView>& swatch : row->colorViews())
      if (swatch && BotEyes::Pressable(swatch->gameObject())) swatches.push_back(swatch->gameObject());
  // A row out of the strip's view is left: the layer paints as it stands.
  if (swatches.empty()) {
    swatchRoot_ = root.instanceId();
    swatchLayer_ = root.paintLayer();
    return false;
  }
  Plan& plan = colorShopPlan_;
  // The swatch is drawn once a layer and aimed at until tapped.
  if (plan.target <= 0 || plan.target > static_cast<int>(swatches.size()))
    plan.target = 1 + choices_->Below(static_cast<int>(swatches.size()));
  if (Press(swatches[static_cast<std::size_t>(plan.target - 1)])) {
    swatchRoot_ = root.instanceId();
    swatchLayer_ = root.paintLayer();
    plan.target = 0;
  }
  return true;
}

bool GameBot::CanBuyTool() const {
  const GameConfig* config = GameConfig::TryInstance();
  if (!owned_ || !config || Vantle::Settings::Gold().Value() < config->shopUnlockCost) return false;
  for (const BotOwned::Item& tool : owned_->tools())
    if (!tool.owned) return true;
  return false;
}
