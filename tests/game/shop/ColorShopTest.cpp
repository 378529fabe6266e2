// The colour shop in the built game: what a row offers at each gold, a
// purchase (paid once, shown at once, listed in the selector, reported,
// kept over a restart), the default set that is never for sale, and where
// each opening scrolls the list to.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "framework/settings/Settings.h"
#include "game/launch/LifecycleHelper.h"
#include "tests/game/shop/ShopFixture.h"

namespace shoptest {
namespace {

struct OfferCase {
  const char* name;
  double goldOverCost;
  bool affordable;
};

class OfferTest : public ColorShopTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, TheBuyButtonTakesTapsExactlyWhileThePriceIsWithinTheGold) {
  const OfferCase& c = GetParam();
  Prepare(4, Cost(2) + c.goldOverCost);
  OpenShop();
  ShopItemView* row = Row(2);
  ASSERT_TRUE(row->buyButton->activeInHierarchy());
  EXPECT_FALSE(row->boughtCheck->activeSelf());
  EXPECT_EQ(row->costView->text, "$200");
  ASSERT_NE(row->buyButtonSwitcher->image.get(), nullptr);
  EXPECT_EQ(row->buyButtonSwitcher->image->raycastTarget, c.affordable);
  EXPECT_EQ(row->buyButtonSwitcher->image->sprite.get(),
            (c.affordable ? row->buyButtonSwitcher->spriteOn : row->buyButtonSwitcher->spriteOff).get());

