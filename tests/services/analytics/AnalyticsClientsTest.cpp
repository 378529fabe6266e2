/*
 * Checks how each analytics client translates a call into calls on its SDK, with the fixture's
 * recording fakes as the evidence. The clients are built and called directly, so no hub mask or
 * readiness check stands in between. Tables of cases feed one client and compare what the matching
 * fake received: mobile for FirebaseAnalytics, game for GAAnalytics, attribution for
 * AdjustAnalytics. The stub clients must leave those fakes untouched, and their service keys are
 * checked by form, not by value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "services/analytics/AdjustAnalytics.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "services/analytics/GAAnalytics.h"
#include "services/analytics/StubAnalytics.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::AnalyticsTest;
using platform::AnalyticsParameter;
using platform::FakeGameAnalyticsSdk;
using platform::FakeMobileAnalyticsSdk;
using platform::ProgressionStatus;
using EventData = Analytics::EventData;

using AnalyticsClientsTest = AnalyticsTest;

// Names are lower-cased and each blank becomes an underscore, so two blanks give two underscores.
// The number goes first under the name "value", then the data in the order given: "z" stays ahead
// of "a". The last field of the expected event is true only when there are parameters, and an
// empty data list counts as none.
TEST_F(AnalyticsClientsTest, MobileClientNamesAndParameters) {
  struct Case {
    std::string name;
    std::optional<float> value;
    std::optional<EventData> data;
    FakeMobileAnalyticsSdk::Event expected;
  };
  const std::vector<Case> cases{
      {"Video Expired", std::nullopt, std::nullopt, {"video_expired", {}, false}},
      {"level_start", std::nullopt, EventData{}, {"level_start", {}, false}},
      {"Earn Gold", 2.5f, std::nullopt, {"earn_gold", {AnalyticsParameter::Number("value", 2.5)}, true}},
      {"Two  Blanks", std::nullopt, EventData{{"z", "1"}, {"a", "2"}},
       {"two__blanks", {AnalyticsParameter::Text("z", "1"), AnalyticsParameter::Text("a", "2")}, true}},
      {"X", 1.0f, EventData{{"k", "v"}},
       {"x", {AnalyticsParameter::Number("value", 1.0), AnalyticsParameter::Text("k", "v")}, true}},
  };
  Vantle::FirebaseAnalytics client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The client is shared by the cases, so the fake is emptied to make index 0 this case's event.
    mobile.ClearEvents();
    client.LogEvent(c.name, c.value, c.data);
    ASSERT_EQ(mobile.Events().size(), 1u);
    EXPECT_EQ(mobile.Events()[0], c.expected);
  }
}

// A progression whose three levels are set freely, including gaps that the client has to cope
// with.
class TestProgress final : public Analytics::IProgress {
 public:
  TestProgress(std::optional<std::string> a, std::optional<std::string> b, std::optional<std::string> c)
      : a_(std::move(a)), b_(std::move(b)), c_(std::move(c)) {}
  std::optional<std::string> Progress01() const override { return a_; }
  std::optional<std::string> Progress02() const override { return b_; }
  std::optional<std::string> Progress03() const override { return c_; }

 private:
  std::optional<std::string> a_, b_, c_;
};

// A level after a gap is dropped: "a", none, "c" is sent as "a" alone. When the first level is
// missing nothing is sent, even though "b" and "c" are there. A status of None still sends an
// event, marked Undefined.
TEST_F(AnalyticsClientsTest, GameAnalyticsProgressionUsesTheLevelsUpToTheFirstNone) {
  using S = Analytics::ProgressStatus;
  struct Case {
    S status;
    TestProgress progress;
    std::optional<int> score;
    // Empty means that no progression event may be sent.
    std::optional<FakeGameAnalyticsSdk::ProgressionEvent> expected;
  };
  const std::vector<Case> cases{
      {S::Start, {"a", std::nullopt, std::nullopt}, std::nullopt,
       FakeGameAnalyticsSdk::ProgressionEvent{ProgressionStatus::Start, {"a"}, std::nullopt}},
      {S::Complete, {"a", "b", std::nullopt}, 12,
       FakeGameAnalyticsSdk::ProgressionEvent{ProgressionStatus::Complete, {"a", "b"}, 12}},
      {S::Fail, {"a", "b", "c"}, std::nullopt,
       FakeGameAnalyticsSdk::ProgressionEvent{ProgressionStatus::Fail, {"a", "b", "c"}, std::nullopt}},
      {S::None, {"a", std::nullopt, "c"}, std::nullopt,
       FakeGameAnalyticsSdk::ProgressionEvent{ProgressionStatus::Undefined, {"a"}, std::nullopt}},
      {S::Start, {std::nullopt, "b", "c"}, std::nullopt, std::nullopt},
  };
  Vantle::GAAnalytics client;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    game.progressionEvents.clear();
    client.LogProgress(cases[i].status, cases[i].progress, cases[i].score);
    if (cases[i].expected) {
      ASSERT_EQ(game.progressionEvents.size(), 1u);
      EXPECT_EQ(game.progressionEvents[0], *cases[i].expected);
    } else {
      EXPECT_TRUE(game.progressionEvents.empty());
    }
  }
}

TEST_F(AnalyticsClientsTest, GameAnalyticsSendsNamesUnchangedAndCurrenciesAsResources) {
  Vantle::GAAnalytics client;
  // Unlike the mobile client, this one keeps capitals and blanks. The data pair is dropped, as the
  // expected design event holds just a name and an optional number.
  client.LogEvent("Video Expired", std::nullopt, EventData{{"k", "v"}});
  client.LogEvent("Score", 4.0f, std::nullopt);
  EXPECT_EQ(game.designEvents, (std::vector<FakeGameAnalyticsSdk::DesignEvent>{{"Video Expired", std::nullopt},
                                                                               {"Score", 4.0f}}));
  // The direction lies in the flow type, so a spent amount stays positive: spending 3 arrives as
  // Sink with 3.0.
  client.LogEarnCurrency("gold", 5, "reward", "chest");
  client.LogSpendCurrency("gold", 3, "shop", "saw");
  EXPECT_EQ(game.resourceEvents,
            (std::vector<FakeGameAnalyticsSdk::ResourceEvent>{
                {platform::ResourceFlowType::Source, "gold", 5.0f, "reward", "chest"},
                {platform::ResourceFlowType::Sink, "gold", 3.0f, "shop", "saw"}}));
}

TEST_F(AnalyticsClientsTest, AttributionClientStartsWithItsConfigurationAndTracksNamesAsTokens) {
  Vantle::AdjustAnalytics client;
  int reports = 0;
  // The callback gets the very client that was initialised, and it comes before Initialize
  // returns: the count is checked next without a frame being stepped.
  client.Initialize([&](Vantle::AbstractAnalytics& reported) {
    EXPECT_EQ(&reported, &client);
    ++reports;
  });
  EXPECT_EQ(reports, 1);
  ASSERT_EQ(attribution.Starts().size(), 1u);
  const platform::AttributionConfig config = attribution.Starts()[0];
  EXPECT_EQ(config.appToken, "k2m4p6r8t0vx");
  EXPECT_EQ(config.environment, platform::AttributionEnvironment::Production);
  EXPECT_EQ(config.logLevel, platform::AttributionLogLevel::Warn);
  EXPECT_TRUE(config.allowSuppressLogLevel);
  EXPECT_TRUE(config.eventBufferingEnabled);
  EXPECT_TRUE(config.launchDeferredDeeplink);
  // Has to stop the test on failure, because the next statement calls the delegate. Calling it by
  // hand plays the part of the SDK delivering a link.
  ASSERT_TRUE(config.deferredDeeplinkDelegate);
  config.deferredDeeplinkDelegate("app://level/3");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnDeferredDeeplink: app://level/3"));

  // The event name goes out as the token just as it stands, with no lookup in between.
  client.LogEvent("not-a-token", 3.0f, EventData{{"k", "v"}});
  EXPECT_EQ(attribution.TrackedTokens(), (std::vector<std::string>{"not-a-token"}));
}

// Initialize reports back before it returns, so the reported names follow the order of the stubs.
// Events and the consent withdrawal are then sent through each stub, and the three fakes must show
// no trace of them.
TEST_F(AnalyticsClientsTest, StubClientsAreReadyAtOnceAndDoNothing) {
  std::vector<std::unique_ptr<Vantle::AbstractAnalytics>> stubs;
  stubs.push_back(std::make_unique<Vantle::AppsflyerAnalytics>());
  stubs.push_back(std::make_unique<Vantle::D2DAnalytics>());
  stubs.push_back(std::make_unique<Vantle::QuarvAnalytics>());
  stubs.push_back(std::make_unique<Vantle::TenjinAnalytics>());
  std::vector<std::string> reported;
  for (auto& stub : stubs) {
    EXPECT_TRUE(stub->Ready());
    stub->Initialize([&](Vantle::AbstractAnalytics& client) { reported.push_back(client.Name()); });
    stub->LogEvent("x", 1.0f, EventData{{"k", "v"}});
    stub->RevokeGdpr();
  }
  EXPECT_EQ(reported,
            (std::vector<std::string>{"AppsflyerAnalytics", "D2DAnalytics", "QuarvAnalytics", "TenjinAnalytics"}));
  EXPECT_TRUE(mobile.Events().empty());
  EXPECT_TRUE(game.designEvents.empty());
  EXPECT_EQ(attribution.ForgetCount(), 0);
}

// The character tests accept only values of unsigned char or EOF, so a negative plain char has to
// be cast first. They return any non-zero number for true, hence the comparison with 0. Empty text
// passes, which is why the callers check the length as well.
bool AllOf(const std::string& text, int (*pred)(int)) {
  return std::all_of(text.begin(), text.end(), [pred](char c) { return pred(static_cast<unsigned char>(c)) != 0; });
}

TEST_F(AnalyticsClientsTest, TheStubServiceKeysComeFromTheSettingsAssetInTheirForms) {
  const std::string devKey = Vantle::AppsflyerAnalytics::DevKey();
  EXPECT_EQ(devKey.size(), 22u);
  EXPECT_TRUE(AllOf(devKey, std::isalnum));

  const std::string appId = Vantle::D2DAnalytics::AppId();
  // Guards the indexing below, which reaches position 23.
  ASSERT_EQ(appId.size(), 36u);
  // Dashes at these places split the 36 characters into groups of 8, 4, 4, 4 and 12.
  for (std::size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(appId[dash], '-');
  const std::string secret = Vantle::D2DAnalytics::AppSecret();
  EXPECT_EQ(secret.size(), 32u);
  EXPECT_TRUE(AllOf(secret, std::isxdigit));
  EXPECT_FALSE(Vantle::D2DAnalytics::DebugMode());

  const std::string apiKey = Vantle::TenjinAnalytics::ApiKey();
  EXPECT_EQ(apiKey.size(), 32u);
  EXPECT_TRUE(AllOf(apiKey, std::isupper));

  // Secrets stay out of the log.
  for (const auto& entry : log.Entries()) {
    EXPECT_EQ(entry.text.find(secret), std::string::npos);
    EXPECT_EQ(entry.text.find(apiKey), std::string::npos);
  }
}

}  // namespace
