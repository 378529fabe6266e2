// The live back-end on the scripted ad SDK: its SDK calls, its callbacks
// turned into events on the main thread, rewards and impressions from the
// SDK's thread, and the whole facade on top of it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/ads/FakeAdSdk.h"
#include "platform/analytics/FakeAttributionSdk.h"
#include "platform/analytics/FakeMobileAnalyticsSdk.h"
#include "services/ads/MopubAds.h"
#include "tests/services/ads/EventRecorder.h"
#include "tests/services/ads/MediationFixture.h"

namespace adstest {
namespace {

using platform::AdSdkCallbacks;
using platform::FakeAdSdk;
using Position = Mediation::BannerPosition;

// Built as std::string so that the expected event texts further down can be put together with plus
// signs and compared directly.
const std::string kBanner(MopubAds::BannerAdUnit);
const std::string kInterstitial(MopubAds::InterstitialAdUnit);
const std::string kRewarded(MopubAds::RewardedVideoAdUnit);

// The SDK pointers installed globally refer to members of this fixture, while a test creates its
// MopubAds as a local in the test body. The back-end is therefore gone before the fakes it talks
// to. Keep that order when adding tests: fakes installed first, back-end created second.
class MopubAdsTest : public AdsEngineTest {
 protected:
  // The delivery mode decides which thread the SDK callbacks run on. Inline runs them within the
  // call that raises them, so a test can look at direct effects at once. Analytics is reset before
  // the recording client goes in, so the client list starts without leftovers from an earlier
  // test.
  explicit MopubAdsTest(FakeAdSdk::Delivery delivery = FakeAdSdk::Delivery::Inline) : sdk(delivery) {
    platform::MobileAnalyticsSdk::Install(&mobile);
    platform::AttributionSdk::Install(&attribution);
    Analytics::ResetForTests();
    Analytics::SetClientsForTests({{Analytics::ClientFlags::Firebase, firebase}});
  }
  // Drain comes first because a callback still running on the worker could report an impression to
  // the two fakes. They may be uninstalled once the worker is idle, and the members themselves are
  // destroyed after this body.
  ~MopubAdsTest() override {
    sdk.Drain();
    Analytics::ResetForTests();
    platform::AttributionSdk::Install(nullptr);
    platform::MobileAnalyticsSdk::Install(nullptr);
  }

  // Gives the arguments of the latest call, so a second ShowBanner is judged by its own flag and
  // not by the first one's. If the method was not called, a marker text comes back, which fails
  // the comparison with a readable message instead of reading back() of an empty vector.
  std::vector<std::string> Args(const std::string& method) const {
    const auto calls = sdk.CallsTo(method);
    return calls.empty() ? std::vector<std::string>{"<no call>"} : calls.back().args;
  }

  FakeAdSdk sdk;
  platform::FakeMobileAnalyticsSdk mobile;
  platform::FakeAttributionSdk attribution;
  std::shared_ptr<RecordingClient> firebase = std::make_shared<RecordingClient>();
};

// Callbacks arrive from another thread here. A test calls Drain before it reads what they did, and
// then Step if the result is queued for the main thread.
class MopubAdsWorkerTest : public MopubAdsTest {
 protected:
  MopubAdsWorkerTest() : MopubAdsTest(FakeAdSdk::Delivery::Worker) {}
};

struct PositionCase {
  // An int rather than the enum, so the table can hold numbers outside the mapped positions, such
  // as -1.
  int position;
  int sdkPosition;
};

class BannerPositionTest : public MopubAdsTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(BannerPositionTest, MapsOneToOneAndAnythingElseToBottomCentre) {
  MopubAds ads(&sdk);
  ads.LoadBanner(static_cast<Position>(GetParam().position));
  const auto calls = sdk.CallsTo("CreateBanner");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].unit, kBanner);
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{std::to_string(GetParam().sdkPosition), "320x50"}));
}

// 0, 3 and 6 pass through unchanged. 7 and -1 lie just outside that range and 9 further out, and
// each of them becomes 5.
INSTANTIATE_TEST_SUITE_P(Table, BannerPositionTest,
                         ::testing::Values(PositionCase{0, 0}, PositionCase{3, 3}, PositionCase{6, 6},
                                           PositionCase{9, 5}, PositionCase{-1, 5}, PositionCase{7, 5}));

