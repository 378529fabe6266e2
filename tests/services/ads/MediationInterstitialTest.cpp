// Interstitial pacing and the trigger: what shows when, what the completion
// action does, and what a dismissal or a reward changes.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/services/ads/MediationFixture.h"

namespace adstest {
namespace {

// Times for one run of the pacing test; an empty optional skips that earlier ad.
struct PacingCase {
  const char* name;
  // An interstitial shown and dismissed at this time (seconds after set-up).
  std::optional<double> dismissedAt;
  // A rewarded video that grants its reward at this time.
  std::optional<double> rewardAt;
  double triggerAt;
  bool shows;
};

class InterstitialPacingTest : public MediationTest, public ::testing::WithParamInterface<PacingCase> {};

// Plays the optional earlier ads, then makes one trigger at triggerAt and checks whether it shows
// an interstitial and when its completion runs.
TEST_P(InterstitialPacingTest, ShowsOnlyAfterTheQuietSpan) {
  const PacingCase& c = GetParam();
  InitializeReady();
  backend->interstitialReady = true;
  backend->rewardedReady = true;
  if (c.dismissedAt) {
    At(*c.dismissedAt);
    Mediation::TriggerInterstitialEvent(nullptr);
    // The earlier ad is subject to the same pacing, so dismissedAt has to lie more than 90 seconds
    // after set-up, as 120 does. Otherwise the row would test nothing.
    ASSERT_EQ(backend->CountOf("ShowInterstitial"), 1) << "the earlier interstitial must have shown";
    backend->FireInterstitialDismissed();
  }
  if (c.rewardAt) {
    At(*c.rewardAt);
    ASSERT_TRUE(Mediation::ShowRewardedVideoIfAvailable(Mediation::VideoHandler::Type::X2Earning, nullptr, nullptr));
    // Plays a full rewarded view, with the reward granted before the dismissal.
    backend->FireRewardedDisplayed();
    backend->FireReward();
    backend->FireRewardedDismissed();
  }
  // Forgets the earlier ads, so the checks below see the trigger under test alone.
  backend->calls.clear();
  adEvents.clear();

  At(c.triggerAt);
  int finals = 0;
  Mediation::TriggerInterstitialEvent([&] { ++finals; });

  EXPECT_EQ(backend->CountOf("ShowInterstitial"), c.shows ? 1 : 0);
  if (c.shows) {
    EXPECT_EQ(adEvents, std::vector<std::string>{"shown:Interstitial"});
    // The completion is held back while the ad is up; the dismissal below releases it.
    EXPECT_EQ(finals, 0) << "the completion waits for the interstitial to close";
    backend->FireInterstitialDismissed();
    EXPECT_EQ(finals, 1);
  } else {
    EXPECT_TRUE(adEvents.empty());
    EXPECT_EQ(finals, 1) << "a trigger that shows nothing completes at once";
  }
}

// The limits are strict. Set-up counts as a show 60 seconds ahead, and the gap must exceed 30: at
// 90 it is 90 - 60 = 30, refused, and at 91 it is 31, allowed. A dismissal at 120 refuses 150 and
// allows 150.5; a reward at 200 refuses 230 and allows 230.5.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialPacingTest,
    ::testing::Values(PacingCase{"EightySecondsAfterSetUp", std::nullopt, std::nullopt, 80.0, false},
                      PacingCase{"ExactlyNinetySeconds", std::nullopt, std::nullopt, 90.0, false},
                      PacingCase{"NinetyOneSeconds", std::nullopt, std::nullopt, 91.0, true},
                      PacingCase{"ThirtySecondsAfterADismissal", 120.0, std::nullopt, 150.0, false},
                      PacingCase{"ThirtyAndAHalfAfterADismissal", 120.0, std::nullopt, 150.5, true},
                      PacingCase{"ARewardPushesTheNextOneBack", std::nullopt, 200.0, 225.0, false},
                      PacingCase{"ThirtySecondsAfterAReward", std::nullopt, 200.0, 230.0, false},
                      PacingCase{"JustOverThirtyAfterAReward", std::nullopt, 200.0, 230.5, true}),
    [](const ::testing::TestParamInfo<PacingCase>& p) { return std::string(p.param.name); });

TEST_F(MediationTest, LevelOneNeverTriggersNotEvenTheLogLine) {
  InitializeReady();
  backend->interstitialReady = true;
  At(500);
  // Clears the start-up lines, so the check for a missing line covers the level 1 call alone.
  log.Clear();
  Mediation::TriggerInterstitalLevel(1);
  EXPECT_EQ(backend->CountOf("ShowInterstitial"), 0);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "TriggerInterstitialEvent"));

  // The same clock and the same ready ad now show, which proves that the level was what held the
  // first call back.
  Mediation::TriggerInterstitalLevel(2);
  EXPECT_EQ(backend->CountOf("ShowInterstitial"), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=green>Mediation.TriggerInterstitialEvent</color>: data="));
}

