// The back-end base: each raiser's log line, the hand-over of its event to
// the main thread (one per frame, in call order, also from other threads),
// and what happens without a main-thread executor.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/services/ads/EventRecorder.h"
#include "tests/services/ads/MediationFixture.h"

namespace adstest {
namespace {

using engine::LogLevel;

// One row of the table: raise calls a single raiser, level and line describe the log entry it must
// write at once, and event is the text EventRecorder builds when the handler runs. The name
// becomes part of the gtest test name, so it must be unique and made of letters, digits or
// underscores.
struct RaiserCase {
  const char* name;
  std::function<void(AbstractMediation&)> raise;
  LogLevel level;
  std::string line;
  std::string event;
};

class RaiserTest : public AdsEngineTest, public ::testing::WithParamInterface<RaiserCase> {};

// Checks the two halves of a raiser separately: the log line is written during the call, while the
// event waits in the main-thread queue until a frame runs.
TEST_P(RaiserTest, LogsAtOnceAndRaisesOnALaterFrame) {
  const RaiserCase& c = GetParam();
  FakeMediation backend;
  EventRecorder recorder(backend);
  c.raise(backend);
  // Compares the whole list of texts at this level, so a second line at the same level fails the
  // row as well as a wrong one.
  EXPECT_EQ(log.Texts(c.level), std::vector<std::string>{c.line});
  // A raiser that invoked its handlers directly would already have filled the list here.
  EXPECT_TRUE(recorder.seen.empty());
  Step();
  EXPECT_EQ(recorder.seen, std::vector<std::string>{c.event});
}

// The lambdas in the table read this without a capture because it has static storage; they run
// later, inside the test body.
const std::string kUnit = "u1";

// Load failures, display failures and expiries are expected at Error level, the other events at
// Info. The last row passes "{0}" as the unit and "}{" as the error: both must come out unchanged
// in the log line and in the event, which would break if outside text were itself treated as a
// format string.
INSTANTIATE_TEST_SUITE_P(
    Table, RaiserTest,
    ::testing::Values(
        RaiserCase{"InterstitialLoaded", [](AbstractMediation& m) { m.OnInterstitialLoaded(kUnit); }, LogLevel::Info,
                   "FakeMediation.OnInterstitialLoaded: u1", "InterstitialLoaded(u1)"},
        RaiserCase{"InterstitialLoadFailed", [](AbstractMediation& m) { m.OnInterstitialLoadFailed(kUnit, "NO_FILL"); },
                   LogLevel::Error, "FakeMediation.OnInterstitialLoadFailed: u1, error = NO_FILL",
                   "InterstitialLoadFailed(u1, NO_FILL)"},
        RaiserCase{"InterstitialDisplayed", [](AbstractMediation& m) { m.OnInterstitialDisplayed(kUnit); },
                   LogLevel::Info, "FakeMediation.OnInterstitialDisplayed: u1", "InterstitialDisplayed(u1)"},
        RaiserCase{"InterstitialDisplayFailed",
                   [](AbstractMediation& m) { m.OnInterstitialDisplayFailed(kUnit, "GONE"); }, LogLevel::Error,
                   "FakeMediation.OnInterstitialDisplayFailed: u1, error = GONE", "InterstitialDisplayFailed(u1, GONE)"},
        RaiserCase{"InterstitialClicked", [](AbstractMediation& m) { m.OnInterstitialClicked(kUnit); }, LogLevel::Info,
                   "FakeMediation.OnInterstitialClicked: u1", "InterstitialClicked(u1)"},
        RaiserCase{"InterstitialDismissed", [](AbstractMediation& m) { m.OnInterstitialDismissed(kUnit); },
                   LogLevel::Info, "FakeMediation.OnInterstitialDismissed: u1", "InterstitialDismissed(u1)"},
        RaiserCase{"InterstitialExpired", [](AbstractMediation& m) { m.OnInterstitialExpired(kUnit); },
                   LogLevel::Error, "FakeMediation.OnInterstitialExpired: u1", "InterstitialExpired(u1)"},
        RaiserCase{"RewardedLoaded", [](AbstractMediation& m) { m.OnRewardedAdLoaded(kUnit); }, LogLevel::Info,
                   "FakeMediation.OnRewardedAdLoaded: u1", "RewardedLoaded(u1)"},
        RaiserCase{"RewardedLoadFailed", [](AbstractMediation& m) { m.OnRewardedAdLoadFailed(kUnit, "NO_FILL"); },
                   LogLevel::Error, "FakeMediation.OnRewardedAdLoadFailed: u1, error = NO_FILL",
                   "RewardedLoadFailed(u1, NO_FILL)"},
        RaiserCase{"RewardedDisplayed", [](AbstractMediation& m) { m.OnRewardedAdDisplayed(kUnit); }, LogLevel::Info,
                   "FakeMediation.OnRewardedAdDisplayed: u1", "RewardedDisplayed(u1)"},
        RaiserCase{"RewardedDisplayFailed", [](AbstractMediation& m) { m.OnRewardedAdDisplayFailed(kUnit, "GONE"); },
                   LogLevel::Error, "FakeMediation.OnRewardedAdDisplayFailed: u1, error = GONE",
                   "RewardedDisplayFailed(u1, GONE)"},
        RaiserCase{"RewardedClicked", [](AbstractMediation& m) { m.OnRewardedAdClicked(kUnit); }, LogLevel::Info,
                   "FakeMediation.OnRewardedAdClicked: u1", "RewardedClicked(u1)"},
        RaiserCase{"RewardedDismissed", [](AbstractMediation& m) { m.OnRewardedAdDismissed(kUnit); }, LogLevel::Info,
                   "FakeMediation.OnRewardedAdDismissed: u1", "RewardedDismissed(u1)"},
        RaiserCase{"RewardReceived",
                   [](AbstractMediation& m) { m.OnRewardedAdReceivedReward(kUnit, Mediation::Reward("L", 5)); },
                   LogLevel::Info, "FakeMediation.OnRewardedAdReceivedReward: u1, reward = Reward(L, 5)",
                   "RewardReceived(u1, Reward(L, 5))"},
        RaiserCase{"RewardedExpired", [](AbstractMediation& m) { m.OnRewardedAdExpired(kUnit); }, LogLevel::Error,
                   "FakeMediation.OnRewardedAdExpired: u1", "RewardedExpired(u1)"},
        RaiserCase{"BracesInOutsideTextsStayText", [](AbstractMediation& m) { m.OnInterstitialLoadFailed("{0}", "}{"); },
                   LogLevel::Error, "FakeMediation.OnInterstitialLoadFailed: {0}, error = }{",
                   "InterstitialLoadFailed({0}, }{)"}),
    [](const ::testing::TestParamInfo<RaiserCase>& p) { return std::string(p.param.name); });

// Raises three events on a second thread and then steps the frames by hand, so both the delay and
// the order can be seen.
TEST_F(AdsEngineTest, RaisersCalledFromAnotherThreadReachHandlersOnePerFrameInOrder) {
  FakeMediation backend;
  EventRecorder recorder(backend);
  std::thread sdk([&] {
    backend.OnRewardedAdDisplayed("a");
    backend.OnRewardedAdReceivedReward("a", Mediation::Reward("coins", 2));
    backend.OnRewardedAdDismissed("a");
  });
  // Joining before the first Step means all three events are queued when the frames start, and the
  // log and recorder can be read without a race with that thread.
  sdk.join();
  EXPECT_EQ(log.Count(LogLevel::Info), 3u) << "each raiser logs on its own thread at once";
  EXPECT_TRUE(recorder.seen.empty()) << "handlers run only on the main thread";
  // Three events wait but one frame delivers just the first; a queue emptied in a single frame
  // would fail the next check.
  Step();
  EXPECT_EQ(recorder.seen, std::vector<std::string>{"RewardedDisplayed(a)"});
  Step();
  Step();
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"RewardedDisplayed(a)", "RewardReceived(a, Reward(coins, 2))",
                                                     "RewardedDismissed(a)"}));
}