// The loads have to come before the availability checks and the shows, since it is the inline
// answer to a load that makes an ad available.
TEST_F(MopubAdsTest, EachOperationMakesItsSdkCall) {
  MopubAds ads(&sdk);
  ads.ShowBanner();
  EXPECT_EQ(Args("ShowBanner"), std::vector<std::string>{"true"});
  ads.HideBanner();
  // Args looks at the newest call, so this reads the false of HideBanner although the earlier true
  // is still in the call list.
  EXPECT_EQ(Args("ShowBanner"), std::vector<std::string>{"false"});
  ads.DestroyBanner();
  EXPECT_EQ(sdk.CallsTo("DestroyBanner").at(0).unit, kBanner);
  ads.LoadInterstitial();
  EXPECT_EQ(sdk.CallsTo("RequestInterstitial").at(0).unit, kInterstitial);
  EXPECT_EQ(Args("RequestInterstitial"), (std::vector<std::string>{"", ""}));
  ads.LoadRewarded();
  ASSERT_EQ(sdk.rewardedRequests().size(), 1u);
  EXPECT_EQ(sdk.rewardedRequests()[0], platform::AdRewardedRequest{});
  // The line above compares with a default request, so it would still pass if the default itself
  // changed. Checking the latitude by number pins that default.
  EXPECT_EQ(sdk.rewardedRequests()[0].latitude, 99999.0);
  EXPECT_EQ(sdk.CallsTo("RequestRewarded").at(0).unit, kRewarded);
  // Inline delivery: both ads are ready now.
  EXPECT_TRUE(ads.IsInterstitialAvailable());
  EXPECT_TRUE(ads.IsRewardedAvailable());
  ads.ShowRewarded();
  EXPECT_EQ(sdk.CallsTo("ShowRewarded").at(0).unit, kRewarded);
  EXPECT_EQ(Args("ShowRewarded"), std::vector<std::string>{""});
  ads.ShowInterstitial();
  EXPECT_EQ(sdk.CallsTo("ShowInterstitial").at(0).unit, kInterstitial);
}

// The back-end has two ways to change consent, and both must end in the same SDK calls.
TEST_F(MopubAdsTest, ConsentIsTheSdksConsent) {
  MopubAds ads(&sdk);
  EXPECT_FALSE(ads.HasUserConsent());
  ads.SetHasUserConsent(true);
  EXPECT_TRUE(ads.HasUserConsent());
  ads.SetHasUserConsent(false);
  EXPECT_FALSE(ads.HasUserConsent());
  ads.GrantGdpr();
  ads.RevokeGdpr();
  // One grant comes from SetHasUserConsent(true) and one from GrantGdpr. The two revokes pair up
  // in the same way.
  EXPECT_EQ(sdk.CountOf("GrantConsent"), 2u);
  EXPECT_EQ(sdk.CountOf("RevokeConsent"), 2u);
}

// Initialization finishes in two stages. The worker's callback makes the GDPR answer readable as
// soon as Drain returns, while the ready step is queued and runs in the next Step, on the thread
// that calls it.
TEST_F(MopubAdsWorkerTest, InitializationConfiguresTheSdkAndReportsReadyOnTheMainThread) {
  // Set before Initialize, because the answer is taken from the SDK during initialization and
  // later checked both as a value and in the log line.
  sdk.SetConsentApplicable(true);
  MopubAds ads(&sdk);
  bool ready = false;
  std::thread::id readyThread;
  ads.Initialize([&] {
    ready = true;
    readyThread = std::this_thread::get_id();
  });
  sdk.Drain();
  EXPECT_EQ(ads.IsGdprApplicable(), std::optional<bool>(true));
  EXPECT_FALSE(ready) << "the ready step waits for the main thread";
  Step();
  EXPECT_TRUE(ready);
  EXPECT_EQ(readyThread, std::this_thread::get_id());

  ASSERT_TRUE(sdk.configuration().has_value());
  EXPECT_EQ(sdk.configuration()->adUnitId, kRewarded);
  EXPECT_EQ(sdk.configuration()->mediatedNetworks,
            (std::vector<std::string>{std::string(MopubAds::RewardedAdapterConfiguration),
                                      std::string(MopubAds::InterstitialAdapterConfiguration)}));
  const auto plugins = sdk.CallsTo("LoadPluginsForAdUnits");
  // One call for each ad unit, in the order banner, interstitial, rewarded. The size is asserted
  // first because the next lines index into the list.
  ASSERT_EQ(plugins.size(), 3u);
  EXPECT_EQ(plugins[0].args, std::vector<std::string>{kBanner});
  EXPECT_EQ(plugins[1].args, std::vector<std::string>{kInterstitial});
  EXPECT_EQ(plugins[2].args, std::vector<std::string>{kRewarded});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "MopubAds.Initialize: MAX starts initializing"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "MopubAds.OnInitialized: MopubAds initialized, IsGdprApplicable? True"));
}

