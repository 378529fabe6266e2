// The sale view: "no thanks" after its wait in scaled time, the doubling
// paid once and before the close, one next level per sale however the
// buttons are pressed, and the sale saved in the data file at the close.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "game/launch/LifecycleHelper.h"
#include "tests/game/sale/SaleFixture.h"

namespace gametest {
namespace {

class SoldViewTest : public SaleTest {
 protected:
  bool NoThanksShown() const { return sold->nothankView->activeInHierarchy(); }

  // A watched x2 video: shown, rewarded, closed.
  void WatchVideo() {
    backend->FireRewardedDisplayed();
    backend->FireReward();
    backend->FireRewardedDismissed();
  }
};

struct WaitCase {
  const char* name;
  float timeScale;
  float seconds;  // real time stepped
  bool shown;
};

class NoThanksWaitTest : public SoldViewTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(NoThanksWaitTest, NoThanksAppearsAfterTwoSecondsOfScaledTime) {
  const WaitCase& c = GetParam();
  engine::Time::SetTimeScale(c.timeScale);
  SellTo(0);
  EXPECT_FALSE(NoThanksShown());
  Run(static_cast<int>(c.seconds * 60));
  EXPECT_EQ(NoThanksShown(), c.shown);
  engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Table, NoThanksWaitTest,
                         ::testing::Values(WaitCase{"Before", 1, 1.9f, false}, WaitCase{"After", 1, 2.1f, true},
                                           WaitCase{"HalfSpeedBefore", 0.5f, 3.9f, false},
                                           WaitCase{"HalfSpeedAfter", 0.5f, 4.1f, true}),
                         [](const ::testing::TestParamInfo<WaitCase>& p) { return std::string(p.param.name); });

TEST_F(SoldViewTest, OpeningAgainStartsTheWaitAgain) {
  SellTo(0);
  Run(90);
  sold->Open(view->SaleData());
  Run(60);
  EXPECT_FALSE(NoThanksShown()) << "the first opening's wait would have ended by now";
  Run(70);
  EXPECT_TRUE(NoThanksShown());
}

TEST_F(SoldViewTest, ShowsTheSoldPriceAndReportsTheVideoButton) {
  SellTo(1);
  EXPECT_EQ(sold->costView->text, PriceText(Price(1)));
  EXPECT_EQ(analytics->ValuesOf("ad_button_shown", "adType"), std::vector<std::string>{"X2Earning"});
}

struct CloseCase {
  const char* name;
  // Presses in order: 'C' Collect, 'N' NoThanks, 'T' a tap on "no thanks",
  // 'V' the video button, 'W' the video watched to its end.
  std::string presses;
  bool doubled;
};

class CloseTest : public SoldViewTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  void Press(char press) {
    switch (press) {
      case 'C': sold->Collect(); break;
      case 'N': sold->NoThanks(); break;
      case 'T': Tap(sold->nothankView.get()); break;
      case 'V': sold->OnVideoClicked(); break;
      case 'W': WatchVideo(); break;
      default: FAIL() << "no such press: " << press;
    }
  }
};

TEST_P(CloseTest, ASalePaysItsDoublingAtMostOnceAndStartsOneNextLevel) {
  const CloseCase& c = GetParam();
  backend->rewardedReady = true;
  SellTo(1);
  Run(130);  // "no thanks" is shown
  const double paid = Paid(1);  // read while the finished level lives
  const double afterSale = kStartGold + paid;
  ASSERT_DOUBLE_EQ(Gold(), afterSale);
  ASSERT_TRUE(RunUntilCoinsLanded());
  log.Clear();
  const engine::Ref<LevelRoot> finished(root);

  for (char press : c.presses) Press(press);
  Run(2);
  EXPECT_DOUBLE_EQ(Gold(), afterSale + (c.doubled ? paid : 0)) << "the doubling pays the price once more";
  EXPECT_DOUBLE_EQ(Flying(), c.doubled ? paid : 0) << "the doubling's coins, and no others";
  EXPECT_EQ(LevelsPlayed(), 1);
  EXPECT_FALSE(finished) << "the next level replaced the finished one";
  EXPECT_TRUE(sold->closed());
  EXPECT_FALSE(sold->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Table, CloseTest,
                         ::testing::Values(CloseCase{"Collect", "C", true}, CloseCase{"CollectTwice", "CC", true},
                                           CloseCase{"CollectThenNoThanks", "CN", true},
                                           CloseCase{"WatchedVideo", "VW", true},
                                           CloseCase{"VideoTappedTwiceThenWatched", "VVW", true},
                                           CloseCase{"NoThanks", "N", false},
                                           CloseCase{"NoThanksDoubleTap", "TT", false},
                                           CloseCase{"NoThanksThenALateVideo", "VNW", false}),
                         [](const ::testing::TestParamInfo<CloseCase>& p) { return std::string(p.param.name); });

TEST_F(SoldViewTest, WithoutAVideoTheViewStaysAsItIs) {
  backend->rewardedReady = false;
  SellTo(0);
  log.Clear();
  sold->OnVideoClicked();
  Run(2);
  EXPECT_DOUBLE_EQ(Gold(), kStartGold + Paid(0));
  EXPECT_FALSE(sold->closed());
  EXPECT_TRUE(sold->gameObject()->activeSelf());
  EXPECT_EQ(LevelsPlayed(), 0);
}

struct SaveCase {
  const char* name;
  bool close;
  bool doubled;
};

class SaveTest : public SoldViewTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTest, TheDataFileHoldsTheSaleOnceTheViewCloses) {
  const SaveCase& c = GetParam();
  LifecycleHelper::SaveAllData();  // the gold before the sale is on disk
  SellTo(2);
  const double paid = Paid(2);  // read while the finished level lives
  if (c.close) {
    if (c.doubled)
      sold->Collect();
    else
      sold->NoThanks();
  }
  const double expected = !c.close ? kStartGold : kStartGold + paid * (c.doubled ? 2 : 1);
  // What a restart would read: the store forgets its memory and loads the file.
  Vantle::Settings::ResetForTests();
  EXPECT_DOUBLE_EQ(Gold(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SaveTest,
                         ::testing::Values(SaveCase{"OpenSaleIsNotSavedYet", false, false},
                                           SaveCase{"ClosedWithoutDoubling", true, false},
                                           SaveCase{"ClosedAfterDoubling", true, true}),
                         [](const ::testing::TestParamInfo<SaveCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace gametest