// Three threads raise 20 events each while this thread runs frames, so queueing and delivery
// overlap. All 60 must arrive, in order within each thread; the order between threads is left
// open.
TEST_F(AdsEngineTest, RaisersOnSeveralThreadsWhileFramesRunLoseNothing) {
  FakeMediation backend;
  std::vector<std::string> units;
  // The handler appends without a lock because handlers run inside Step on this thread. Delivery
  // on a raising thread would make this a data race.
  backend.OnInterstitialLoadedEvent().Add(
      IMediation::UnitEvent::Handler::FromCallable([&](const std::string& unit) { units.push_back(unit); }));
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    // The index t is captured by value since the loop changes it while the threads run; backend is
    // shared by reference and outlives them because of the join below.
    threads.emplace_back([&backend, t] {
      for (int i = 0; i < 20; ++i) backend.OnInterstitialLoaded(std::to_string(t) + ":" + std::to_string(i));
    });
  }
  // At one event per frame these 30 frames deliver at most 30 of the 60 events, so some are still
  // queued when the loop ends.
  for (int frame = 0; frame < 30; ++frame) Step();
  for (std::thread& t : threads) t.join();
  // Delivers the rest and stops early once 60 have arrived. The limit of 60 frames makes a lost
  // event end in a failed check instead of an endless loop.
  for (int frame = 0; frame < 60 && units.size() < 60; ++frame) Step();
  ASSERT_EQ(units.size(), 60u);
  // Each thread's events keep their order.
  for (int t = 0; t < 3; ++t) {
    // Next index due from thread t. For thread 1 the matching units must read "1:0", "1:1" and so
    // on up to "1:19", whatever lies between them.
    int expected = 0;
    for (const std::string& unit : units) {
      // With start position 0, rfind can match at the beginning only, so this is a prefix test.
      if (unit.rfind(std::to_string(t) + ":", 0) == 0) {
        EXPECT_EQ(unit, std::to_string(t) + ":" + std::to_string(expected++));
      }
    }
    // Catches a total of 60 that hides a missing event of one thread behind a duplicate of
    // another.
    EXPECT_EQ(expected, 20);
  }
}