// The callbacks take different arguments, so a case holds a function that raises its own callback.
// An empty event list means that the callback must produce no event.
struct CallbackCase {
  const char* name;
  std::function<void(FakeAdSdk&)> raise;
  std::vector<std::string> events;
};

class CallbackMappingTest : public MopubAdsTest, public ::testing::WithParamInterface<CallbackCase> {};

// Initialize subscribes the callbacks, and the Step and clear that follow throw away whatever
// initialization itself reported. Three frames run after the raise instead of one, so an event
// sent twice or a frame late would also end up in the list and fail the comparison.
TEST_P(CallbackMappingTest, EachSdkCallbackBecomesItsEvent) {
  MopubAds ads(&sdk);
  ads.Initialize(nullptr);
  EventRecorder recorder(ads);
  Step();
  recorder.seen.clear();
  GetParam().raise(sdk);
  Run(3);
  EXPECT_EQ(recorder.seen, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CallbackMappingTest,
    ::testing::Values(
        CallbackCase{"InterstitialLoaded", [](FakeAdSdk& s) { s.Raise(&AdSdkCallbacks::interstitialLoaded, kInterstitial); },
                     {"InterstitialLoaded(" + kInterstitial + ")"}},
        CallbackCase{"InterstitialFailed",
                     [](FakeAdSdk& s) { s.Raise(&AdSdkCallbacks::interstitialFailed, kInterstitial, std::string("E")); },
                     {"InterstitialLoadFailed(" + kInterstitial + ", E)"}},
        CallbackCase{"InterstitialShown", [](FakeAdSdk& s) { s.Raise(&AdSdkCallbacks::interstitialShown, kInterstitial); },
                     {"InterstitialDisplayed(" + kInterstitial + ")"}},
        CallbackCase{"InterstitialDismissed",
                     [](FakeAdSdk& s) { s.Raise(&AdSdkCallbacks::interstitialDismissed, kInterstitial); },
                     {"InterstitialDismissed(" + kInterstitial + ")"}},
        CallbackCase{"InterstitialExpired",
                     [](FakeAdSdk& s) { s.Raise(&AdSdkCallbacks::interstitialExpired, kInterstitial); },
                     {"InterstitialExpired(" + kInterstitial + ")"}},
        CallbackCase{"RewardedLoaded", [](FakeAdSdk& s) { s.Raise(&AdSdkCallbacks::rewardedLoaded, kRewarded); },
                     {"RewardedLoaded(" + kRewarded + ")"}},
        CallbackCase{"RewardedFailedToLoad",
                     [](FakeAdSdk& s) { s.Raise(&AdSdkCallbacks::rewardedFailedToLoad, kRewarded, std::string("E")); },
                     {"RewardedLoadFailed(" + kRewarded + ", E)"}},
        CallbackCase{"RewardedFailedToPlay",
                     [](FakeAdSdk& s) { s.Raise(&AdSdkCallbacks::rewardedFailedToPlay, kRewarded, std::string("E")); },
                     {"RewardedDisplayFailed(" + kRewarded + ", E)"}},
        CallbackCase{"RewardedShown", [](FakeAdSdk& s) { s.Raise(&AdSdkCallbacks::rewardedShown, kRewarded); },
                     {"RewardedDisplayed(" + kRewarded + ")"}},
        CallbackCase{"RewardedClosed", [](FakeAdSdk& s) { s.Raise(&AdSdkCallbacks::rewardedClosed, kRewarded); },
                     {"RewardedDismissed(" + kRewarded + ")"}},
        CallbackCase{"RewardedExpired", [](FakeAdSdk& s) { s.Raise(&AdSdkCallbacks::rewardedExpired, kRewarded); },
                     {"RewardedExpired(" + kRewarded + ")"}},
        CallbackCase{"ClicksAreNotSubscribed",
                     [](FakeAdSdk& s) {
                       // Both click callbacks are raised in one case, so an event from either
                       // would break the expected empty list.
                       s.Raise(&AdSdkCallbacks::interstitialClicked, kInterstitial);
                       s.Raise(&AdSdkCallbacks::rewardedClicked, kRewarded);
                     },
                     {}},
        CallbackCase{"BannerCallbacksOnlyLog",
                     [](FakeAdSdk& s) {
                       // The banner callbacks reach the back-end but stop at the log. Their lines
                       // are checked in the next test, so this case covers just the absence of
                       // events.
                       s.Raise(&AdSdkCallbacks::bannerLoaded, kBanner, 50.0f);
                       s.Raise(&AdSdkCallbacks::bannerFailed, kBanner, std::string("R"));
                     },
                     {}}),
    [](const ::testing::TestParamInfo<CallbackCase>& p) { return std::string(p.param.name); });

TEST_F(MopubAdsTest, BannerCallbacksWriteTheirLines) {
  MopubAds ads(&sdk);
  ads.Initialize(nullptr);
  // No Step follows, so the lines have to be written within the callback itself and not by work
  // queued for the main thread.
  sdk.Raise(&AdSdkCallbacks::bannerLoaded, kBanner, 50.0f);
  sdk.Raise(&AdSdkCallbacks::bannerFailed, kBanner, std::string("no fill"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "MopubAds.OnBannerAdLoadedEvent: " + kBanner));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "MopubAds.OnBannerAdLoadFailedEvent: " + kBanner + " (reason=no fill)"));
}

