// Load retries after failed loads, timed on the engine's scaled clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/services/ads/MediationFixture.h"

namespace adstest {
namespace {

enum class Kind { Interstitial, Rewarded };

// One script drives one run. Only an 'F' adds an entry to waits, so "FFFLF" pairs with {1, 2, 3,
// 1}: the load restarts the count and is not measured itself.
struct RetryCase {
  const char* name;
  Kind kind;
  // 'F' a failed load (its retry is waited out and measured), 'L' a load success.
  std::string script;
  // The measured wait of each 'F', in order, in whole seconds.
  std::vector<int> waits;
};

// 1, 2, ... n, each capped.
std::vector<int> Rising(int n, int cap) {
  std::vector<int> waits;
  // Rising(26, 25) therefore ends in 24, 25, 25.
  for (int i = 1; i <= n; ++i) waits.push_back(std::min(i, cap));
  return waits;
}

class RetryTest : public MediationTest, public ::testing::WithParamInterface<RetryCase> {
 protected:
  static constexpr double kFrame = 0.25;

  const char* LoadCall() const { return GetParam().kind == Kind::Interstitial ? "LoadInterstitial" : "LoadRewarded"; }
  void Fail() {
    if (GetParam().kind == Kind::Interstitial) {
      backend->FireInterstitialLoadFailed();
    } else {
      backend->FireRewardedLoadFailed();
    }
  }
  void Load() {
    if (GetParam().kind == Kind::Interstitial) {
      backend->FireInterstitialLoaded();
    } else {
      backend->FireRewardedLoaded();
    }
  }
  // Seconds of scaled time until the retry's load request.
  double WaitForRetry() {
    // Requests made earlier stay in the count, so the retry is recognised by the count going above
    // this value.
    const int before = backend->CountOf(LoadCall());
    const double start = engine::Time::time();
    // At normal time scale 200 frames of 0.25 make 50 seconds, twice the longest expected wait of
    // 25. If no request comes, the result is -1, which matches no expected wait.
    for (int frame = 0; frame < 200; ++frame) {
      Step(kFrame);
      if (backend->CountOf(LoadCall()) > before) return engine::Time::time() - start;
    }
    return -1;
  }
};

TEST_P(RetryTest, WaitsGrowBySecondsUpToTheCapAndResetOnALoad) {
  const RetryCase& c = GetParam();
  InitializeReady();
  Step();
  std::vector<int> measured;
  for (char step : c.script) {
    if (step == 'L') {
      Load();
      continue;
    }
    Fail();
    // Taking off one frame and adding 0.999 before truncating rounds up to whole seconds. With an
    // expected wait of 1, both 1.0 (1.749) and 1.25 (1.999) give 1, while 1.5 (2.249) gives 2 and
    // fails the comparison.
    const double waited = WaitForRetry();
    // The frame that passes the wait is at most one frame late.
    measured.push_back(waited < 0 ? -1 : static_cast<int>(waited - kFrame + 0.999));
  }
  EXPECT_EQ(measured, c.waits);
}

// The two kinds have different caps, 25 seconds for interstitials and 15 for rewarded videos, so
// their long scripts run to 26 and 17 failures to pass them.
INSTANTIATE_TEST_SUITE_P(
    Table, RetryTest,
    ::testing::Values(RetryCase{"InterstitialFiveFailures", Kind::Interstitial, "FFFFF", {1, 2, 3, 4, 5}},
                      RetryCase{"InterstitialLoadResets", Kind::Interstitial, "FFFLF", {1, 2, 3, 1}},
                      RetryCase{"InterstitialCapOnThe26th", Kind::Interstitial, std::string(26, 'F'), Rising(26, 25)},
                      RetryCase{"RewardedFiveFailures", Kind::Rewarded, "FFFFF", {1, 2, 3, 4, 5}},
                      RetryCase{"RewardedLoadResets", Kind::Rewarded, "FFLF", {1, 2, 1}},
                      RetryCase{"RewardedCapOnThe17th", Kind::Rewarded, std::string(17, 'F'), Rising(17, 15)}),
    [](const ::testing::TestParamInfo<RetryCase>& p) { return std::string(p.param.name); });

TEST_F(MediationTest, AFailureWhileARetryIsPendingSchedulesNothingMore) {
  InitializeReady();
  // Start-up lines are dropped so that the search below sees only what the two failures log.
  log.Clear();
  backend->FireInterstitialLoadFailed();
  backend->FireInterstitialLoadFailed();
  EXPECT_EQ(Mediation::InterstitialRetryDelayForTests(), 1);
  int retryLines = 0;
  for (const std::string& line : log.Texts(engine::LogLevel::Error)) {
    retryLines += line.find("DelayRequestInterstitial") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(retryLines, 1);
  // The other kind has its own pending retry.
  backend->FireRewardedLoadFailed();
  EXPECT_TRUE(Mediation::IsRewardedRetryPendingForTests());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Mediation.DelayRequestRewardedVideo: Request new rewarded video in 1 seconds"));

  // Two seconds of frames outlast the one-second waits of both kinds. Two interstitial failures
  // still lead to a single request, and sending it ends the pending state.
  for (int i = 0; i < 8; ++i) Step(0.25);
  EXPECT_EQ(backend->CountOf("LoadInterstitial"), 1);
  EXPECT_EQ(backend->CountOf("LoadRewarded"), 1);
  EXPECT_FALSE(Mediation::IsInterstitialRetryPendingForTests());
}

TEST_F(MediationTest, RetriesStandStillAtTimeScaleZero) {
  InitializeReady();
  engine::Time::SetTimeScale(0);
  backend->FireInterstitialLoadFailed();
  // At normal speed these ten seconds would cover the one-second wait ten times over; at scale
  // zero the wait must not advance at all.
  for (int i = 0; i < 20; ++i) Step(0.5);
  EXPECT_EQ(backend->CountOf("LoadInterstitial"), 0);
  engine::Time::SetTimeScale(1);
  // One and a half seconds are enough for the whole wait once the clock runs again.
  for (int i = 0; i < 6; ++i) Step(0.25);
  EXPECT_EQ(backend->CountOf("LoadInterstitial"), 1);
}

TEST_F(MediationTest, WithoutAnExecutorAFailedLoadIsNotRetried) {
  InitializeReady();
  // With the executor gone the failure must leave no trace of a retry: the delay stays 0 and no
  // retry line is logged.
  Executor::ResetForTests();
  backend->FireInterstitialLoadFailed();
  EXPECT_EQ(Mediation::InterstitialRetryDelayForTests(), 0);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "DelayRequestInterstitial"));
}

}  // namespace
}  // namespace adstest