TEST_F(AdsEngineTest, WithoutAMainThreadExecutorEveryEventIsDroppedAfterItsErrorLine) {
  // Drops the instance that the fixture's constructor set up, so the raisers find no queue to hand
  // their events to.
  MainThreadExecutor::ResetForTests();
  FakeMediation backend;
  EventRecorder recorder(backend);
  backend.OnInterstitialLoaded("u1");
  backend.OnRewardedAdLoadFailed("u1", "NO_FILL");
  // The Info raiser adds one error, the failed hand-over. The Error raiser adds two, its own line
  // first and then the hand-over, which makes three in this order.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"FakeMediation.DispathMainThread: No MainThreadExecutor Instance",
                                      "FakeMediation.OnRewardedAdLoadFailed: u1, error = NO_FILL",
                                      "FakeMediation.DispathMainThread: No MainThreadExecutor Instance"}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "FakeMediation.OnInterstitialLoaded: u1"));
  Run(3);
  EXPECT_TRUE(recorder.seen.empty());
  // Nothing was parked for later either, so an executor created afterwards would not deliver these
  // events.
  EXPECT_EQ(MainThreadExecutor::QueuedCount(), 0u);
}

// The queued event has to keep what it needs to reach its handlers, because the back-end is
// destroyed between the raise and the frame.
TEST_F(AdsEngineTest, AnEventQueuedByABackEndThatIsGoneStillRunsSafely) {
  // Declared outside the inner block because the handler holds a reference to it and runs after
  // that block has ended.
  std::vector<std::string> units;
  {
    FakeMediation backend;
    backend.OnInterstitialLoadedEvent().Add(
        IMediation::UnitEvent::Handler::FromCallable([&](const std::string& unit) { units.push_back(unit); }));
    backend.OnInterstitialLoaded("late");
  }
  Step();
  EXPECT_EQ(units, std::vector<std::string>{"late"});
}

TEST_F(AdsEngineTest, TheBaseHasNoTestSuiteAndAnUnknownApplicability) {
  FakeMediation backend;
  // An empty optional means not known, which is distinct from a plain false.
  EXPECT_EQ(backend.IsGdprApplicable(), std::nullopt);
  backend.ShowTestSuite();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "FakeMediation.ShowTestSuite: FakeMediation No Test Suite"));
}

}  // namespace
}  // namespace adstest
