/*
 * Drives the start of the Analytics hub with recording SDKs and with clients that report when the
 * test tells them to. Analytics::Initialize hands each client a completion callback, and its own
 * start callback runs once the last of them has reported, on the thread that brought that report.
 * The tests vary the thread and the moment of the reports, the result of the Android dependency
 * check and the consent stored beforehand. The hub is static state, so a test that needs a second
 * fresh start resets it and puts the clock or the clients back before calling Initialize again.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>

#include "services/analytics/AbstractAnalytics.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/analytics/GAAnalytics.h"
#include "tests/services/analytics/AnalyticsFixture.h"
#include "workpiece/GamePrefs.h"

namespace {

using analyticstest::AnalyticsTest;
using platform::DependencyStatus;
using platform::FakeMobileAnalyticsSdk;
using Flags = Analytics::ClientFlags;

// A client whose start report the test sends, from any thread.
class LateClient final : public Vantle::AbstractAnalytics {
 public:
  using AbstractAnalytics::LogEvent;
  // Ready from construction, so a hub that is not yet initialized is waiting for this client's
  // report and not for its readiness.
  bool Ready() const override { return true; }
  std::string Name() const override { return "LateClient"; }
  void Initialize(OnComplete onComplete) override { report = std::move(onComplete); }
  void LogEvent(std::string_view, std::optional<float>, const std::optional<EventData>&) override {}
  void Report() { report(*this); }

  // Empty until Initialize has run, so Report may only be called after it.
  OnComplete report;
};

class AnalyticsStartupTest : public AnalyticsTest {
 protected:
  // Must run before Analytics::Initialize, because the platform decides whether the mobile client
  // waits for a dependency check.
  void UseAndroid() { engine::Application::State().platform = engine::RuntimePlatform::Android; }
};

TEST_F(AnalyticsStartupTest, RacingStartReportsRunTheCallbackExactlyOnce) {
  constexpr int kClients = 8;
  // A lost or doubled callback shows up only under some thread timings, so the race is run 25
  // times, each on a freshly reset hub.
  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    Analytics::ResetForTests();
    std::vector<std::shared_ptr<LateClient>> late;
    Analytics::ClientRegistry registry;
    for (int i = 0; i < kClients; ++i) {
      late.push_back(std::make_shared<LateClient>());
      // Each client gets a bit of its own, from 1 << 0 = 1 to 1 << 7 = 128, so no two share a
      // flag.
      registry.emplace_back(static_cast<Flags>(1 << i), late.back());
    }
    Analytics::SetClientsForTests(registry);
    // Atomic, because the callback runs on whichever thread happens to report last.
    std::atomic<int> callbacks{0};
    Analytics::Initialize(false, [&callbacks] { ++callbacks; });
    EXPECT_FALSE(Analytics::IsInitialized());

    // Holds the threads until all eight have arrived. Without it the first could be done before
    // the last is created, and the reports would hardly overlap.
    std::latch go(kClients);
    std::vector<std::thread> threads;
    for (const auto& client : late) {
      threads.emplace_back([&go, client] {
        go.arrive_and_wait();
        client->Report();
      });
    }
    // After the joins no report is under way, so the count is final, and the latch and counter
    // outlive the threads that refer to them.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(callbacks.load(), 1);
    EXPECT_TRUE(Analytics::IsInitialized());
  }
}

TEST_F(AnalyticsStartupTest, TheHubStartsOnlyWhenTheLastClientHasReported) {
  auto late = std::make_shared<LateClient>();
  Analytics::SetClientsForTests({{Flags::Firebase, late}});
  Analytics::Initialize(false, [this] { ++startCallbacks; });
  EXPECT_EQ(startCallbacks, 0);
  EXPECT_FALSE(Analytics::IsInitialized());
  late->Report();
  EXPECT_EQ(startCallbacks, 1);
  EXPECT_TRUE(Analytics::IsInitialized());

  // A second start after a finished one only logs a line. Its callback is dropped, so the count
  // stays at 1.
  Analytics::Initialize(false, [this] { ++startCallbacks; });
  EXPECT_EQ(startCallbacks, 1);
  EXPECT_EQ(InfoLinesWith("Analytics already initialized"), 1u);
}

TEST_F(AnalyticsStartupTest, OffAndroidTheMobileClientIsReadyWhenInitializeReturns) {
  InitializeReady();
  EXPECT_EQ(startCallbacks, 1);
  EXPECT_TRUE(Analytics::IsClientReady(Flags::Firebase));
  // Without a dependency check nothing is left to wait for, so the default app is fetched and the
  // client reports within the start itself.
  EXPECT_EQ(mobile.CheckCount(), 0);
  EXPECT_EQ(mobile.DefaultAppFetches(), 1);
  EXPECT_TRUE(mobile.IsReady());
  EXPECT_EQ(InfoLinesWith("Initializing with 3 clients: FirebaseAnalytics, GAAnalytics, AdjustAnalytics"), 1u);
}

TEST_F(AnalyticsStartupTest, OnAndroidTheCheckRacesTheOtherReportsAndTheCallbackRunsOnce) {
  UseAndroid();
  mobile.SetCheckMode(FakeMobileAnalyticsSdk::CheckMode::Worker);
  std::atomic<int> callbacks{0};
  At(0);
  Analytics::Initialize(false, [&] { ++callbacks; });
  // The check may end on another thread after Initialize has returned. The expectations below hold
  // only once it is over.
  mobile.WaitForCheck();
  EXPECT_EQ(callbacks.load(), 1);
  EXPECT_TRUE(Analytics::IsInitialized());
  EXPECT_TRUE(Analytics::IsClientReady(Flags::Firebase));
  EXPECT_EQ(mobile.DefaultAppFetches(), 1);
}

TEST_F(AnalyticsStartupTest, ALastReportFromTheCheckThreadRunsTheCallbackThere) {
  UseAndroid();
  // Holds the check open until CompleteCheck, which makes the mobile client's report the last one
  // for certain.
  mobile.SetCheckMode(FakeMobileAnalyticsSdk::CheckMode::Manual);
  std::atomic<int> callbacks{0};
  std::thread::id ranOn;
  At(0);
  Analytics::Initialize(false, [&] {
    ++callbacks;
    ranOn = std::this_thread::get_id();
  });
  EXPECT_EQ(callbacks.load(), 0);
  std::thread::id checkThread;
  std::thread check([&] {
    checkThread = std::this_thread::get_id();
    mobile.CompleteCheck(DependencyStatus::Available);
  });
  // The join also orders the writes to ranOn and checkThread, which are plain variables, before
  // the reads below.
  check.join();
  EXPECT_EQ(callbacks.load(), 1);
  EXPECT_EQ(ranOn, checkThread);
  EXPECT_TRUE(Analytics::IsClientReady(Flags::Firebase));
}

// A client that cannot be used must still report, or the hub would wait for it for ever. Started
// and ready are therefore separate: the hub is initialized while this client is not ready.
TEST_F(AnalyticsStartupTest, AFailedCheckStillReportsOnceAndLeavesTheClientSkipped) {
  UseAndroid();
  mobile.SetCheckStatus(DependencyStatus::UnavailableMissing);
  InitializeReady();
  EXPECT_EQ(startCallbacks, 1);
  EXPECT_TRUE(Analytics::IsInitialized());
  EXPECT_FALSE(Analytics::IsClientReady(Flags::Firebase));
  EXPECT_FALSE(mobile.IsReady());
  EXPECT_EQ(mobile.DefaultAppFetches(), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UnavailableMissing"));

  // The event is addressed to all clients; the one that is not ready is passed over with a single
  // log line and the other two still receive it.
  Analytics::LogEvent(Flags::All, "Video Expired");
  EXPECT_TRUE(mobile.Events().empty());
  EXPECT_EQ(InfoLinesWith("Analytics.LogEvent(Video Expired). FirebaseAnalytics is not ready"), 1u);
  ASSERT_EQ(game.designEvents.size(), 1u);
  EXPECT_EQ(game.designEvents[0].name, "Video Expired");
  EXPECT_EQ(attribution.TrackedTokens(), (std::vector<std::string>{"Video Expired"}));
}

TEST_F(AnalyticsStartupTest, UntilTheCheckEndsEventsSkipOnlyTheMobileClient) {
  UseAndroid();
  mobile.SetCheckMode(FakeMobileAnalyticsSdk::CheckMode::Manual);
  InitializeReady();
  // Two of the three clients have reported, so the start callback is still held back, yet events
  // already go to the clients that are ready.
  EXPECT_EQ(startCallbacks, 0);
  Analytics::LevelStart(0);
  EXPECT_TRUE(mobile.Events().empty());
  EXPECT_EQ(InfoLinesWith("is not ready"), 1u);
  EXPECT_EQ(attribution.TrackedTokens(), (std::vector<std::string>{"h7bx3r"}));

  ASSERT_TRUE(mobile.CompleteCheck(DependencyStatus::Available));
  EXPECT_EQ(startCallbacks, 1);
  Analytics::LogEvent(Flags::AllButTenjin, "Video Expired");
  ASSERT_EQ(mobile.Events().size(), 1u);
  // The mobile client rewrites names, here "Video Expired" to lower case with an underscore for
  // the space.
  EXPECT_EQ(mobile.Events()[0].name, "video_expired");
}

TEST_F(AnalyticsStartupTest, GameAnalyticsTellsNewPlayersFromReturningOnes) {
  InitializeReady();
  EXPECT_EQ(game.dimension01, (std::vector<std::string>{"new_user"}));
  EXPECT_EQ(game.builds, (std::vector<std::string>{"2.3.4", "2.3.4"}));
  EXPECT_EQ(game.initializeCount, 1);

  // The next run of the same install, on the same preferences.
  Analytics::ResetForTests();
  Analytics::SetClockForTests([this] { return ticks; });
  // The recording SDK is not replaced between the two runs, so the first run's entry is removed to
  // leave only what the second one adds.
  game.dimension01.clear();
  InitializeReady();
  EXPECT_EQ(game.dimension01, (std::vector<std::string>{"returning_user"}));
  EXPECT_FALSE(Vantle::GAAnalytics::FirstLaunch());
}

TEST_F(AnalyticsStartupTest, TheStoredConsentIsAppliedAgainAtStart) {
  struct Case {
    GamePrefs::GDPRStatuses stored;
    std::vector<bool> consent;  // what the two analytics SDKs were told
    int forgets;
  };
  // An unknown status makes no consent call at all, which differs from passing on false. Only a
  // denial also makes the attribution SDK forget.
  const std::vector<Case> cases{
      {GamePrefs::GDPRStatuses::Unknown, {}, 0},
      {GamePrefs::GDPRStatuses::Accepted, {true}, 0},
      {GamePrefs::GDPRStatuses::Denied, {false}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stored));
    Analytics::ResetForTests();
    Analytics::SetClockForTests([this] { return ticks; });
    // New recorders for each case, so that the counts start at zero and hold the calls of one
    // start only.
    platform::FakeMobileAnalyticsSdk freshMobile;
    platform::FakeGameAnalyticsSdk freshGame;
    platform::FakeAttributionSdk freshAttribution;
    platform::MobileAnalyticsSdk::Install(&freshMobile);
    platform::GameAnalyticsSdk::Install(&freshGame);
    platform::AttributionSdk::Install(&freshAttribution);
    // Stored before Initialize, since that is where the answer is read and passed on.
    GamePrefs::SetGDPRStatus(c.stored);

    Analytics::Initialize(false, nullptr);
    EXPECT_EQ(freshMobile.ConsentCalls(), c.consent);
    EXPECT_EQ(freshGame.consent, c.consent);
    EXPECT_EQ(freshAttribution.ForgetCount(), c.forgets);
    // The attribution SDK was started before it was told to forget.
    EXPECT_EQ(freshAttribution.Starts().size(), 1u);
    Analytics::ResetForTests();
  }
  // The recorders installed in the loop are gone by now, so the fixture's own are put back before
  // its teardown can reach the SDKs.
  platform::MobileAnalyticsSdk::Install(&mobile);
  platform::GameAnalyticsSdk::Install(&game);
  platform::AttributionSdk::Install(&attribution);
}

TEST_F(AnalyticsStartupTest, ConsentAnswersReachEveryClient) {
  InitializeReady();
  Analytics::GrantGdpr();
  EXPECT_EQ(attribution.ForgetCount(), 0);  // granting forgets nothing
  Analytics::RevokeGdpr();
  EXPECT_EQ(mobile.ConsentCalls(), (std::vector<bool>{true, false}));
  EXPECT_EQ(game.consent, (std::vector<bool>{true, false}));
  EXPECT_EQ(attribution.ForgetCount(), 1);
}

}  // namespace
