/*
 * Runs the desktop versions of the mobile, game analytics and attribution SDKs against one journal
 * and checks the JSON lines they write. Each test makes SDK calls, then reads the file back
 * through Lines and compares events, parameters and their order. The game and attribution SDKs
 * write nothing until Initialize or Start, which adds a line of its own, so the events proper
 * begin at index 1 in those tests. Consent and forgetting are checked by the lines that are
 * absent.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "platform/analytics/DesktopAttributionSdk.h"
#include "platform/analytics/DesktopGameAnalyticsSdk.h"
#include "platform/analytics/DesktopMobileAnalyticsSdk.h"
#include "tests/platform/analytics/AnalyticsTestFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using analyticstest::Keys;
using analyticstest::ReadJsonLines;
using analyticstest::TempFolder;
using Json = nlohmann::ordered_json;
using namespace platform;

class DesktopAnalyticsSdkTest : public testsupport::EngineTest {
 protected:
  // Reads the whole file again on each call, and fails the running test if a line does not parse,
  // so tests need no check of their own for that.
  std::vector<Json> Lines() const {
    int bad = 0;
    std::vector<Json> lines = ReadJsonLines(folder.path() / "analytics.jsonl", &bad);
    EXPECT_EQ(bad, 0);
    return lines;
  }

  TempFolder folder;
  // Must stay below folder, whose path its initialiser uses. Members are destroyed in reverse, so
  // the journal goes before the folder is removed.
  AnalyticsJournal journal{folder.path() / "analytics.jsonl"};
};

// ---- mobile ----

TEST_F(DesktopAnalyticsSdkTest, MobileCheckAnswersAvailableOnAWorkerThread) {
  DesktopMobileAnalyticsSdk sdk(journal);
  std::atomic<int> calls{0};
  std::optional<DependencyStatus> status;
  std::thread::id answeredOn;
  sdk.CheckAndFixDependencies([&](DependencyStatus s) {
    status = s;
    answeredOn = std::this_thread::get_id();
    ++calls;
  });
  // The callback writes to locals of this test from another thread, and status and answeredOn are
  // not atomic. They may be read only after this wait, which also keeps the locals alive for as
  // long as the callback can run.
  sdk.WaitForCheck();
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(status, DependencyStatus::Available);
  EXPECT_NE(answeredOn, std::this_thread::get_id());
  // An Available answer does not make the SDK ready by itself; that takes FetchDefaultApp.
  EXPECT_FALSE(sdk.IsReady());
  sdk.FetchDefaultApp();
  EXPECT_TRUE(sdk.IsReady());
}

TEST_F(DesktopAnalyticsSdkTest, MobileEventsKeepTheirParametersInOrderWithTheirTypes) {
  DesktopMobileAnalyticsSdk sdk(journal);
  const std::vector<AnalyticsParameter> parameters{AnalyticsParameter::Number("value", 2.5),
                                                   AnalyticsParameter::Text("zone", "b"),
                                                   AnalyticsParameter::Text("area", "12")};
  sdk.LogEvent("ad_impression_shown", parameters);
  sdk.LogEvent("plain");

  const std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["sdk"], "mobile");
  EXPECT_EQ(lines[0]["event"], "ad_impression_shown");
  // The order given is not alphabetical, so sorted keys would fail here.
  EXPECT_EQ(Keys(lines[0]["params"]), (std::vector<std::string>{"value", "zone", "area"}));
  EXPECT_EQ(lines[0]["params"]["value"], 2.5);
  EXPECT_EQ(lines[0]["params"]["area"], "12");  // a text stays a text
  EXPECT_EQ(lines[1]["event"], "plain");
  EXPECT_EQ(lines[1]["params"], Json::object());
}

// An event logged without consent is discarded, not saved up: granting consent again brings back
// nothing, and the file holds the later event alone.
TEST_F(DesktopAnalyticsSdkTest, MobileWritesNothingWhileConsentIsWithdrawn) {
  DesktopMobileAnalyticsSdk sdk(journal);
  sdk.SetConsent(false);
  sdk.LogEvent("dropped");
  sdk.SetConsent(true);
  sdk.LogEvent("kept");
  const std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["event"], "kept");
}

// ---- game analytics ----

TEST_F(DesktopAnalyticsSdkTest, GameEventsWaitForInitializeAndCarryTheDimensions) {
  DesktopGameAnalyticsSdk sdk(journal);
  // Sent before Initialize, so it is lost and not queued; the three lines counted below leave no
  // room for it.
  sdk.NewDesignEvent("too early", std::nullopt);
  sdk.SetBuilds({"2.0.1"});
  sdk.SetCustomDimension01("new_user");
  sdk.Initialize();
  sdk.NewDesignEvent("Video Expired", std::nullopt);
  // A dimension applies from the moment it is set. The earlier event carries dimension01 only, and
  // the next one gets dimension02 as well.
  sdk.SetCustomDimension02("Blue");
  sdk.NewDesignEvent("BackgroundColor:Blue", 3.0f);

  const std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "initialize");
  EXPECT_EQ(lines[0]["params"]["builds"], Json::array({"2.0.1"}));
  EXPECT_EQ(lines[1]["event"], "Video Expired");
  // An event without a value leaves the key out entirely instead of writing null or zero.
  EXPECT_FALSE(lines[1]["params"].contains("value"));
  EXPECT_EQ(lines[1]["params"]["dimension01"], "new_user");
  EXPECT_FALSE(lines[1]["params"].contains("dimension02"));
  EXPECT_EQ(lines[2]["params"]["value"], 3.0);
  EXPECT_EQ(lines[2]["params"]["dimension02"], "Blue");
}

TEST_F(DesktopAnalyticsSdkTest, GameProgressionTakesOneToThreeLevels) {
  struct Case {
    std::vector<std::string> levels;
    std::optional<int> score;
    bool written;
  };
  const std::vector<Case> cases{
      {{}, std::nullopt, false},
      {{"GLevel 01"}, std::nullopt, true},
      {{"Level 01", "Stage 02"}, 59, true},
      {{"a", "b", "c"}, 0, true},
      {{"a", "b", "c", "d"}, std::nullopt, false},
  };
  DesktopGameAnalyticsSdk sdk(journal);
  sdk.Initialize();
  for (const Case& c : cases) sdk.NewProgressionEvent(ProgressionStatus::Complete, c.levels, c.score);

  std::vector<Json> lines = Lines();
  lines.erase(lines.begin());  // the start line
  // Walks the written lines separately from the cases, because refused cases leave no line. Of
  // five cases three are written, so next ends at 3, and the check after the loop catches extra
  // lines.
  std::size_t next = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels.size());
    if (!c.written) continue;
    ASSERT_LT(next, lines.size());
    const Json& params = lines[next++]["params"];
    EXPECT_EQ(params["status"], "Complete");
    EXPECT_EQ(params["levels"], Json(c.levels));
    EXPECT_EQ(params.contains("score"), c.score.has_value());
    if (c.score) {
      EXPECT_EQ(params["score"], *c.score);
    }
  }
  EXPECT_EQ(next, lines.size());
  // One error for each of the two refused cases; valid progressions log none.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(DesktopAnalyticsSdkTest, GameWritesNothingWhileConsentIsWithdrawn) {
  DesktopGameAnalyticsSdk sdk(journal);
  sdk.Initialize();
  sdk.SetConsent(false);
  sdk.NewResourceEvent(ResourceFlowType::Source, "gold", 5, "reward", "chest");
  sdk.SetConsent(true);
  sdk.NewResourceEvent(ResourceFlowType::Sink, "gold", 3, "shop", "tool");
  const std::vector<Json> lines = Lines();
  // The initialize line and the Sink event. The Source event fell in the time without consent and
  // does not turn up later.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1]["params"]["flow"], "Sink");
  EXPECT_EQ(lines[1]["params"]["amount"], 3.0);
}

// ---- attribution ----

TEST_F(DesktopAnalyticsSdkTest, AttributionTracksAfterStartAndStopsForGoodOnForget) {
  DesktopAttributionSdk sdk(journal);
  // Tracked before Start, so it leaves no line.
  sdk.TrackEvent("early0");
  std::vector<std::string> attributions;
  AttributionConfig config;
  config.appToken = "secret-token";
  config.environment = AttributionEnvironment::Production;
  config.logLevel = AttributionLogLevel::Warn;
  config.attributionChangedDelegate = [&](const std::string& text) { attributions.push_back(text); };
  sdk.Start(config);
  sdk.TrackEvent("h7bx3r");
  sdk.ForgetUser();
  // The second call must not write another forget_user line.
  sdk.ForgetUser();
  sdk.TrackEvent("j5vc9d");
  sdk.TrackAdRevenue(AttributionSdk::AdRevenueSourceMopub, "{}");
  // Forgetting is final: starting again neither writes a line nor calls the delegate, which is why
  // attributions holds a single entry from the first Start. The three lines left are start, the
  // tracked event and forget_user.
  sdk.Start(config);

  const std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["event"], "start");
  EXPECT_EQ(lines[0]["params"]["environment"], "production");
  EXPECT_EQ(lines[0]["params"]["logLevel"], "Warn");
  // Searches the whole text of the start line, so the app token may not appear under any key.
  EXPECT_EQ(lines[0].dump().find("secret-token"), std::string::npos);
  EXPECT_EQ(lines[1]["params"]["token"], "h7bx3r");
  EXPECT_EQ(lines[2]["event"], "forget_user");
  EXPECT_TRUE(sdk.IsForgotten());
  EXPECT_EQ(attributions, (std::vector<std::string>{"organic"}));
}

TEST_F(DesktopAnalyticsSdkTest, AttributionAdRevenueKeepsTheImpression) {
  struct Case {
    std::string json;
    Json expected;
  };
  // A payload that parses is stored as a nested object, with the revenue still a string. One that
  // does not parse is kept as plain text, so the impression is not lost.
  const std::vector<Case> cases{
      {R"({"adunit":"u1","publisher_revenue":"0.002"})", Json::parse(R"({"adunit":"u1","publisher_revenue":"0.002"})")},
      {"not json {", Json("not json {")},
  };
  DesktopAttributionSdk sdk(journal);
  sdk.Start({});
  for (const Case& c : cases) sdk.TrackAdRevenue(AttributionSdk::AdRevenueSourceMopub, c.json);

  const std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.size(), 1 + cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Index i + 1 skips the line written by Start.
    EXPECT_EQ(lines[i + 1]["event"], "ad_revenue");
    EXPECT_EQ(lines[i + 1]["params"]["source"], "mopub");
    EXPECT_EQ(lines[i + 1]["params"]["payload"], cases[i].expected);
  }
}

// ---- the shared journal from several stand-ins and threads ----

TEST_F(DesktopAnalyticsSdkTest, StandInsShareOneJournalAcrossThreads) {
  DesktopMobileAnalyticsSdk mobile(journal);
  DesktopAttributionSdk attribution(journal);
  attribution.Start({});
  // This thread shares mobile with the test's own thread and attribution's journal with both, so
  // calls into one SDK and across two SDKs overlap.
  std::thread impressions([&] {
    for (int i = 0; i < 40; ++i) {
      const std::vector<AnalyticsParameter> parameters{AnalyticsParameter::Text("adunit", std::to_string(i))};
      mobile.LogEvent("ad_impression_shown", parameters);
      attribution.TrackAdRevenue(AttributionSdk::AdRevenueSourceMopub, "{}");
    }
  });
  for (int i = 0; i < 40; ++i) mobile.LogEvent("level_start");
  // The file may be read only once the other thread is done, or the count would be short.
  impressions.join();
  // One start line, then 40 rounds of two lines from the thread and one from the loop: 1 + 40 * 3
  // = 121. Lines also fails on a torn record.
  EXPECT_EQ(Lines().size(), 1u + 40u * 3u);
}

}  // namespace
