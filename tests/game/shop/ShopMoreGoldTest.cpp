// The colour shop's video button: its label, the press interval that makes
// a double tap one request, and the reward of a watched video (paid once,
// saved at once, its coins flying over the popups).

#include <gtest/gtest.h>

#include <string>

#include "framework/settings/Settings.h"
#include "game/launch/LifecycleHelper.h"
#include "tests/game/shop/ShopFixture.h"
#include "workpiece/GameConfig.h"

namespace shoptest {
namespace {

class MoreGoldTest : public ColorShopTest {
 protected:
  void SetUp() override {
    Prepare(3, 40);
    backend->rewardedReady = true;
    OpenShop();
    button = popup->moreGold;
    ASSERT_NE(button, nullptr);
  }
  static double AdsCash() { return GameConfig::Instance().shopAdsCash; }
  int Requests() const { return backend->CountOf("ShowRewarded"); }
  // A whole rewarded video: shown, rewarded, closed.
  void WatchVideo() {
    backend->FireRewardedDisplayed();
    backend->FireReward();
    backend->FireRewardedDismissed();
    Step();
  }

  ButtonWatchAdsToGetGold* button = nullptr;
};

TEST_F(MoreGoldTest, ItShowsTheRewardWithItsVideoMark) {
  std::string expected = "+$";
  expected += SecuredDouble(AdsCash()).ToString();
  EXPECT_EQ(button->costView->text, expected);
  EXPECT_NE(button->transform()->Find("Video"), nullptr);
}

TEST_F(MoreGoldTest, TapsWithinASecondMakeOneRequest) {
  button->OnClicked();
  Run(30);  // half a second
  button->OnClicked();
  EXPECT_EQ(Requests(), 1);
  Run(31);  // a second and a frame since the first
  button->OnClicked();
  EXPECT_EQ(Requests(), 2);
}

TEST_F(MoreGoldTest, ATapThroughTheInterfaceAsksForTheVideo) {
  Tap(button->gameObject());
  EXPECT_EQ(Requests(), 1);
}

TEST_F(MoreGoldTest, AWatchedVideoPaysOnceAndIsSavedAtOnce) {
  LifecycleHelper::SaveAllData();
  button->OnClicked();
  WatchVideo();
  EXPECT_DOUBLE_EQ(Gold(), 40 + AdsCash());
  backend->FireReward();  // a stray second reward event pays nothing
  backend->FireRewardedDismissed();
  EXPECT_DOUBLE_EQ(Gold(), 40 + AdsCash());
  // The coins fly over the popups; the counter shows the total once one lands.
  ASSERT_NE(CommonUI::Current()->flyingCashParentPopup.get(), nullptr);
  EXPECT_GT(CommonUI::Current()->flyingCashParentPopup->childCount(), 0);
  Run(120);
  EXPECT_DOUBLE_EQ(GlobalController::Current()->currentDisplayCash().Value(), 40 + AdsCash());
  Vantle::Settings::ResetForTests();
  EXPECT_DOUBLE_EQ(Gold(), 40 + AdsCash());
}

TEST_F(MoreGoldTest, AVideoClosedEarlyPaysNothing) {
  button->OnClicked();
  backend->FireRewardedDisplayed();
  backend->FireRewardedDismissed();
  Run(5);
  EXPECT_DOUBLE_EQ(Gold(), 40);
}

TEST_F(MoreGoldTest, WithoutAVideoNothingIsPaid) {
  backend->rewardedReady = false;
  button->OnClicked();
  EXPECT_EQ(Requests(), 0);
  EXPECT_DOUBLE_EQ(Gold(), 40);
}

}  // namespace
}  // namespace shoptest
