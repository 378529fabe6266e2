/*
 * Drives FakeAdSdk through its public calls and compares the text lines an AdCallbackRecorder
 * keeps for the callbacks, together with readiness, consent state and the fake's own record of
 * calls. The fixture wires recorder to fake, so a test scripts an outcome, makes the request or
 * show call and then reads the lines. With inline delivery the lines are there when the call
 * returns. Held delivery needs DeliverHeld first, and worker delivery needs Drain or the fake's
 * destruction. A script has to be queued before the call that is to use it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads/FakeAdSdk.h"
#include "tests/platform/ads/AdCallbackRecorder.h"

namespace {

using platform::AdBannerPosition;
using platform::AdSdk;
using platform::AdSdkCallbacks;
using platform::AdSize;
using platform::FakeAdSdk;
using Lines = std::vector<std::string>;

const std::string kUnit = "9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b";

class FakeAdSdkTest : public ::testing::Test {
 protected:
  // Inline is the default so that expectations can directly follow a call without any waiting; the
  // worker fixture passes another mode.
  explicit FakeAdSdkTest(FakeAdSdk::Delivery delivery = FakeAdSdk::Delivery::Inline) : sdk(delivery) {
    sdk.SetCallbacks(recorder.Callbacks());
  }

  // Declared before sdk, so it is built first and destroyed last. Callbacks that sdk still
  // delivers while it is being destroyed then reach a live recorder.
  adtest::AdCallbackRecorder recorder;
  FakeAdSdk sdk;
};

struct RewardedCase {
  // Becomes the last part of the test's name, so it has to be unique within the suite and made of
  // characters GoogleTest accepts there, without spaces.
  const char* name;
  FakeAdSdk::ShowResult result;
  Lines expected;
};

class FakeAdSdkRewardedTest : public FakeAdSdkTest, public ::testing::WithParamInterface<RewardedCase> {};

// One body serves all four show results: load a video, script how its showing ends, show it, then
// compare the whole sequence. Order matters, since CloseWithoutReward and RewardAfterClose differ
// from the normal run only in whether and when the reward line comes.
TEST_P(FakeAdSdkRewardedTest, ScriptedShowGivesItsSequence) {
  sdk.RequestRewarded(kUnit, {});
  ASSERT_TRUE(sdk.HasRewarded(kUnit));
  FakeAdSdk::ShowScript script;
  script.result = GetParam().result;
  script.label = "coins";
  // An unscripted show rewards 1, as the worker test below expects, so 2.5 in the reward line
  // proves that the script was used.
  script.amount = 2.5f;
  sdk.ScriptRewardedShow(script);
  // Drops the rewardedLoaded line left by the request, so that the expected lines hold the show
  // alone.
  recorder.Clear();

  sdk.ShowRewarded(kUnit, "");

  EXPECT_EQ(recorder.lines(), GetParam().expected);
  // Holds for the DisplayFailure row as well: a video that failed to play has to be requested
  // again.
  EXPECT_FALSE(sdk.HasRewarded(kUnit)) << "a shown video is used up";
}

// These strings are built from kUnit during static initialisation, which runs from top to bottom
// within a file, so they have to stay below it. The label and amount in kReward must match the
// script set in the test body.
const std::string kShown = "rewardedShown(" + kUnit + ")";
const std::string kReward = "rewardReceived(" + kUnit + ", coins, 2.5)";
const std::string kClosed = "rewardedClosed(" + kUnit + ")";

INSTANTIATE_TEST_SUITE_P(
    Sequences, FakeAdSdkRewardedTest,
    ::testing::Values(RewardedCase{"RewardThenClose", FakeAdSdk::ShowResult::Completed, {kShown, kReward, kClosed}},
                      RewardedCase{"CloseWithoutReward", FakeAdSdk::ShowResult::ClosedWithoutReward, {kShown, kClosed}},
                      RewardedCase{"RewardAfterClose", FakeAdSdk::ShowResult::RewardAfterClose, {kShown, kClosed, kReward}},
                      RewardedCase{"DisplayFailure", FakeAdSdk::ShowResult::DisplayFailure,
                                   {"rewardedFailedToPlay(" + kUnit + ", DISPLAY_FAILED)"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoadCase {
  const char* name;
  bool rewarded;
  FakeAdSdk::LoadResult result;
  Lines expected;
  // Readiness once the callbacks have run. It is not the same as having seen a loaded line: the
  // expired rows report loaded first and still end up not ready.
  bool readyAfter;
};

class FakeAdSdkLoadTest : public FakeAdSdkTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(FakeAdSdkLoadTest, ScriptedLoadGivesItsCallbacksAndReadiness) {
  const LoadCase& c = GetParam();
  // The error text goes into each script whatever the result, but it shows up only in the lines of
  // the Failed rows.
  FakeAdSdk::LoadScript script{c.result, "NETWORK"};
  if (c.rewarded) {
    sdk.ScriptRewardedLoad(script);
    sdk.RequestRewarded("u", {});
  } else {
    sdk.ScriptInterstitialLoad(script);
    sdk.RequestInterstitial("u", "", "");
  }
  EXPECT_EQ(recorder.lines(), c.expected);
  // Inline delivery has already run the callbacks here, so readiness is final and can be asked for
  // without a wait.
  EXPECT_EQ(c.rewarded ? sdk.HasRewarded("u") : sdk.IsInterstitialReady("u"), c.readyAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, FakeAdSdkLoadTest,
    ::testing::Values(
        LoadCase{"InterstitialLoaded", false, FakeAdSdk::LoadResult::Loaded, {"interstitialLoaded(u)"}, true},
        LoadCase{"InterstitialFailed", false, FakeAdSdk::LoadResult::Failed, {"interstitialFailed(u, NETWORK)"}, false},
        LoadCase{"InterstitialExpired", false, FakeAdSdk::LoadResult::LoadedThenExpired,
                 {"interstitialLoaded(u)", "interstitialExpired(u)"}, false},
        LoadCase{"RewardedLoaded", true, FakeAdSdk::LoadResult::Loaded, {"rewardedLoaded(u)"}, true},
        LoadCase{"RewardedFailed", true, FakeAdSdk::LoadResult::Failed, {"rewardedFailedToLoad(u, NETWORK)"}, false},
        LoadCase{"RewardedExpired", true, FakeAdSdk::LoadResult::LoadedThenExpired,
                 {"rewardedLoaded(u)", "rewardedExpired(u)"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeAdSdkTest, ScriptsAreUsedOncePerRequestOldestFirst) {
  sdk.ScriptRewardedLoad({FakeAdSdk::LoadResult::Failed, "FIRST"});
  sdk.ScriptRewardedLoad({FakeAdSdk::LoadResult::Failed, "SECOND"});
  // Three requests meet two scripts. The first two take FIRST and SECOND in the order they were
  // queued, and the third finds no script left and falls back to a successful load.
  for (int i = 0; i < 3; ++i) sdk.RequestRewarded("u", {});
  EXPECT_EQ(recorder.lines(),
            (Lines{"rewardedFailedToLoad(u, FIRST)", "rewardedFailedToLoad(u, SECOND)", "rewardedLoaded(u)"}));
}

// Nothing was requested, so neither ad exists. The rewarded call answers with a failure callback,
// while the interstitial call leaves no line at all; the single expected line covers both.
TEST_F(FakeAdSdkTest, ShowingWhatIsNotLoadedFailsTheVideoAndIgnoresTheInterstitial) {
  sdk.ShowRewarded("u", "");
  sdk.ShowInterstitial("u");
  EXPECT_EQ(recorder.lines(), (Lines{"rewardedFailedToPlay(u, NO_AD_LOADED)"}));
}

TEST_F(FakeAdSdkTest, InterstitialShowReportsImpressionAndClickBeforeDismissal) {
  sdk.RequestInterstitial("u", "", "");
  FakeAdSdk::ShowScript script;
  script.clicked = true;
  script.impressionJson = R"({"adunit":"u"})";
  sdk.ScriptInterstitialShow(script);
  recorder.Clear();
  sdk.ShowInterstitial("u");
  EXPECT_EQ(recorder.lines(), (Lines{"interstitialShown(u)", "impressionTracked(u)", "interstitialClicked(u)",
                                     "interstitialDismissed(u)"}));
  // The impression's JSON is kept apart from the lines, which name just the unit, so the payload
  // needs its own check that it arrived unchanged.
  EXPECT_EQ(recorder.impressions(), (Lines{R"({"adunit":"u"})"}));
}

// Raise takes a pointer to a callback member plus its arguments and calls it with no ad loaded and
// no script. A NaN amount and malformed JSON come through as given, which lets other tests feed
// bad values to their own callbacks.
TEST_F(FakeAdSdkTest, RaiseDeliversAnyArgumentsUnchecked) {
  sdk.Raise(&AdSdkCallbacks::rewardReceived, std::string("u"), std::string("coins"),
            std::numeric_limits<float>::quiet_NaN());
  sdk.Raise(&AdSdkCallbacks::impressionTracked, std::string("u"), std::string("{not json"));
  // Stops the test when a line is missing, since the next check indexes into the list.
  ASSERT_EQ(recorder.lines().size(), 2u);
  EXPECT_EQ(recorder.lines()[0], "rewardReceived(u, coins, nan)");
  EXPECT_EQ(recorder.impressions(), (Lines{"{not json"}));
}

TEST_F(FakeAdSdkTest, InitialisationReportsApplicabilityAndConsentIsRemembered) {
  // An empty optional means that applicability is not known yet, which differs from a known false.
  EXPECT_FALSE(sdk.IsConsentApplicable().has_value());
  sdk.SetConsentApplicable(true);
  sdk.Initialize({"unit", {"RewardedAdapter", "InterstitialAdapter"}});
  EXPECT_EQ(recorder.lines(), (Lines{"initialised(true)"}));
  EXPECT_EQ(sdk.IsConsentApplicable(), std::optional<bool>(true));
  ASSERT_TRUE(sdk.configuration().has_value());
  EXPECT_EQ(sdk.configuration()->mediatedNetworks, (Lines{"RewardedAdapter", "InterstitialAdapter"}));

  // Knowing that consent applies does not set a status; it stays Unknown until GrantConsent or
  // RevokeConsent is called.
  EXPECT_EQ(sdk.CurrentConsentStatus(), platform::AdConsentStatus::Unknown);
  sdk.GrantConsent();
  EXPECT_EQ(sdk.CurrentConsentStatus(), platform::AdConsentStatus::Granted);
  sdk.RevokeConsent();
  EXPECT_EQ(sdk.CurrentConsentStatus(), platform::AdConsentStatus::Denied);
}

TEST_F(FakeAdSdkTest, HeldInitialisationReportsOnlyWhenCompleted) {
  sdk.SetAutoInitialize(false);
  sdk.Initialize({"unit", {}});
  EXPECT_TRUE(recorder.lines().empty());
  EXPECT_FALSE(sdk.IsInitialized());
  sdk.CompleteInitialization();
  // The second completion must add no line, so the callback is expected exactly once. It says none
  // because this test never sets whether consent applies.
  sdk.CompleteInitialization();
  EXPECT_EQ(recorder.lines(), (Lines{"initialised(none)"}));
  EXPECT_TRUE(sdk.IsInitialized());
}

TEST_F(FakeAdSdkTest, EveryCallIsRecordedWithItsArguments) {
  sdk.CreateBanner("b", AdBannerPosition::TopRight, AdSize{320, 50});
  sdk.ShowBanner("b", false);
  platform::AdRewardedRequest request;
  sdk.RequestRewarded("r", request);
  sdk.LoadPluginsForAdUnits({"b"});
  sdk.DestroyBanner("b");

  const auto calls = sdk.calls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].method, "CreateBanner");
  // The arguments leave out the unit name. The position is recorded as its number, here 2 for
  // TopRight, and the size as width x height.
  EXPECT_EQ(calls[0].args, (Lines{"2", "320x50"}));
  EXPECT_EQ(calls[1].args, (Lines{"false"}));
  // These are the values of an untouched AdRewardedRequest, so changing its defaults breaks this
  // line.
  EXPECT_EQ(calls[2].args, (Lines{"", "", "", "", "99999", "99999"}));
  EXPECT_EQ(calls[3].args, (Lines{"b"}));
  EXPECT_EQ(sdk.CountOf("DestroyBanner"), 1u);
  // Showing, plugin loading and destroying are recorded as calls but raise no callback, so five
  // calls give two lines. The 50 is the height of the requested size.
  EXPECT_EQ(recorder.lines(), (Lines{"bannerLoaded(b, 50)", "rewardedLoaded(r)"}));
}

TEST_F(FakeAdSdkTest, HeldCallbacksWaitForTheTest) {
  sdk.SetDelivery(FakeAdSdk::Delivery::Held);
  sdk.RequestRewarded("u", {});
  EXPECT_TRUE(recorder.lines().empty());
  // Readiness changes when the callback is delivered, not when the request is made, so a caller
  // cannot see an ad as ready ahead of its loaded callback.
  EXPECT_FALSE(sdk.HasRewarded("u")) << "ready only once the SDK says so";
  EXPECT_EQ(sdk.HeldCount(), 1u);
  sdk.DeliverHeld();
  EXPECT_EQ(recorder.lines(), (Lines{"rewardedLoaded(u)"}));
  EXPECT_TRUE(sdk.HasRewarded("u"));
}

class FakeAdSdkWorkerTest : public FakeAdSdkTest {
 protected:
  FakeAdSdkWorkerTest() : FakeAdSdkTest(FakeAdSdk::Delivery::Worker) {}
};

TEST_F(FakeAdSdkWorkerTest, CallbacksComeFromOneOtherThreadInOrder) {
  sdk.RequestRewarded("u", {});
  // Lets the load finish on the worker before the show; a show with no ad loaded would report
  // NO_AD_LOADED instead.
  sdk.Drain();
  sdk.ShowRewarded("u", "");
  sdk.Drain();
  EXPECT_EQ(recorder.lines(),
            (Lines{"rewardedLoaded(u)", "rewardedShown(u)", "rewardReceived(u, coins, 1)", "rewardedClosed(u)"}));
  const auto threads = recorder.threads();
  ASSERT_FALSE(threads.empty());
  for (std::thread::id id : threads) {
    EXPECT_NE(id, std::this_thread::get_id());
    // Comparing with the first id shows that one single thread delivered the whole sequence, not
    // merely some thread other than the test's.
    EXPECT_EQ(id, threads.front());
  }
}

TEST_F(FakeAdSdkWorkerTest, CallsFromSeveralThreadsAreAllRecordedAndDelivered) {
  std::vector<std::thread> callers;
  for (int t = 0; t < 4; ++t)
    callers.emplace_back([this, t]() {
      // Each thread requests its own unit 25 times, so four threads make 100 calls. Repeated
      // requests for a unit that is already loaded still count and still report.
      for (int i = 0; i < 25; ++i) sdk.RequestInterstitial("unit" + std::to_string(t), "", "");
    });
  // Joining before Drain matters: a caller still running could queue more callbacks after the
  // drain and the counts would come out short.
  for (std::thread& caller : callers) caller.join();
  sdk.Drain();
  EXPECT_EQ(sdk.CountOf("RequestInterstitial"), 100u);
  EXPECT_EQ(recorder.lines().size(), 100u);
  for (int t = 0; t < 4; ++t) EXPECT_TRUE(sdk.IsInterstitialReady("unit" + std::to_string(t)));
}

// Uses no fixture because the fake has to die while the test is still running. Leaving the inner
// scope destroys it with no Drain before, and the 50 lines show that queued callbacks were
// delivered and not dropped. The recorder sits outside the scope so that it outlives the worker.
TEST(FakeAdSdkLifetime, DestructionDeliversWhatWasQueuedAndJoins) {
  adtest::AdCallbackRecorder recorder;
  {
    FakeAdSdk sdk(FakeAdSdk::Delivery::Worker);
    sdk.SetCallbacks(recorder.Callbacks());
    for (int i = 0; i < 50; ++i) sdk.RequestRewarded("u", {});
  }
  EXPECT_EQ(recorder.lines().size(), 50u);
}

}  // namespace