  row->OnBuyClicked();
  EXPECT_EQ(set(2).HadBought(), c.affordable);
  EXPECT_DOUBLE_EQ(Gold(), c.affordable ? c.goldOverCost : Cost(2) + c.goldOverCost);
  EXPECT_EQ(row->boughtCheck->activeSelf(), c.affordable);
}

INSTANTIATE_TEST_SUITE_P(Table, OfferTest,
                         ::testing::Values(OfferCase{"ExactlyTheGold", 0, true}, OfferCase{"MoreGold", 1, true},
                                           OfferCase{"OneShort", -1, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ColorShopTest, TheRowFollowsTheGoldWhileItIsOpen) {
  Prepare(3, Cost(2) - 1);
  OpenShop();
  engine::Image* face = Row(2)->buyButtonSwitcher->image.get();
  EXPECT_FALSE(face->raycastTarget);
  Vantle::Settings::AddGold(1);
  EXPECT_TRUE(face->raycastTarget);
  Vantle::Settings::SpendGold(1);
  EXPECT_FALSE(face->raycastTarget);
}

TEST_F(ColorShopTest, APurchaseShowsTheCheckPaysOnceAndAddsOneSelectorRow) {
  // Gold for two: only ownership stops the second tap.
  Prepare(4, 2 * Cost(3) + 50);
  OpenShop();
  ShopItemView* row = Row(3);
  // Two taps in one frame: the second finds the set owned.
  row->OnBuyClicked();
  row->OnBuyClicked();
  EXPECT_TRUE(row->boughtCheck->activeSelf());
  EXPECT_FALSE(row->buyButton->activeSelf());
  EXPECT_DOUBLE_EQ(Gold(), Cost(3) + 50);
  EXPECT_EQ(SelectorRows(), (std::vector<std::string>{"s0", "s3"}));
  EXPECT_EQ(Selector()->separators().size(), 1u);
  EXPECT_EQ(analytics->ValuesOf("color_shop_buy", "packed_name"), std::vector<std::string>{"Set s3"});

  // A later tap on the owned set changes nothing either.
  row->OnBuyClicked();
  Run(5);
  EXPECT_DOUBLE_EQ(Gold(), Cost(3) + 50);
  EXPECT_EQ(SelectorRows().size(), 2u);
}

TEST_F(ColorShopTest, ATapOnTheButtonBuysTheSet) {
  Prepare(3, Cost(1));
  OpenShop();
  Tap(Row(1)->buyButton);
  EXPECT_TRUE(set(1).HadBought());
  EXPECT_DOUBLE_EQ(Gold(), 0);
  EXPECT_TRUE(Row(1)->boughtCheck->activeSelf());
}

TEST_F(ColorShopTest, APurchaseIsInTheDataFileAtOnce) {
  Prepare(3, Cost(2) + 7);
  LifecycleHelper::SaveAllData();  // the gold before the purchase is on disk
  OpenShop();
  Row(2)->OnBuyClicked();
  // What a restart would read: the store forgets its memory and loads the file.
  Vantle::Settings::ResetForTests();
  EXPECT_DOUBLE_EQ(Gold(), 7);
  EXPECT_TRUE(set(2).HadBought());
  EXPECT_FALSE(set(1).HadBought());
}

TEST_F(ColorShopTest, TheDefaultSetIsNeverForSaleEvenWithoutItsEntry) {
  Prepare(3, 1000);
  set(0).SetHadBought(false);
  OpenShop();
  ShopItemView* row = Row(0);
  EXPECT_FALSE(row->buyButton->activeSelf());
  EXPECT_TRUE(row->boughtCheck->activeSelf());
  row->OnBuyClicked();
  EXPECT_DOUBLE_EQ(Gold(), 1000);
  EXPECT_TRUE(analytics->ValuesOf("color_shop_buy", "packed_name").empty());
}

TEST_F(ColorShopTest, TheSelectorsShopButtonOpensTheShopOnce) {
  Prepare(3, 0);
  ColorSelectorView* selector = Selector();
  ASSERT_NE(selector, nullptr);
  selector->OpenColorShop();
  selector->OpenColorShop();  // a shop on top already: nothing more
  Run(30);
  EXPECT_NE(dynamic_cast<ShopPopup*>(Top()), nullptr);
  EXPECT_EQ(parts.popups->Container()->PopupCount(), 1);
}

// AutoScroll: the row `desireIndex` (2) below the first set not owned, the
// last at most, ends at the viewport's bottom edge, or the list stays at
// its top when that row is in view there.
struct ScrollCase {
  const char* name;
  int sets;
  std::vector<int> bought;  // besides the default set
  int row;
};

class AutoScrollTest : public ColorShopTest, public ::testing::WithParamInterface<ScrollCase> {
 protected:
  static std::array<engine::Vector3, 4> Corners(engine::Component* c) {
    return static_cast<engine::RectTransform*>(c->transform())->GetWorldCorners();
  }
};

TEST_P(AutoScrollTest, TheRowBelowTheFirstOneForSaleEndsTheView) {
  const ScrollCase& c = GetParam();
  Prepare(c.sets, 0);
  for (int i : c.bought) set(static_cast<std::size_t>(i)).SetHadBought(true);
  OpenShop();
  EXPECT_EQ(popup->ScrollTargetIndex(), c.row);
  const auto view = Corners(popup->viewport);
  const auto row = Corners(Row(static_cast<std::size_t>(c.row)));
  const float y = popup->content->anchoredPosition().y;
  // Corners: 0 bottom left, 2 top right. The row is wholly in view...
  EXPECT_LE(row[2].y, view[2].y + 0.5f);
  EXPECT_GE(row[0].y, view[0].y - 0.5f);
  // ...at the bottom edge when the list had to move for it.
  EXPECT_GE(y, 0);
  if (y > 0.5f) {
    EXPECT_NEAR(row[0].y, view[0].y, 0.5f);
  }
  // A later opening scrolls anew, from wherever the list was left.
  popup->content->SetAnchoredPosition({0, 0});
  popup->OnCloseButtonClicked();
  Run(30);
  OpenShop();
  EXPECT_NEAR(popup->content->anchoredPosition().y, y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AutoScrollTest,
    ::testing::Values(ScrollCase{"NothingBought", 10, {}, 3}, ScrollCase{"SomeBought", 10, {1, 2, 3, 4}, 7},
                      ScrollCase{"BoughtUpToTheLastButOne", 10, {1, 2, 3, 4, 5, 6, 7, 8}, 9},
                      ScrollCase{"AllBought", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 2},
                      ScrollCase{"AllBoughtOfTwo", 2, {1}, 1}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace shoptest