struct RewardAmountCase {
  const char* name;
  float amount;
  int expected;
};

class RewardAmountTest : public MopubAdsWorkerTest, public ::testing::WithParamInterface<RewardAmountCase> {};

// The reward makes the same trip as in a game: raised on the worker, finished by Drain, turned
// into an event by Step. The first Drain and Step use up the initialization work, so after the
// clear the list can hold nothing but the reward.
TEST_P(RewardAmountTest, TheSdksAmountIsTruncatedAndGuarded) {
  MopubAds ads(&sdk);
  ads.Initialize(nullptr);
  EventRecorder recorder(ads);
  sdk.Drain();
  Step();
  recorder.seen.clear();
  sdk.Raise(&AdSdkCallbacks::rewardReceived, kRewarded, std::string("coins"), GetParam().amount);
  sdk.Drain();
  Step();
  EXPECT_EQ(recorder.seen, std::vector<std::string>{"RewardReceived(" + kRewarded + ", Reward(coins, " +
                                                    std::to_string(GetParam().expected) + "))"});
}

// Truncation goes towards zero, so -2.9 gives -2 where rounding down would give -3. 3e9 is above
// the largest 32-bit int, 2147483647, and converting such a float, an infinity or NaN directly to
// int is undefined in C++. The expected results are therefore the nearest int limit, and 0 for
// NaN.
INSTANTIATE_TEST_SUITE_P(
    Table, RewardAmountTest,
    ::testing::Values(RewardAmountCase{"TwoPointNine", 2.9f, 2}, RewardAmountCase{"NegativeTwoPointNine", -2.9f, -2},
                      RewardAmountCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
                      RewardAmountCase{"Huge", 3e9f, std::numeric_limits<int>::max()},
                      RewardAmountCase{"HugeNegative", -3e9f, std::numeric_limits<int>::min()},
                      RewardAmountCase{"Infinity", std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<int>::max()}),
    [](const ::testing::TestParamInfo<RewardAmountCase>& p) { return std::string(p.param.name); });

// Every value is a JSON string, even the revenue and the priority. The object has 14 fields, and
// the expected event has 13 parameters because id is not among them.
const std::string kImpression =
    R"({"adunit":"u","adunit_name":"Rewarded","adunit_format":"Rewarded Video","id":"imp-1","currency":"USD",)"
    R"("publisher_revenue":"0.0125","network_name":"net","network_placement_id":"p1","adgroup_id":"g1",)"
    R"("adgroup_name":"Group","adgroup_type":"network","adgroup_priority":"10","country":"DE","precision":"exact"})";

