/*
 * Follows level, stage and interstitial calls from the hub through the live clients to the SDK
 * fakes. One call may give a mobile event, an attribution token and a progression event, and the
 * tests check these side by side. InitializeReady comes first, then At sets the shared clock
 * before a start and again before its end, as the time spent is the difference. The level tracking
 * calls at the end measure time by adding up LevelTimeTick instead.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/services/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::AnalyticsTest;
using platform::FakeGameAnalyticsSdk;
using platform::ProgressionStatus;
using Params = std::vector<std::pair<std::string, std::string>>;

using AnalyticsLevelTest = AnalyticsTest;

// Levels are counted from 0 in the call but from 1 in what is sent: index 0 becomes "1" in the
// mobile event and "GLevel 01" in the progression.
TEST_F(AnalyticsLevelTest, FirstLevelStartSendsNumberTokenAndProgressionButNoInterstitial) {
  InitializeReady();
  Analytics::LevelStart(0);

  EXPECT_EQ(MobileNames(), (std::vector<std::string>{"level_start"}));
  EXPECT_EQ(MobileTextParameters("level_start"), (Params{{"level_name", "1"}}));
  EXPECT_EQ(attribution.TrackedTokens(), (std::vector<std::string>{"h7bx3r"}));
  ASSERT_EQ(game.progressionEvents.size(), 1u);
  EXPECT_EQ(game.progressionEvents[0],
            (FakeGameAnalyticsSdk::ProgressionEvent{ProgressionStatus::Start, {"GLevel 01"}, std::nullopt}));
  // The level events are masked off the game-analytics design events.
  EXPECT_TRUE(game.designEvents.empty());
  EXPECT_EQ(interstitialRequests, 0);
}

TEST_F(AnalyticsLevelTest, TheFirstInterstitialIsRequestedOncePerProcessFromLevelTwo) {
  struct Step {
    int index;
    // The running total, not the change made by this step.
    int requestsAfter;
  };
  // Index 0 asks for nothing and index 1 makes the one request. Going on to 2, back to 1 or ahead
  // to 10 must not add another.
  const std::vector<Step> steps{{0, 0}, {1, 1}, {2, 1}, {1, 1}, {10, 1}};
  InitializeReady();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.index);
    Analytics::LevelStart(step.index);
    EXPECT_EQ(interstitialRequests, step.requestsAfter);
  }
  EXPECT_EQ(InfoLinesWith("Load interstitial"), 1u);
}

TEST_F(AnalyticsLevelTest, ProgressionNamesAreTwoDigitLevelNumbers) {
  struct Case {
    int index;
    std::string name;
  };
  // The number is the index plus one, padded to two digits but not cut: 99 gives "100".
  for (const Case& c : std::vector<Case>{{0, "GLevel 01"}, {11, "GLevel 12"}, {99, "GLevel 100"}}) {
    EXPECT_EQ(Analytics::LevelProgress(c.index).Progress01(), c.name);
  }
  // The level is an index and the stage already a number, so 0 and 2 give "Level 01" and "Stage
  // 02".
  const Analytics::StageProgress stage(0, 2);
  EXPECT_EQ(stage.Progress01(), "Level 01");
  EXPECT_EQ(stage.Progress02(), "Stage 02");
  EXPECT_EQ(stage.Progress03(), std::nullopt);
}

// Seconds are cut, not rounded: 59.9 gives 59 and 0.4 gives 0. Of the indexes tried, 0, 4, 14 and
// 29 have a token of their own, while 5 and 30, each just past one of them, have none.
TEST_F(AnalyticsLevelTest, LevelCompleteSendsTruncatedSecondsAndTheLevelTokenOnlyForItsLevels) {
  struct Case {
    int index;
    double seconds;
    std::string timeSpent;
    std::optional<std::string> levelToken;
  };
  const std::vector<Case> cases{
      {0, 59.9, "59", "u8gm2k"}, {4, 0.4, "0", "e3pw7n"}, {5, 61.0, "61", std::nullopt},
      {14, 3600.99, "3600", "z6dh1x"}, {29, 12.5, "12", "b9rt5c"}, {30, 1.0, "1", std::nullopt},
  };
  InitializeReady();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    mobile.ClearEvents();
    attribution.ClearCalls();
    game.progressionEvents.clear();
    // Starting each level at 1000 seconds times its index keeps the clock moving forward: index 14
    // ends at 17600.99, well before index 29 starts at 29000.
    At(1000.0 * c.index);
    Analytics::LevelStart(c.index);
    At(1000.0 * c.index + c.seconds);
    Analytics::LevelComplete(c.index);

    EXPECT_EQ(MobileTextParameters("level_end"),
              (Params{{"level_name", std::to_string(c.index + 1)}, {"time_spent", c.timeSpent}}));
    // The start token and the completion token come for each level, and a level's own token
    // follows them.
    std::vector<std::string> tokens{"h7bx3r", "j5vc9d"};
    if (c.levelToken) tokens.push_back(*c.levelToken);
    EXPECT_EQ(attribution.TrackedTokens(), tokens);
    ASSERT_EQ(game.progressionEvents.size(), 2u);
    EXPECT_EQ(game.progressionEvents[1].status, ProgressionStatus::Complete);
    // The score is the same whole number of seconds as the time_spent text.
    EXPECT_EQ(game.progressionEvents[1].score, std::stoi(c.timeSpent));
  }
}

// The stage number comes first and the level index second, so (1, 2) is stage 1 of level 3. Stage
// 1 runs from 10 to 35.7 and gives 25. Stage 2 starts with the clock still at 35.7 and ends at 40,
// which gives 4.
TEST_F(AnalyticsLevelTest, StagesAreNamedByNumberAndTimedFromTheirStart) {
  InitializeReady();
  At(10);
  Analytics::StageStart(1, 2);
  At(35.7);
  Analytics::StageCompleted(1, 2);
  Analytics::StageStart(2, 2);
  At(40);
  Analytics::StageCompleted(2, 2);

  EXPECT_EQ(MobileNames(), (std::vector<std::string>{"stage_1_start", "stage_1_end", "stage_2_start", "stage_2_end"}));
  EXPECT_EQ(MobileTextParameters("stage_1_start"), (Params{{"level", "3"}}));
  EXPECT_EQ(MobileTextParameters("stage_1_end"), (Params{{"level", "3"}, {"time_spent", "25"}}));
  EXPECT_EQ(MobileTextParameters("stage_2_end"), (Params{{"level", "3"}, {"time_spent", "4"}}));
  EXPECT_TRUE(attribution.TrackedTokens().empty());
}

TEST_F(AnalyticsLevelTest, DormantInterstitialAndFailEventsCarryTheirParameters) {
  InitializeReady();
  // This call takes the level number as it is, so 3 becomes "Level 03", whereas LevelFail takes an
  // index and turns 0 into "1".
  Analytics::OnInterstitialShown(3);  // its token exists
  Analytics::LevelFail(0, "saw");     // has no token
  EXPECT_EQ(attribution.TrackedTokens(), (std::vector<std::string>{"q1fy4s"}));
  EXPECT_EQ(Analytics::AdjustToken("level_fail"), std::nullopt);
  EXPECT_EQ(MobileTextParameters("ad_interstitial_shown"), (Params{{"level_name", "Level 03"}}));
  EXPECT_EQ(MobileTextParameters("level_fail"), (Params{{"level_name", "1"}, {"object_name", "saw"}}));
  ASSERT_EQ(game.progressionEvents.size(), 1u);
  EXPECT_EQ(game.progressionEvents[0].status, ProgressionStatus::Fail);
}

}  // namespace

namespace {

// A level known by nothing but its id, for the calls that take a level object.
class IdLevel final : public Analytics::ILevel {
 public:
  explicit IdLevel(std::string id) : id_(std::move(id)) {}
  std::string AnalyticsID() const override { return id_; }

 private:
  std::string id_;
};

TEST_F(AnalyticsLevelTest, TheLevelTrackingApiTimesTheTrackedLevel) {
  InitializeReady();
  // The level object is a temporary that ends with this statement, yet the hub still knows
  // "forest" when the next level starts.
  Analytics::OnLevelStarted(IdLevel("forest"), {{"mode", "easy"}});
  Analytics::LevelTimeTick(1.0f);
  Analytics::LevelTimeTick(1.0f);
  // The new start replaces forest and its time. Of the three ticks before the pass only the one
  // after this line counts, so the value sent is 1.0 and not 3.0.
  Analytics::OnLevelStarted("desert");  // while forest is tracked
  EXPECT_EQ(InfoLinesWith("Currently tracking forest, while desert starts"), 1u);
  Analytics::LevelTimeTick(1.0f);
  Analytics::OnLevelPassed(IdLevel("desert"), {{"level", "stale"}, {"stars", "3"}});
  Analytics::LevelTimeTick(1.0f);  // nothing tracked any more

  const auto events = mobile.Events();
  ASSERT_EQ(events.size(), 3u);
  // The helper returns the last event of a name, so this is desert's start; forest's is read by
  // index below.
  EXPECT_EQ(MobileTextParameters("level_start"), (Params{{"level", "desert"}}));
  EXPECT_EQ(events[0].parameters,
            (std::vector<platform::AnalyticsParameter>{platform::AnalyticsParameter::Text("mode", "easy"),
                                                       platform::AnalyticsParameter::Text("level", "forest")}));
  EXPECT_EQ(events[2].name, "level_achieved");
  // The value first, then the data with "level" overwritten in its place.
  EXPECT_EQ(events[2].parameters,
            (std::vector<platform::AnalyticsParameter>{platform::AnalyticsParameter::Number("value", 1.0),
                                                       platform::AnalyticsParameter::Text("level", "desert"),
                                                       platform::AnalyticsParameter::Text("stars", "3")}));
  // Three calls but two progression events: forest's start and desert's completion. The start
  // given as plain text sends none.
  ASSERT_EQ(game.progressionEvents.size(), 2u);
  EXPECT_EQ(game.progressionEvents[0].levels, (std::vector<std::string>{"forest"}));
  EXPECT_EQ(game.progressionEvents[1].status, ProgressionStatus::Complete);
}

}  // namespace
