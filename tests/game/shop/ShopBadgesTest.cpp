// The shop badges and the gold counter of the shops, in the built game:
// the colour badge wants a set strictly cheaper than the gold, the tool
// badge a locked tool and the gold of one unlock; both follow the gold as
// it changes. The counter shows the displayed cash.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilders.h"
#include "game/scenes/popups/ShopPopupTemplate.h"
#include "game/screens/HomeUI.h"
#include "game/shop/ColorShopNoti.h"
#include "game/shop/GoldView.h"
#include "game/shop/ShopToolPopup.h"
#include "game/shop/ToolShopNoti.h"
#include "tests/game/shop/ShopFixture.h"
#include "workpiece/GameConfig.h"
#include "workpiece/ToolResources.h"

namespace shoptest {
namespace {

class ShopBadgesTest : public ColorShopTest {
 protected:
  // A badge of kind T on a button of its own on the game's canvas.
  template <class T>
  T* MakeBadge() {
    engine::BuildScope scope;
    engine::RectTransform* button =
        engine::Centred("Badge Button", CommonUI::Current()->transform(), {0, 0}, {200, 200});
    return static_cast<T*>(AddShopNotiMarker(button, button->gameObject()->AddComponent<T>()));
  }
  static double UnlockCost() { return GameConfig::Instance().shopUnlockCost; }
};

struct ColorBadgeCase {
  const char* name;
  double goldOverCheapest;  // the cheapest set for sale costs 100
  bool shown;
};

class ColorBadgeTest : public ShopBadgesTest, public ::testing::WithParamInterface<ColorBadgeCase> {};

TEST_P(ColorBadgeTest, ItShowsWhileASetForSaleCostsStrictlyLessThanTheGold) {
  const ColorBadgeCase& c = GetParam();
  Prepare(3, 0);
  ColorShopNoti* badge = MakeBadge<ColorShopNoti>();
  Step();
  EXPECT_FALSE(badge->Showing());
  gametest::SetGoldTo(Cost(1) + c.goldOverCheapest);
  EXPECT_EQ(badge->Showing(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, ColorBadgeTest,
                         ::testing::Values(ColorBadgeCase{"OneShort", -1, false},
                                           ColorBadgeCase{"ExactlyTheCost", 0, false},
                                           ColorBadgeCase{"OneOver", 1, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShopBadgesTest, TheColourBadgeIgnoresOwnedSets) {
  Prepare(3, Cost(2));
  ColorShopNoti* badge = MakeBadge<ColorShopNoti>();
  Step();
  EXPECT_TRUE(badge->Showing());  // set 1 costs less than the gold
  set(1).SetHadBought(true);
  badge->UpdateNoti();
  EXPECT_FALSE(badge->Showing());  // set 2 costs the gold exactly
  // Without its entry the default set (free) is still not for sale.
  set(0).SetHadBought(false);
  badge->UpdateNoti();
  EXPECT_FALSE(badge->Showing());
}

TEST_F(ShopBadgesTest, TheSelectorCarriesTheColourBadge) {
  Prepare(3, 0);
  ASSERT_NE(Selector(), nullptr);
  ASSERT_TRUE(Selector()->shopNoti);
  EXPECT_NE(Selector()->shopNoti->contentRoot, nullptr);
}

struct ToolBadgeCase {
  const char* name;
  double goldOverCost;
  bool unlockAll;
  bool shown;
};

class ToolBadgeTest : public ShopBadgesTest, public ::testing::WithParamInterface<ToolBadgeCase> {};

TEST_P(ToolBadgeTest, ItShowsWhileAToolIsLockedAndTheGoldCoversAnUnlock) {
  const ToolBadgeCase& c = GetParam();
  Prepare(2, 0);
  ToolShopNoti* badge = MakeBadge<ToolShopNoti>();
  Step();
  EXPECT_FALSE(badge->Showing());
  gametest::SetGoldTo(UnlockCost() + c.goldOverCost);
  if (c.unlockAll)
    for (ScriptTool* tool : ToolResources::Instance().AllTools()) tool->SetIsUnlocked(true);
  EXPECT_EQ(badge->Showing(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, ToolBadgeTest,
                         ::testing::Values(ToolBadgeCase{"ExactlyTheCost", 0, false, true},
                                           ToolBadgeCase{"OneShort", -1, false, false},
                                           ToolBadgeCase{"EveryToolUnlocked", 0, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShopBadgesTest, TheHomeScreensToolButtonCarriesTheToolBadge) {
  Prepare(2, 0);
  HomeUI* home = HomeUI::Current();
  ASSERT_NE(home, nullptr);
  ASSERT_TRUE(home->toolShopNoti);
  ASSERT_TRUE(home->toolShopNoti->isActiveAndEnabled());
  EXPECT_FALSE(home->toolShopNoti->Showing());
  gametest::SetGoldTo(UnlockCost());
  EXPECT_TRUE(home->toolShopNoti->Showing());
}

TEST_F(ShopBadgesTest, BothShopsShowTheDisplayedGoldInTheirHeader) {
  Prepare(3, 1234);
  OpenShop();
  auto* colourGold = popup->GetComponentInChildren<GoldView>();
  ASSERT_NE(colourGold, nullptr);
  EXPECT_EQ(colourGold->textView->text, SecuredDouble(1234.0).ToString());
  Vantle::Settings::AddGold(66);
  EXPECT_EQ(colourGold->textView->text, SecuredDouble(1300.0).ToString());
  // Coins in flight hold the shown gold back until they land.
  CommonUI::Current()->SpawnFlyingCash(100, 3, engine::Vector3(0, 0, 0), false, true);
  Vantle::Settings::AddGold(100);
  EXPECT_EQ(colourGold->textView->text, SecuredDouble(1300.0).ToString());
  Run(120);
  EXPECT_EQ(colourGold->textView->text, SecuredDouble(1400.0).ToString());

  popup->OnCloseButtonClicked();
  Run(30);
  auto* tools = Open<ShopToolPopup>();
  ASSERT_NE(tools, nullptr);
  auto* toolGold = tools->GetComponentInChildren<GoldView>();
  ASSERT_NE(toolGold, nullptr);
  EXPECT_EQ(toolGold->textView->text, SecuredDouble(1400.0).ToString());
}

TEST_F(ShopBadgesTest, TheGoldPillsLayoutGroupIsBackOnAFrameAfterAnUpdate) {
  Prepare(2, 10);
  OpenShop();
  auto* gold = popup->GetComponentInChildren<GoldView>();
  auto* group = gold->GetComponent<engine::LayoutGroup>();
  ASSERT_NE(group, nullptr);
  Vantle::Settings::AddGold(99990);
  EXPECT_FALSE(group->enabled());
  Step();
  Step();
  EXPECT_TRUE(group->enabled());
  EXPECT_FALSE(gold->Refitting());
}

}  // namespace
}  // namespace shoptest