// The analytics event and the revenue report have separate flags because one can go out without
// the other. errorLines is an exact count, so an extra error fails the case too.
struct ImpressionCase {
  const char* name;
  std::string json;
  bool mobileReady;
  bool eventSent;
  bool revenueSent;
  std::size_t errorLines;
};

class ImpressionTest : public MopubAdsWorkerTest, public ::testing::WithParamInterface<ImpressionCase> {
 protected:
  // Takes the Firebase place in the client list but never becomes ready. The using declaration
  // keeps the base class's other LogEvent overloads visible, which the override below would
  // otherwise hide.
  class NotReadyClient final : public Vantle::AbstractAnalytics {
   public:
    using AbstractAnalytics::LogEvent;
    bool Ready() const override { return false; }
    std::string Name() const override { return "NotReady"; }
    void Initialize(OnComplete) override {}
    void LogEvent(std::string_view, std::optional<float>, const std::optional<EventData>&) override {}
  };
};

TEST_P(ImpressionTest, SendsAReadImpressionAndSkipsTheRest) {
  const ImpressionCase& c = GetParam();
  // Replaces the fixture's recording client before the back-end exists, so the impression meets
  // the client that is not ready.
  if (!c.mobileReady) {
    Analytics::SetClientsForTests({{Analytics::ClientFlags::Firebase, std::make_shared<NotReadyClient>()}});
  }
  MopubAds ads(&sdk);
  ads.Initialize(nullptr);
  sdk.Drain();
  // Cleared after initialization has drained, so the error count below belongs to the impression
  // alone.
  log.Clear();
  // Delivered on the SDK's worker thread, as the real callback is.
  sdk.Raise(&AdSdkCallbacks::impressionTracked, kRewarded, c.json);
  // There is no Step after this. The impression is handled entirely on the worker thread, and
  // Drain alone is enough to make its results visible here.
  sdk.Drain();

  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[MopubAds] OnImpressionTrackedEvent"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errorLines);
  const auto events = mobile.Events();
  EXPECT_EQ(events.size(), c.eventSent ? 1u : 0u);
  if (c.eventSent && events.size() == 1) {
    using P = platform::AnalyticsParameter;
    EXPECT_EQ(events[0].name, "ad_impression_shown");
    // The vectors are compared in order, so the parameter order is part of the contract. Revenue
    // and priority stay text and are not turned into numbers.
    EXPECT_EQ(events[0].parameters,
              (std::vector<P>{P::Text("adunit", "u"), P::Text("adunit_name", "Rewarded"),
                              P::Text("adunit_format", "Rewarded Video"), P::Text("currency", "USD"),
                              P::Text("publisher_revenue", "0.0125"), P::Text("network_name", "net"),
                              P::Text("network_placement_id", "p1"), P::Text("adgroup_id", "g1"),
                              P::Text("adgroup_name", "Group"), P::Text("adgroup_type", "network"),
                              P::Text("adgroup_priority", "10"), P::Text("country", "DE"),
                              P::Text("precision", "exact")}));
  }
  const auto revenues = attribution.AdRevenues();
  ASSERT_EQ(revenues.size(), c.revenueSent ? 1u : 0u);
  if (c.revenueSent) {
    EXPECT_EQ(revenues[0].json, c.json) << "the text goes on unchanged";
    EXPECT_EQ(revenues[0].source, std::string(platform::AttributionSdk::AdRevenueSourceMopub));
  }
}

// A client that is not ready costs the event and one error line, but the revenue still goes out.
// Empty text is skipped silently. Broken JSON, a JSON array and a number where text is expected
// each give one error and send nothing, so one bad field drops the whole impression.
INSTANTIATE_TEST_SUITE_P(
    Table, ImpressionTest,
    ::testing::Values(ImpressionCase{"Read", kImpression, true, true, true, 0},
                      ImpressionCase{"MobileClientNotReady", kImpression, false, false, true, 1},
                      ImpressionCase{"Empty", "", true, false, false, 0},
                      ImpressionCase{"NotJson", "{\"adunit\": ", true, false, false, 1},
                      ImpressionCase{"NotAnObject", "[1, 2]", true, false, false, 1},
                      ImpressionCase{"FieldOfTheWrongType", R"({"adunit": 5})", true, false, false, 1}),
    [](const ::testing::TestParamInfo<ImpressionCase>& p) { return std::string(p.param.name); });

