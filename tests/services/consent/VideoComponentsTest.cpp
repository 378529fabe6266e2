/*
 * Tests the three components that put rewarded videos into scenes. VideoListener publishes whether
 * a video is loaded, VideoButton switches between two sets of bindings on the same fact, and
 * VideoHandler plays a video on a click or shows the no-ads alert. The scripted back-end takes the
 * place of the ad service: rewardedReady sets the state, and the Fire calls deliver the events of
 * loading and viewing. Changing rewardedReady alone notifies nobody, so the tests follow it with
 * an event or switch the component off and on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/config/GlobalConfig.h"
#include "services/consent/VideoButton.h"
#include "services/consent/VideoHandler.h"
#include "services/consent/VideoListener.h"
#include "tests/services/consent/ConsentFixture.h"

namespace {

using Type = Mediation::VideoHandler::Type;

class VideoComponentsTest : public consenttest::ConsentTest {
 protected:
  VideoComponentsTest() { InitializeReady(); }

  // The rewarded video on screen, then closed, with or without its reward.
  void WatchVideo(bool rewarded) {
    // The video is used up before its events arrive, so whoever asks for availability during them
    // finds none loaded.
    backend->rewardedReady = false;
    backend->FireRewardedDisplayed();
    // The reward comes before the dismissal. Without it the dismissal alone stands for a video
    // closed early.
    if (rewarded) backend->FireReward();
    backend->FireRewardedDismissed();
  }
};

// ---- VideoListener ----

class VideoListenerTest : public VideoComponentsTest {
 protected:
  struct Published {
    IDataProvider* provider;
    std::uint32_t mask;
    bool dataIsListener;
  };

  VideoListener* MakeListener() {
    // The component is set up inside the build scope, which ends when this function returns. Both
    // handlers are therefore attached in time for the first publication.
    engine::BuildScope scope;
    auto* made = engine::GameObject::Create("Video listener")->AddComponent<VideoListener>();
    made->listener.Add(engine::Delegate<void(bool)>::FromCallable([this](bool v) { fired.push_back(v); }));
    made->onDataChangedEvent.Add(IDataProvider::DataChangedEvent::Handler::FromCallable(
        [this, made](IDataProvider* provider, std::uint32_t mask, BindingValue data) {
          // The data may hold no object, in which case the entry is recorded as not being the
          // listener.
          const auto* object = data.Object();
          published.push_back({provider, mask, object && object->Address() == made});
        }));
    return made;
  }

  std::vector<bool> fired;
  std::vector<Published> published;
};

TEST_F(VideoListenerTest, PublishesAvailabilityOnlyWhenItChanges) {
  backend->rewardedReady = true;
  VideoListener* listener = MakeListener();
  EXPECT_EQ(fired, (std::vector<bool>{true}));
  ASSERT_EQ(published.size(), 1u);
  EXPECT_EQ(published[0].provider, listener);
  EXPECT_EQ(published[0].mask, 255u);
  EXPECT_TRUE(published[0].dataIsListener);
  EXPECT_TRUE(listener->Available());
  EXPECT_EQ(*listener->GetData().Get<bool>(), true);

  backend->FireRewardedLoaded();  // availability event, no change
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(published.size(), 1u);

  ASSERT_TRUE(Mediation::ShowRewardedVideo(Type::X2Earning, nullptr, nullptr));
  // Several back-end events follow, but availability changes once, from true to false, so exactly
  // one more value is published.
  WatchVideo(true);
  EXPECT_EQ(fired, (std::vector<bool>{true, false}));
  EXPECT_EQ(published.size(), 2u);
  EXPECT_FALSE(listener->Available());
}

TEST_F(VideoListenerTest, FollowsAvailabilityOnlyWhileSwitchedOn) {
  VideoListener* listener = MakeListener();
  EXPECT_EQ(fired, (std::vector<bool>{false})) << "the first value is published, false included";

  // While switched off the listener misses the loaded event and keeps its last value, false.
  listener->gameObject()->SetActive(false);
  backend->rewardedReady = true;
  backend->FireRewardedLoaded();
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_FALSE(listener->Available());

  // Switching on reads the current state again, so the missed change is published without a new
  // event.
  listener->gameObject()->SetActive(true);
  EXPECT_EQ(fired, (std::vector<bool>{false, true}));
  backend->FireRewardedLoaded();
  EXPECT_EQ(fired.size(), 2u) << "switched on twice, listening once";
}

// A bare listener, with no game object, is enough here. Its value has three states: not yet
// published, false and true. The first two both read as not available.
TEST(VideoListenerValue, AvailableIsTrueOnlyForAPublishedTrue) {
  VideoListener listener;
  EXPECT_FALSE(listener.Available());
  listener._available = false;
  EXPECT_FALSE(listener.Available());
  listener._available = true;
  EXPECT_TRUE(listener.Available());
  EXPECT_EQ(listener.GetDataType(), &BindingRegistry::Of<bool>());
}

// ---- VideoButton ----

TEST_F(VideoComponentsTest, VideoButtonShowsTheOnBindingsWhileAVideoIsLoaded) {
  engine::Text* label = engine::GameObject::CreateWith<engine::RectTransform>("Label")->AddComponent<engine::Text>();
  const auto binder = [label](const char* text) {
    Switcher::Binder b;
    b.data.kind = BindingData::Kind::Text;
    b.data.text = text;
    // Points the binding at the label's text by member name, so the label shows which set of
    // states was applied.
    b.target = DataBinder::Member(BindingRegistry::Reference(label), "text");
    return b;
  };
  VideoButton* button = nullptr;
  {
    // The bindings must be in place before the button is first enabled at the end of this scope.
    // That is why the label already reads "none" right after it.
    engine::BuildScope scope;
    button = engine::GameObject::Create("Video button")->AddComponent<VideoButton>();
    button->bindOnEnable = true;
    button->onStates = {binder("watch")};
    button->offStates = {binder("none")};
  }
  EXPECT_EQ(label->text, "none");
  // No event is fired here; enabling the button makes it look at the back-end again. The sequence
  // covers a change in both directions.
  for (const bool ready : {true, false, true}) {
    backend->rewardedReady = ready;
    button->gameObject()->SetActive(false);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(label->text, ready ? "watch" : "none");
    EXPECT_EQ(button->State(), ready);
  }
}

// ---- VideoHandler ----

struct ClickCase {
  const char* name;
  Type type;
  bool loaded;
  // Matters only when a video is loaded, as otherwise none is played.
  bool rewarded;
  int completions;
  bool alert;
};

class VideoHandlerClick : public VideoComponentsTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(VideoHandlerClick, PlaysTheVideoOrShowsTheNoAdsAlert) {
  const ClickCase& c = GetParam();
  backend->rewardedReady = c.loaded;
  auto* handler = engine::GameObject::Create("Video handler")->AddComponent<VideoHandler>();
  // Set after the component was added, which is early enough because the type is used at the
  // click.
  handler->adType = c.type;
  int completions = 0;
  handler->onComplete.Add(engine::Delegate<void()>::FromCallable([&] { ++completions; }));

  handler->OnClicked();
  // With nothing loaded no video was opened, so there are no viewing events to deliver.
  if (c.loaded) WatchVideo(c.rewarded);

  EXPECT_EQ(completions, c.completions);
  EXPECT_EQ(backend->CountOf("ShowRewarded"), c.loaded ? 1 : 0);
  const auto alerts = plugin.CallsTo(platform::NativeClasses::Utils, "showAlertDialog");
  ASSERT_EQ(alerts.size(), c.alert ? 1u : 0u);
  if (c.alert) {
    const GlobalConfig& config = GlobalConfig::Instance();
    EXPECT_EQ(alerts[0].args[0], platform::NativeValue(config.noAdsTitle));
    EXPECT_EQ(alerts[0].args[1], platform::NativeValue(config.noAdsMessage));
    EXPECT_EQ(alerts[0].args[2], platform::NativeValue(std::string("OK")));
    EXPECT_FALSE(Utils::HasPendingAlert());
  }
  // The None type is logged as an error but stops neither the video nor its reward, as the one
  // completion expected for that case shows.
  EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Show rewarded with invalid type"), c.loaded && c.type == Type::None);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, VideoHandlerClick,
    ::testing::Values(ClickCase{"Watched", Type::X2Earning, true, true, 1, false},
                      ClickCase{"ClosedEarly", Type::BestOffer, true, false, 0, false},
                      ClickCase{"NoneLoaded", Type::SpecialLevel, false, false, 0, true},
                      ClickCase{"NoneTypeStillPlays", Type::None, true, true, 1, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(VideoComponentsTest, AHandlerGoneBeforeTheRewardFiresNothing) {
  backend->rewardedReady = true;
  engine::GameObject* object = engine::GameObject::Create("Video handler");
  auto* handler = object->AddComponent<VideoHandler>();
  int completions = 0;
  handler->onComplete.Add(engine::Delegate<void()>::FromCallable([&] { ++completions; }));
  handler->OnClicked();
  // The handler goes away while its video is still open. Immediate destruction matters, since the
  // reward below must arrive after the handler is gone and not within its last frame.
  engine::DestroyImmediate(object);
  WatchVideo(true);
  EXPECT_EQ(completions, 0);
}

}  // namespace
