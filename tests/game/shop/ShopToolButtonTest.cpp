// The buy button of a tool-shop tab: its state for each case of gold,
// locked tools and a running unlock, a press that is not allowed paying
// nothing, the state following the gold, and the gold listener gone with
// the button.

#include <gtest/gtest.h>

#include <string>

#include "foundation/events/EventDispatcher.h"
#include "tests/game/shop/ShopToolFixture.h"

namespace shoptest {
namespace {

struct StateCase {
  const char* name;
  int locked;
  double goldOverCost;  // gold minus cost
  bool running;         // an unlock runs in the tab
  bool enabled;
  bool pressable;
};

class BuyStateTest : public ShopToolTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(BuyStateTest, StateTable) {
  const StateCase& c = GetParam();
  Prepare(c.locked, 0);
  if (c.locked == 0) {
    for (ScriptTool& tool : catalogue.carveTools) tool.SetIsUnlocked(true);
  }
  gametest::SetGoldTo(Cost() + c.goldOverCost + (c.running ? Cost() : 0));
  OpenShop();
  if (c.running) Buy()->OnClicked();
  ButtonUnlockRandom* buy = Buy();
  EXPECT_EQ(buy->VisuallyEnabled(), c.enabled);
  EXPECT_EQ(buy->Pressable(), c.pressable);
  EXPECT_EQ(buy->interactable, c.pressable);
  EXPECT_EQ(buy->image->color, c.enabled ? buy->colorEnable : buy->colorDisable);
  EXPECT_EQ(buy->image->sprite.get(), c.enabled ? buy->spriteEnable : buy->spriteDisable);
  std::string cost = "$";
  cost += SecuredDouble(Cost()).ToString();
  EXPECT_EQ(buy->costView->text, cost);

  // A press that is not allowed spends nothing and unlocks nothing.
  const double gold = Gold();
  const std::size_t unlocked = UnlockedCarve().size();
  buy->OnClicked();
  if (!c.pressable) {
    EXPECT_DOUBLE_EQ(Gold(), gold);
    EXPECT_EQ(UnlockedCarve().size(), unlocked);
  } else {
    EXPECT_DOUBLE_EQ(Gold(), gold - Cost());
    EXPECT_EQ(UnlockedCarve().size(), unlocked + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BuyStateTest,
    ::testing::Values(StateCase{"GoldEqualToCost", 2, 0, false, true, true},
                      StateCase{"GoldOneLess", 2, -1, false, false, false},
                      StateCase{"GoldPlenty", 2, 1000, false, true, true},
                      StateCase{"AllUnlockedGoldPlenty", 0, 1000, false, false, false},
                      StateCase{"AllUnlockedGoldEqual", 0, 0, false, false, false},
                      StateCase{"RouletteRunning", 3, 1000, true, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShopToolTest, TheButtonFollowsTheGoldWhileOpen) {
  Prepare(2, 0);
  gametest::SetGoldTo(Cost() - 1);
  OpenShop();
  EXPECT_FALSE(Buy()->Pressable());
  Vantle::Settings::AddGold(1);
  EXPECT_TRUE(Buy()->Pressable());
  EXPECT_EQ(Buy()->image->color, Buy()->colorEnable);
  Vantle::Settings::SpendGold(1);
  EXPECT_FALSE(Buy()->Pressable());
  EXPECT_EQ(Buy()->image->color, Buy()->colorDisable);
}

TEST_F(ShopToolTest, TheButtonDisablesWhenTheLastLockedToolIsUnlockedElsewhere) {
  Prepare(1, Cost() * 10);
  OpenShop();
  ASSERT_TRUE(Buy()->Pressable());
  catalogue.carveTools[1].SetIsUnlocked(true);
  EXPECT_FALSE(Buy()->VisuallyEnabled());
  EXPECT_FALSE(Buy()->interactable);
}

int GoldListeners() { return EventDispatcher::Instance().ListenersOf(Vantle::EventType::GoldChanged).Count(); }

TEST_F(ShopToolTest, ADestroyedShopLeavesNoGoldListenerBehind) {
  Prepare(2, Cost());
  const int before = GoldListeners();
  OpenShop();
  // Every tab once, then the carving tab again: one listener per button, once.
  for (ButtonTabView* tab : popup->tabStoreView->tabsView) popup->tabStoreView->SetActiveTab(tab);
  popup->tabStoreView->SetActiveTab(popup->tabStoreView->tabsView[0]);
  EXPECT_EQ(GoldListeners(), before + 3);
  engine::DestroyImmediate(popup->gameObject());
  EXPECT_EQ(GoldListeners(), before);
  Vantle::Settings::AddGold(5);  // reaches no destroyed button
  EXPECT_DOUBLE_EQ(Gold(), Cost() + 5);
}

}  // namespace
}  // namespace shoptest
