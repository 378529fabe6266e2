/*
 * Tests how the hub spreads one call over its registered clients: which ones a mask picks, in what
 * order, and with which names and data. Recording clients take the place of the live ones, and
 * each adds its letter to one shared trail, so the order across clients can be read from a single
 * string. A test that needs them calls RegisterRecorders before it sends. The fixture's SDK fakes
 * remain installed and catch what does not pass through a recorder, such as attribution tokens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "services/analytics/AbstractAnalytics.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::AnalyticsTest;
using Flags = Analytics::ClientFlags;
using VideoType = Analytics::VideoType;
using Params = std::vector<std::pair<std::string, std::string>>;

// A client that keeps every event it was sent, raw, with its data.
class RecordingClient final : public Vantle::AbstractAnalytics {
 public:
  // Value and data stay optional, so a test can tell an absent one from zero or from an empty
  // list.
  struct Event {
    std::string name;
    std::optional<float> value;
    std::optional<EventData> data;
  };
  // The trail is borrowed, not owned, and LogEvent writes through the pointer, so it has to be
  // valid for as long as events arrive.
  RecordingClient(std::string name, std::string* sharedTrail) : name_(std::move(name)), trail(sharedTrail) {}
  using AbstractAnalytics::LogEvent;
  bool Ready() const override { return ready; }
  std::string Name() const override { return name_; }
  void Initialize(OnComplete onComplete) override { onComplete(*this); }
  // Records even while ready is false. Skipping an unready client is the hub's job, and a check
  // here would hide whether the hub does it.
  void LogEvent(std::string_view name, std::optional<float> value, const std::optional<EventData>& data) override {
    // The name is copied into a string because the view may not outlive the call.
    events.push_back({std::string(name), value, data});
    *trail += name_;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Event& e : events) names.push_back(e.name);
    return names;
  }

  std::string name_;
  std::string* trail;  // every recorder's name, in the order events reached them
  bool ready = true;
  std::vector<Event> events;
};

class AnalyticsFanOutTest : public AnalyticsTest {
 protected:
  // Clients under four flags, in a registration order unlike the flags' order.
  void RegisterRecorders() {
    // The hub and the fixture share the same objects, so a test can still change ready after
    // registration and the hub sees it.
    Analytics::SetClientsForTests({{Flags::Adjust, adjust},
                                   {Flags::Firebase, firebase},
                                   {Flags::Tenjin, tenjin},
                                   {Flags::GameAnalytics, ga}});
  }
  // Declared before the recorders because their initialisers take its address.
  std::string trail;
  std::shared_ptr<RecordingClient> adjust = std::make_shared<RecordingClient>("A", &trail);
  std::shared_ptr<RecordingClient> firebase = std::make_shared<RecordingClient>("F", &trail);
  std::shared_ptr<RecordingClient> tenjin = std::make_shared<RecordingClient>("T", &trail);
  std::shared_ptr<RecordingClient> ga = std::make_shared<RecordingClient>("G", &trail);
};

// Reading a result: AllButTenjinAndAdjust removes T and A from "AFTG" and leaves "FG". The
// remaining letters keep the order of registration, and Facebook, under which no client is
// registered, reaches nobody.
TEST_F(AnalyticsFanOutTest, MasksSelectClientsAndRegistrationOrderIsKept) {
  struct Case {
    Flags mask;
    std::string reached;  // the recorders reached, in visiting order
  };
  const std::vector<Case> cases{
      {Flags::All, "AFTG"},           {Flags::AllButTenjin, "AFG"},  {Flags::AllButAdjust, "FTG"},
      {Flags::AllButGAAndAdjust, "FT"}, {Flags::AllButTenjinAndAdjust, "FG"}, {Flags::Facebook, ""},
      {Flags::None, ""},
  };
  RegisterRecorders();
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mask));
    // Recorders only append, so the trail has to be emptied before each mask.
    trail.clear();
    Analytics::LogEvent(c.mask, "probe");
    EXPECT_EQ(trail, c.reached);
  }
}

TEST_F(AnalyticsFanOutTest, ANotReadyClientMissesTheEventWithOneLineAndTheOthersStillGetIt) {
  firebase->ready = false;
  RegisterRecorders();
  Analytics::LogEvent(Flags::AllButTenjin, "Video Expired");
  EXPECT_TRUE(firebase->events.empty());
  EXPECT_EQ(adjust->Names(), (std::vector<std::string>{"Video Expired"}));
  EXPECT_EQ(ga->Names(), (std::vector<std::string>{"Video Expired"}));
  // The first count proves there is one such line in total, the second that it names both the
  // event and the client.
  EXPECT_EQ(InfoLinesWith("is not ready"), 1u);
  EXPECT_EQ(InfoLinesWith("Analytics.LogEvent(Video Expired). F is not ready"), 1u);

  // Nothing was queued: a client that becomes ready gets only later events.
  firebase->ready = true;
  Analytics::LogEvent(Flags::AllButTenjin, "later");
  EXPECT_EQ(firebase->Names(), (std::vector<std::string>{"later"}));
}

// A rewarded video sends two events, the one for its type first and then the general one. The type
// is lower-cased for shown and completed but keeps its capitals for clicked: "x2earning" against
// "X2Earning". Attempts and missing fills send nothing.
TEST_F(AnalyticsFanOutTest, VideoEventNamesLowerCaseShownAndCompletedButNotClicked) {
  struct Case {
    std::function<void()> send;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases{
      {[] { Analytics::OnVideoShown(VideoType::X2Earning); }, {"ad_reward_x2earning_shown", "ad_reward_shown"}},
      {[] { Analytics::OnVideoClicked(VideoType::X2Earning); }, {"ad_reward_X2Earning_clicked", "ad_reward_clicked"}},
      {[] { Analytics::OnVideoCompleted(VideoType::BestOffer, 7); },
       {"ad_reward_bestoffer_completed", "ad_reward_completed"}},
      {[] { Analytics::OnInterstitialStarted(); }, {"ad_interstitial_shown"}},
      {[] { Analytics::OnInterstitialFinished(); }, {"ad_interstitial_completed"}},
      {[] { Analytics::OnInterstitialClicked(); }, {"interstitial_clicked"}},
      {[] { Analytics::OnVideoAttempt(VideoType::X2Earning); }, {}},
      {[] { Analytics::OnNoVideoFilled(VideoType::X2Earning); }, {}},
  };
  RegisterRecorders();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // Just these two recorders are compared, so just these two are emptied.
    ga->events.clear();
    adjust->events.clear();
    cases[i].send();
    EXPECT_EQ(ga->Names(), cases[i].names);
    EXPECT_TRUE(adjust->events.empty());  // ad events leave the attribution client out
  }
}

TEST_F(AnalyticsFanOutTest, EventParametersKeepTheirNamesValuesAndOrder) {
  struct Case {
    std::function<void()> send;
    std::string name;
    Params data;
  };
  // Some values are built from two arguments. Pack "A" with 3 becomes "A_3", the upgrade button
  // puts its second argument first so that "shop", "saw" becomes "saw_shop", and a progress of
  // 0.42 is sent as the whole percentage "42".
  const std::vector<Case> cases{
      {[] { Analytics::OnColorPackClick("A", 3); }, "color_pack_clicked", {{"packed_name", "A_3"}}},
      {[] { Analytics::OnColorShopBuy("Pastel"); }, "color_shop_buy", {{"packed_name", "Pastel"}}},
      {[] { Analytics::OnButtonClick("setting"); }, "button_others_clicked", {{"other_button_name", "setting"}}},
      {[] { Analytics::OnToolShopClick("drill"); }, "tool_shop_clicked", {{"tool_button_name", "drill"}}},
      {[] { Analytics::WorkshopUpgraded(4); }, "shop_upgrade", {{"level", "4"}}},
      {[] { Analytics::ButtonRewardShown(VideoType::BestOffer); }, "ad_button_shown", {{"adType", "BestOffer"}}},
      {[] { Analytics::RewardedAdShown(VideoType::SpecialLevel); }, "ad_reward_shown",
       {{"reward_type", "SpecialLevel"}}},
      {[] { Analytics::RewardedAdShown(VideoType::X2Earning, "popup"); }, "ad_reward_shown",
       {{"reward_type", "X2Earning_popup"}}},
      {[] { Analytics::OnInterstitialStarted("home"); }, "ad_interstitial_shown", {{"context", "home"}}},
      {[] { Analytics::OnButtonUpgradeClicked("shop", "saw"); }, "button_upgrade_clicked",
       {{"upgrade_button_name", "saw_shop"}}},
      {[] { Analytics::OnButtonCollectClicked(0.42f); }, "button_collect_clicked", {{"progress", "42"}}},
      {[] { Analytics::LogUnlockAchievement("a1", "first cut", 3); }, "Unlock Achievement",
       {{"achievement", "a1"}, {"description", "first cut"}, {"stars", "3"}}},
  };
  RegisterRecorders();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    firebase->events.clear();
    cases[i].send();
    // The Facebook-only twin events reach no client.
    ASSERT_EQ(firebase->events.size(), 1u);
    EXPECT_EQ(firebase->events[0].name, cases[i].name);
    // Stops here if there is no data, since the next line dereferences it.
    ASSERT_TRUE(firebase->events[0].data.has_value());
    EXPECT_EQ(*firebase->events[0].data, cases[i].data);
    // Numbers such as the level or the stars travel as text in the data, so the event's own value
    // stays empty.
    EXPECT_EQ(firebase->events[0].value, std::nullopt);
  }
}

// No recorder is registered and the hub is not initialised here, yet both tokens reach the
// attribution fake, in the order of the calls.
TEST_F(AnalyticsFanOutTest, RewardedShownAlsoSendsItsToken) {
  Analytics::RewardedAdShown(VideoType::SpecialLevel);
  Analytics::RewardedAdCompleted(VideoType::SpecialLevel);
  EXPECT_EQ(attribution.TrackedTokens(), (std::vector<std::string>{"t4kq8m", "w2nz6p"}));
}

TEST_F(AnalyticsFanOutTest, GetClientFindsByFlagAndByClass) {
  // Asking before start-up does not make the registry (it may come from the ad SDK's thread).
  EXPECT_FALSE(Analytics::IsClientReady(Flags::Firebase));
  RegisterRecorders();
  EXPECT_EQ(Analytics::GetClient(Flags::Tenjin), tenjin.get());
  EXPECT_EQ(Analytics::GetClient(Flags::Quarv), nullptr);
  // All four recorders have the same class, so a lookup by class cannot tell them apart and
  // settles for adjust.
  EXPECT_EQ(Analytics::GetClient<RecordingClient>(), adjust.get());  // the first registered
  firebase->ready = false;
  EXPECT_FALSE(Analytics::IsClientReady(Flags::Firebase));
  EXPECT_TRUE(Analytics::IsClientReady(Flags::GameAnalytics));
  // A flag with no client behind it counts as not ready and is no error.
  EXPECT_FALSE(Analytics::IsClientReady(Flags::Quarv));
}

TEST_F(AnalyticsFanOutTest, RemoteValuesGoStraightToTheGameAnalyticsClient) {
  // The live clients are needed here, because the result is read from the game-analytics fake and
  // not from a recorder.
  InitializeReady();
  // Drops whatever start-up may have sent, so the later check for no mobile events concerns the
  // remote values alone.
  mobile.ClearEvents();
  Analytics::OnRemoteConfigured("BackgroundColor", "Blue");
  Analytics::OnRemoteConfigured("FloorType", "2");
  ASSERT_EQ(game.designEvents.size(), 2u);
  // Key and value are joined by a colon into one event name.
  EXPECT_EQ(game.designEvents[0].name, "BackgroundColor:Blue");
  EXPECT_EQ(game.designEvents[1].name, "FloorType:2");
  // Only the background colour is also set as a dimension; the floor type leaves this list
  // unchanged.
  EXPECT_EQ(game.dimension02, (std::vector<std::string>{"Blue"}));
  EXPECT_TRUE(mobile.Events().empty());
  EXPECT_TRUE(attribution.TrackedTokens().empty());
}

// Currency calls differ from LogEvent in that they skip the readiness check: firebase is not ready
// and still gets its event.
TEST_F(AnalyticsFanOutTest, CurrencyOperationsReachEveryFlaggedClientReadyOrNot) {
  firebase->ready = false;
  RegisterRecorders();
  Analytics::LogSpendCurrency("gold", 30, "shop", "saw", Flags::Firebase | Flags::Adjust);
  // The spend form also sends the "Earn" event.
  EXPECT_EQ(firebase->Names(), (std::vector<std::string>{"Earn gold"}));
  EXPECT_EQ(adjust->Names(), (std::vector<std::string>{"Earn gold"}));
  EXPECT_TRUE(ga->events.empty());
  // The amount is sent twice, as the number 30 in the value and as the text "30" at the end of the
  // data.
  EXPECT_EQ(firebase->events[0].value, 30.0f);
  EXPECT_EQ(*firebase->events[0].data, (Params{{"source", "shop"}, {"id", "saw"}, {"amount", "30"}}));
}

}  // namespace
