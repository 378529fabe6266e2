// The rewarded flow: who is paid, when, and what a second request, a failure
// or a late reward does; the watch counter and its milestones.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/services/ads/MediationFixture.h"

namespace adstest {
namespace {

using Type = Mediation::VideoHandler::Type;

// One show request, the back-end events fired after it, and what must have happened by the end:
// how often each callback ran, the stored watch count, and the facade's ad events in order.
struct SequenceCase {
  const char* name;
  // What the back-end reports after the show: 'S' displayed, 'R' reward,
  // 'D' dismissed, 'F' display failed.
  std::string events;
  int completes;
  int notCompletes;
  int watchCount;
  std::vector<std::string> adEvents;
};

class RewardedSequenceTest : public MediationTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(RewardedSequenceTest, PaysOnlyAWatchedVideoAndOnlyAtItsEnd) {
  const SequenceCase& c = GetParam();
  InitializeReady();
  backend->rewardedReady = true;
  int completes = 0;
  int notCompletes = 0;
  // Asserted, because the scripted events mean nothing if the show was refused.
  ASSERT_TRUE(Mediation::ShowRewardedVideoIfAvailable(Type::BestOffer, [&] { ++completes; }, [&] { ++notCompletes; }));
  EXPECT_EQ(backend->CountOf("ShowRewarded"), 1);
  bool ended = false;
  for (char e : c.events) {
    // Checked before each event is fired, so the event that ends the video may run a callback but
    // none before it may. In "SRD" the check before 'D' proves that the reward alone pays nobody.
    if (!ended) {
      EXPECT_EQ(completes + notCompletes, 0) << "no callback before the video ends";
    }
    // Set before the event is fired and never taken back, so a reward after the close, as in
    // "SDR", skips the check above; the final counts cover it instead.
    ended = ended || e == 'D' || e == 'F';
    switch (e) {
      case 'S': backend->FireRewardedDisplayed(); break;
      case 'R': backend->FireReward(); break;
      case 'D': backend->FireRewardedDismissed(); break;
      case 'F': backend->FireRewardedDisplayFailed(); break;
      default: FAIL() << "bad script";
    }
  }
  EXPECT_EQ(completes, c.completes);
  EXPECT_EQ(notCompletes, c.notCompletes);
  EXPECT_EQ(Mediation::WatchVideoCount(), c.watchCount);
  EXPECT_EQ(adEvents, c.adEvents);
  // Whatever the outcome, the request is over and its handler is gone, so a later request starts
  // with none in progress.
  EXPECT_FALSE(Mediation::CurrentHandlerForTests().has_value());
  EXPECT_EQ(backend->CountOf("LoadRewarded"), 1) << "the next video is requested";
}

// Payment needs the reward before the dismissal: "SRD" pays and counts one watched video, while
// "SD" and "SDR" run the other callback and count none. "F" never reports a display yet expects
// the shown event, so that event cannot depend on the displayed callback.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardedSequenceTest,
    ::testing::Values(
        SequenceCase{"Watched", "SRD", 1, 0, 1, {"shown:Rewarded", "dismissed:Rewarded"}},
        SequenceCase{"ClosedEarly", "SD", 0, 1, 0, {"shown:Rewarded", "dismissed:Rewarded"}},
        SequenceCase{"DisplayFailure", "F", 0, 1, 0, {"shown:Rewarded", "dismissed:Rewarded"}},
        SequenceCase{"RewardAfterTheClose", "SDR", 0, 1, 0, {"shown:Rewarded", "dismissed:Rewarded"}}),
    [](const ::testing::TestParamInfo<SequenceCase>& p) { return std::string(p.param.name); });

TEST_F(MediationTest, AWatchedVideoRaisesItsEventsInOrder) {
  InitializeReady();
  backend->rewardedReady = true;
  // Both callbacks are null, so the end of the video has to cope with having nobody to tell.
  Mediation::ShowRewardedVideoIfAvailable(Type::X2Earning, nullptr, nullptr);
  backend->FireRewardedDisplayed();
  backend->FireReward();
  backend->FireRewardedDismissed();
  // The audio pair encloses the video, and the change of availability comes only after the audio
  // has been released.
  EXPECT_EQ(dispatched, (std::vector<Vantle::EventType>{Vantle::EventType::AdsAudioStart,
                                                        Vantle::EventType::AdsAudioFinish,
                                                        Vantle::EventType::RewardedAvailabilityChanged}));
  // The reward kind is part of the event name in lower case, so renaming a kind would rename its
  // analytics events too.
  EXPECT_TRUE(firebase->Received("ad_reward_x2earning_shown"));
  EXPECT_TRUE(firebase->Received("ad_reward_x2earning_completed"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                           "<color=green>Mediation.OnRewaredVideoReceivedReward</color>: unit-1, Reward(coins, 1)"));
}

TEST_F(MediationTest, ALateRewardIsDroppedAndNotCarriedToTheNextVideo) {
  InitializeReady();
  backend->rewardedReady = true;
  int firstPaid = 0;
  int firstUnpaid = 0;
  Mediation::ShowRewardedVideoIfAvailable(Type::X2Earning, [&] { ++firstPaid; }, [&] { ++firstUnpaid; });
  backend->FireRewardedDisplayed();
  backend->FireRewardedDismissed();
  backend->FireReward();  // the SDK's reward comes after the close
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Reward after its video was dismissed, dropped"));

  int secondPaid = 0;
  int secondUnpaid = 0;
  // If the late reward were remembered, this second video, closed without a reward of its own,
  // would pay its caller.
  Mediation::ShowRewardedVideoIfAvailable(Type::BestOffer, [&] { ++secondPaid; }, [&] { ++secondUnpaid; });
  backend->FireRewardedDisplayed();
  backend->FireRewardedDismissed();  // closed before its own reward

  EXPECT_EQ(firstPaid, 0);
  EXPECT_EQ(firstUnpaid, 1);
  EXPECT_EQ(secondPaid, 0) << "the second video did not earn the first one's reward";
  EXPECT_EQ(secondUnpaid, 1);
  // A dropped reward does not count as a watched video either.
  EXPECT_EQ(Mediation::WatchVideoCount(), 0);
}

TEST_F(MediationTest, WithoutAVideoTheNoAdsAlertShowsAndNothingRuns) {
  InitializeReady();
  int ran = 0;
  // Both callbacks raise the same counter, so a single zero check shows that neither ran.
  EXPECT_FALSE(Mediation::ShowRewardedVideoIfAvailable(Type::ShopMoreCoin, [&] { ++ran; }, [&] { ++ran; }));
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(backend->CountOf("ShowRewarded"), 0);
  EXPECT_TRUE(adEvents.empty());
  const auto alerts = plugin.CallsTo(platform::NativeClasses::Utils, "showAlertDialog");
  // The sizes are asserted before indexing, here and for the argument list.
  ASSERT_EQ(alerts.size(), 1u);
  const GlobalConfig& config = GlobalConfig::Instance();
  ASSERT_EQ(alerts[0].args.size(), 5u);
  EXPECT_EQ(alerts[0].args[0], platform::NativeValue(config.noAdsTitle));
  EXPECT_EQ(alerts[0].args[1], platform::NativeValue(config.noAdsMessage));
  EXPECT_EQ(alerts[0].args[2], platform::NativeValue(std::string("OK")));
  // The last two arguments must be passed as no value at all, which differs from an empty string.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(alerts[0].args[3]));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(alerts[0].args[4]));
  EXPECT_FALSE(Utils::HasPendingAlert()) << "the alert has no callback";
}

TEST_F(MediationTest, ASecondRequestEndsTheFirstAsNotCompleted) {
  InitializeReady();
  backend->rewardedReady = true;
  int firstPaid = 0;
  int firstUnpaid = 0;
  int secondPaid = 0;
  Mediation::ShowRewardedVideoIfAvailable(Type::X2Earning, [&] { ++firstPaid; }, [&] { ++firstUnpaid; });
  // The second request takes over although the first has seen no event yet. The first caller is
  // told at once that it is unpaid, and the events that follow belong to the second.
  Mediation::ShowRewardedVideoIfAvailable(Type::SpecialLevel, [&] { ++secondPaid; }, nullptr);
  EXPECT_EQ(firstUnpaid, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Mediation.ShowRewardedVideo: Another rewarded seems to be in progress: SpecialLevel"));
  backend->FireRewardedDisplayed();
  backend->FireReward();
  backend->FireRewardedDismissed();
  EXPECT_EQ(firstPaid, 0);
  EXPECT_EQ(secondPaid, 1);
}

TEST_F(MediationTest, TheDirectFormEndsTheRequestAtOnceWhenNoVideoIsThere) {
  InitializeReady();
  int unpaid = 0;
  // An invalid type is only logged; the call goes on to the availability check, which logs the
  // second error. Unlike ShowRewardedVideoIfAvailable, this form runs the not-completed callback
  // when there is no video and shows no alert.
  EXPECT_FALSE(Mediation::ShowRewardedVideo(Mediation::VideoHandler(Type::None, nullptr, [&] { ++unpaid; })));
  EXPECT_EQ(unpaid, 1);
  EXPECT_FALSE(Mediation::CurrentHandlerForTests().has_value());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mediation.ShowRewardedVideo: Show rewarded with invalid type"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mediation.ShowRewardedVideo: No rewarded available"));
  EXPECT_TRUE(plugin.CallsTo(platform::NativeClasses::Utils, "showAlertDialog").empty());
}