// The facade over the live back-end over the SDK's worker thread.
class MopubFacadeTest : public MopubAdsWorkerTest {
 protected:
  // The factory gives the facade a back-end on this fixture's sdk, so it has to be in place before
  // a test calls Mediation::Initialize.
  MopubFacadeTest() {
    Mediation::SetBackendFactoryForTests([this] { return std::make_unique<MopubAds>(&sdk); });
  }
  // The back-end must let go of the SDK before the SDK is destroyed.
  ~MopubFacadeTest() override {
    // The worker has to be idle before the reset takes the back-end away. This body runs before
    // the base destructor, while sdk is still alive.
    sdk.Drain();
    Mediation::ResetForTests();
  }
  // Lets the SDK's worker and the main-thread queue settle.
  void Settle() {
    // One round is not enough, because an answer from the worker can queue main-thread work that
    // calls the SDK again, and that call is answered on the worker once more. Twenty rounds leave
    // room for such chains.
    for (int i = 0; i < 20; ++i) {
      sdk.Drain();
      Step();
    }
  }
};

// The first video closes before its reward arrives, so it counts as unpaid. The late reward then
// turns up with no video to belong to, and must not be credited to the second one, which is closed
// without a reward. The third plays normally and shows that payment still works afterwards.
TEST_F(MopubFacadeTest, ALateRewardFromTheSdkIsNotPaidToTheNextVideo) {
  Mediation::Initialize();
  Settle();
  ASSERT_TRUE(Mediation::SdkInitialized);
  EXPECT_TRUE(sdk.IsBannerShown(kBanner));
  ASSERT_TRUE(Mediation::IsRewardedAvailable());

  FakeAdSdk::ShowScript late;
  late.result = FakeAdSdk::ShowResult::RewardAfterClose;
  // Scripts are used in the order they are queued, one for each show, so these three belong to the
  // first, second and third request.
  sdk.ScriptRewardedShow(late);
  FakeAdSdk::ShowScript closedEarly;
  closedEarly.result = FakeAdSdk::ShowResult::ClosedWithoutReward;
  sdk.ScriptRewardedShow(closedEarly);
  sdk.ScriptRewardedShow(FakeAdSdk::ShowScript{});

  std::vector<std::string> outcomes;
  // The name is captured by value because the callbacks run during a later Settle, after this call
  // has returned and its parameter is gone.
  auto request = [&](const std::string& name) {
    return Mediation::ShowRewardedVideoIfAvailable(
        Mediation::VideoHandler::Type::X2Earning, [&outcomes, name] { outcomes.push_back(name + ":paid"); },
        [&outcomes, name] { outcomes.push_back(name + ":unpaid"); });
  };
  // Settling after each request lets the video finish and the next one load before it is asked
  // for.
  ASSERT_TRUE(request("first"));
  Settle();
  ASSERT_TRUE(request("second"));
  Settle();
  ASSERT_TRUE(request("third"));
  Settle();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"first:unpaid", "second:unpaid", "third:paid"}));
  EXPECT_EQ(Mediation::WatchVideoCount(), 1);
}

TEST_F(MopubFacadeTest, AFailedLoadFromTheSdkIsRetried) {
  platform::FakeAdSdk::LoadScript fail;
  fail.result = FakeAdSdk::LoadResult::Failed;
  // Queued before Initialize, because the facade starts the first rewarded load on its own and the
  // script has to be waiting for it.
  sdk.ScriptRewardedLoad(fail);
  Mediation::Initialize();
  Settle();
  EXPECT_FALSE(Mediation::IsRewardedAvailable());
  EXPECT_TRUE(Mediation::IsRewardedRetryPendingForTests());
  // Six frames of 0.25 s move the clock on by 1.5 s, enough for the retry delay to run out. The
  // Settle after it carries the new request through the worker and back.
  for (int i = 0; i < 6; ++i) Step(0.25);
  Settle();
  EXPECT_TRUE(Mediation::IsRewardedAvailable());
  // One request that failed and one retry. A third would mean that loading went on after it had
  // succeeded.
  EXPECT_EQ(sdk.CountOf("RequestRewarded"), 2u);
}

}  // namespace
}  // namespace adstest