TEST_F(MediationTest, APermittedTriggerWithoutAnAdCompletesAtOnceAndLogsTheMiss) {
  InitializeReady();
  // Far beyond the first 90 seconds, so pacing permits the trigger and the missing ad is the sole
  // reason nothing shows.
  At(500);
  int finals = 0;
  Mediation::TriggerInterstitialEvent([&] { ++finals; });
  EXPECT_EQ(finals, 1);
  EXPECT_EQ(backend->CountOf("ShowInterstitial"), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mediation.TriggerInterstitialEvent: No Interstitial to Show"));
}

TEST_F(MediationTest, ADisplayFailureCompletesTheTriggerReloadsAndKeepsThePace) {
  InitializeReady();
  backend->interstitialReady = true;
  At(500);
  int finals = 0;
  Mediation::TriggerInterstitialEvent([&] { ++finals; });
  backend->FireInterstitialDisplayFailed();
  EXPECT_EQ(finals, 1);
  // The shown event comes with the request to show, before the back-end confirms a display, so a
  // failure must be followed by a dismissed event to close the pair.
  EXPECT_EQ(adEvents, (std::vector<std::string>{"shown:Interstitial", "dismissed:Interstitial"}));
  EXPECT_EQ(backend->CountOf("LoadInterstitial"), 1);

  // Nothing was watched, so the next trigger may show at once.
  Mediation::TriggerInterstitialEvent(nullptr);
  // The count includes the failed attempt. The clock still stands at 500, so a failure that
  // restarted the quiet span would leave it at 1.
  EXPECT_EQ(backend->CountOf("ShowInterstitial"), 2);
}

TEST_F(MediationTest, ADismissalRunsTheCompletionOnceReloadsAndReportsTheEnd) {
  InitializeReady();
  backend->interstitialReady = true;
  At(500);
  int finals = 0;
  Mediation::TriggerInterstitialEvent([&] { ++finals; });
  backend->FireInterstitialDisplayed();
  backend->FireInterstitialDismissed();
  // A repeated dismissal finds no completion left, but it still asks for a new ad, hence the two
  // loads below.
  backend->FireInterstitialDismissed();
  EXPECT_EQ(finals, 1) << "the stored completion is cleared when it runs";
  EXPECT_EQ(backend->CountOf("LoadInterstitial"), 2);
  EXPECT_TRUE(firebase->Received("ad_interstitial_shown"));
  EXPECT_TRUE(firebase->Received("ad_interstitial_completed"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=green>Mediation.OnInterstitialDismissed </color>: unit-1"));
}

TEST_F(MediationTest, ANewTriggerForgetsTheCompletionOfTheInterstitialOnScreen) {
  InitializeReady();
  backend->interstitialReady = true;
  At(500);
  int first = 0;
  Mediation::TriggerInterstitialEvent([&] { ++first; });
  backend->interstitialReady = false;  // the one loaded ad is on screen
  int second = 0;
  // With no ad ready this completion runs at once. The trigger has also discarded the first one,
  // so the dismissal that follows has nothing to run and first stays 0.
  Mediation::TriggerInterstitialEvent([&] { ++second; });
  EXPECT_EQ(second, 1);
  backend->FireInterstitialDismissed();
  EXPECT_EQ(first, 0);
}

TEST_F(MediationTest, ShowInterstitialWithoutAnAdLogsAndRaisesNothing) {
  InitializeReady();
  // Called directly, without a trigger, so neither pacing nor a completion is involved.
  Mediation::ShowInterstitial();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mediation.ShowInterstitial: No Interstitial Available"));
  EXPECT_TRUE(adEvents.empty());
  EXPECT_EQ(backend->CountOf("ShowInterstitial"), 0);
}

TEST_F(MediationTest, EachDisplayedInterstitialIsCountedInThePreferences) {
  // Stored before set-up to show that counting continues from the saved value: 4 plus two displays
  // makes 6.
  engine::PlayerPrefs::SetInt("_watch_interstitial_count_", 4);
  InitializeReady();
  backend->FireInterstitialDisplayed();
  backend->FireInterstitialDisplayed();
  EXPECT_EQ(Mediation::WatchInterstitialCount(), 6);
  // Read from the preferences as well, so a count kept in memory alone would fail.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_watch_interstitial_count_"), 6);
}

TEST_F(MediationTest, ExpiryRequestsAnotherInterstitial) {
  InitializeReady();
  backend->FireInterstitialExpired();
  EXPECT_EQ(backend->CountOf("LoadInterstitial"), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mediation.OnInterstitialExpired: unit-1"));
}

TEST_F(MediationTest, AClickIsReportedToAnalytics) {
  InitializeReady();
  backend->FireInterstitialClicked();
  EXPECT_TRUE(firebase->Received("interstitial_clicked"));
}

TEST_F(MediationTest, AStrategyThatIsNoneLetsEveryTriggerComplete) {
  InitializeReady();
  backend->interstitialReady = true;
  // Without a strategy nothing permits a show, even though the ad is ready and the quiet span is
  // long over. The completion must still run, or the caller would wait forever.
  Mediation::SetActiveInterstitialStrategy(nullptr);
  At(500);
  int finals = 0;
  Mediation::TriggerInterstitialEvent([&] { ++finals; });
  EXPECT_EQ(finals, 1);
  EXPECT_EQ(backend->CountOf("ShowInterstitial"), 0);
}

// Tests the strategy alone with a local clock, without the facade or the engine fixture.
TEST(InterstitialStrategyIntervalTest, IntervalIsAdjustableAndTimedFromTheLastShow) {
  double now = 100.0;
  Mediation::InterstitialStrategyInterval strategy([&] { return now; });
  // A new strategy places its last show 60 seconds ahead of the clock: 100 + 60 = 160.
  EXPECT_DOUBLE_EQ(strategy.LastShownSeconds(), 160.0);
  strategy.SetInterval(5.0);
  now = 165.0;
  // 165 - 160 equals the interval of 5, and the gap has to be greater than that; at 165.5 it is
  // 5.5 and passes.
  EXPECT_FALSE(strategy.ShouldShowInterstitial(nullptr));
  now = 165.5;
  EXPECT_TRUE(strategy.ShouldShowInterstitial(nullptr));
  // Moves the last show to the current 165.5, so the gap falls to zero and the next request is
  // refused.
  strategy.OnInterstitialShown();
  EXPECT_FALSE(strategy.ShouldShowInterstitial(nullptr));
}

}  // namespace
}  // namespace adstest