// The completion callback asks for another video while the first request is still being ended. A
// handler cleared only after its callback had run would wipe out the new request, so the old one
// has to be let go first.
TEST_F(MediationTest, ACallbackMayStartTheNextRequest) {
  InitializeReady();
  backend->rewardedReady = true;
  bool secondStarted = false;
  Mediation::ShowRewardedVideoIfAvailable(
      Type::ShopUpgradeClaimMore,
      [&] { secondStarted = Mediation::ShowRewardedVideoIfAvailable(Type::X2Earning, nullptr, nullptr); }, nullptr);
  backend->FireReward();
  backend->FireRewardedDismissed();
  ASSERT_TRUE(secondStarted);
  ASSERT_TRUE(Mediation::CurrentHandlerForTests().has_value()) << "the new request survives the old one's end";
  EXPECT_EQ(Mediation::CurrentHandlerForTests()->type, Type::X2Earning);
}

TEST_F(MediationTest, ExpiryRetriesReportsAndTellsListeners) {
  InitializeReady();
  // An expired video schedules a retry just as a failed load does.
  backend->FireRewardedExpired();
  EXPECT_TRUE(Mediation::IsRewardedRetryPendingForTests());
  EXPECT_TRUE(firebase->Received("Video Expired"));
  EXPECT_FALSE(attribution->Received("Video Expired")) << "the attribution client takes tokens only";
  EXPECT_EQ(dispatched, std::vector<Vantle::EventType>{Vantle::EventType::RewardedAvailabilityChanged});
}

TEST_F(MediationTest, TheWatchCounterContinuesFromThePreferences) {
  // Stored before start-up, as an earlier run of the game would have left it.
  engine::PlayerPrefs::SetInt("_watch_video_count_", 7);
  InitializeReady();
  backend->rewardedReady = true;
  Mediation::ShowRewardedVideoIfAvailable(Type::X2Earning, nullptr, nullptr);
  // The reward alone raises the count and writes it to the preferences; no dismissal is needed for
  // that.
  backend->FireReward();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("_watch_video_count_"), 8);
  // The reset drops what the facade holds in memory, so the 8 read next can only come from the
  // preferences.
  Mediation::ResetForTests();  // a new process
  EXPECT_EQ(Mediation::WatchVideoCount(), 8);
}

// The test earns exactly one reward, so countBefore is one below the count under test: 19 checks
// the twentieth video. An empty sent means that no milestone may be reported.
struct MilestoneCase {
  const char* name;
  int countBefore;
  double hoursSinceInstall;
  std::vector<std::string> sent;
};

class MilestoneTest : public MediationTest, public ::testing::WithParamInterface<MilestoneCase> {};

TEST_P(MilestoneTest, SendsTheCountsReachedInTime) {
  const MilestoneCase& c = GetParam();
  std::int64_t ticks = 638'000'000'000'000'000;
  // The clock reads ticks by reference, so changing the variable later moves the time that
  // analytics sees.
  Analytics::SetClockForTests([&] { return ticks; });
  // Has to be called before the clock moves, so that the install time is the starting value.
  Analytics::InstallTimeTicks();  // the install is now
  // A tick is 100 nanoseconds, ten million to the second: 47.5 hours are 171,000 seconds, or
  // 1.71e12 ticks.
  ticks += static_cast<std::int64_t>(c.hoursSinceInstall * 3600.0 * 1e7);
  engine::PlayerPrefs::SetInt("_watch_video_count_", c.countBefore);
  InitializeReady();
  backend->rewardedReady = true;
  Mediation::ShowRewardedVideoIfAvailable(Type::X2Earning, nullptr, nullptr);
  backend->FireReward();

  std::vector<std::string> milestones;
  // Both forms of milestone name contain "th_r", as in 20th_rewarded and 10th_rv_48, which sets
  // them apart from the other events this reward sends.
  for (const std::string& n : firebase->names) {
    if (n.find("th_r") != std::string::npos) milestones.push_back(n);
  }
  EXPECT_EQ(milestones, c.sent);
  for (const std::string& n : attribution->names) {
    EXPECT_EQ(n.find("th_r"), std::string::npos) << n << " reached the attribution client";
  }
}

// The twentieth is sent even 500 hours after the install, so it has no such time limit, while the
// tenth is sent at 47.5 hours and withheld at 48.5. Moving a limit or adding a count means
// changing these rows too.
INSTANTIATE_TEST_SUITE_P(
    Table, MilestoneTest,
    ::testing::Values(MilestoneCase{"Twentieth", 19, 500.0, {"20th_rewarded"}},
                      MilestoneCase{"Thirtieth", 29, 1.0, {"30th_rewarded"}},
                      MilestoneCase{"TenthWithin48Hours", 9, 47.5, {"10th_rv_48"}},
                      MilestoneCase{"TenthAfter48Hours", 9, 48.5, {}},
                      MilestoneCase{"FifteenthWithin72Hours", 14, 71.0, {"15th_rv_72"}},
                      MilestoneCase{"EleventhIsNoMilestone", 10, 1.0, {}}),
    [](const ::testing::TestParamInfo<MilestoneCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace adstest
