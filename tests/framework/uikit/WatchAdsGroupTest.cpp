// The watch-ads panel: its countdown frame by frame on game time, the
// delayed no-thanks button, which events reach whom, and the show and hide
// animations during which nothing is reported.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/uikit/FrameAnims.h"
#include "framework/uikit/WatchAdsGroup.h"
#include "tests/support/EngineFixture.h"

namespace {

using TarsinExtra::WatchAdsGroup;
using Event = WatchAdsGroup::Event;
using Events = std::vector<Event>;

// Sits on the panel's parent and is not handed to the panel anywhere in the fixture, so anything
// it hears proves that the panel found its receiver by itself. It keeps the sender too, which lets
// a test check who reported.
class OfferScreen : public engine::Behaviour, public WatchAdsGroup::IReceiver {
 public:
  void OnWatchAdsGroupEvent(WatchAdsGroup* group, Event event) override {
    heard.push_back(event);
    from = group;
  }
  Events heard;
  WatchAdsGroup* from = nullptr;
};

class WatchAdsGroupTest : public testsupport::EngineTest {
 protected:
  // An eighth of a second has an exact binary form, so sums of frames carry no rounding error and
  // the tests can compare fills and texts with plain equality.
  static constexpr double kFrame = 0.125;

  // Builds the whole panel and leaves it switched off. Each test can then change the timer fields
  // first, because the countdown reads them when Open() or AnimateShow() switches the object on.
  WatchAdsGroupTest() {
    engine::BuildScope scope;
    auto* screen = engine::GameObject::CreateWith<engine::RectTransform>("Screen");
    receiver = screen->AddComponent<OfferScreen>();
    engine::GameObject* panelObject = Child("Panel", screen);
    panel = panelObject->AddComponent<WatchAdsGroup>();
    panel->watchAdsBtn = Child("Watch", panelObject);
    pulser = panel->watchAdsBtn->AddComponent<TarsinExtra::Pulser>();
    panel->noThanksBtn = Child("NoThanks", panelObject);
    panel->watchTimerGroup = Child("Countdown", panelObject);
    fill = Child("Fill", panel->watchTimerGroup.get())->AddComponent<engine::Image>();
    panel->watchTimerProgressImg = fill;
    engine::GameObject* counterObject = Child("Seconds", panel->watchTimerGroup.get());
    counter = counterObject->AddComponent<engine::Text>();
    auto* setter = counterObject->AddComponent<TarsinExtra::TextSetter>();
    // Up to three decimals without trailing zeros: 0.375 is shown in full while 0.5 stays "0.5".
    setter->replaceTemplate = "{0:0.###}";
    panel->watchTimerProgressCounter = setter;
    panel->hasWatchTimer = true;
    // Four frames of kFrame, the length the frame-by-frame test counts on.
    panel->watchTimer = 0.5f;
    // This listener hears the panel's events whether or not autoSend is set, so comparing events
    // with receiver->heard separates the two routes.
    panel->passEvent.Add(engine::Delegate<void(Event)>::FromCallable([this](Event e) { events.push_back(e); }));
    panelObject->SetActive(false);
  }

  static engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
    return engine::GameObject::CreateWith<engine::RectTransform>(name, parent->transform());
  }
  void Open() { panel->gameObject()->SetActive(true); }
  void Frames(int n) { Run(n, kFrame); }
  bool NoThanksShown() const { return panel->noThanksBtn->activeSelf(); }

  OfferScreen* receiver = nullptr;
  WatchAdsGroup* panel = nullptr;
  TarsinExtra::Pulser* pulser = nullptr;
  engine::Image* fill = nullptr;
  engine::Text* counter = nullptr;
  Events events;
};

TEST_F(WatchAdsGroupTest, CountsDownFrameByFrameAndReportsTimerOverOnce) {
  Open();
  // The first sample is taken before any frame has run: switching on must already show a full bar
  // and the whole time.
  std::vector<float> fills{fill->fillAmount};
  std::vector<std::string> seconds{counter->text};
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    fills.push_back(fill->fillAmount);
    seconds.push_back(counter->text);
  }
  // The fill is the share of time left: after one frame 0.5 - 0.125 = 0.375 s remain, and 0.375 /
  // 0.5 = 0.75.
  EXPECT_EQ(fills, (std::vector<float>{1, 0.75f, 0.5f, 0.25f, 0}));
  EXPECT_EQ(seconds, (std::vector<std::string>{"0.5", "0.375", "0.25", "0.125", "0"}));
  EXPECT_EQ(events, (Events{Event::TimerOver}));
  // The offer expired before the no-thanks delay ran out: the button never comes.
  Frames(24);
  EXPECT_EQ(events, (Events{Event::TimerOver}));
  EXPECT_FALSE(NoThanksShown());
}

TEST_F(WatchAdsGroupTest, ACountdownOfZeroExpiresAtTheSwitchOnAndNoThanksNeverComes) {
  panel->watchTimer = 0;
  Open();
  // No frame has run yet, so the event must come from within the switch-on itself.
  EXPECT_EQ(events, (Events{Event::TimerOver}));
  EXPECT_TRUE(panel->interactable);
  Frames(24);
  EXPECT_FALSE(NoThanksShown());
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(WatchAdsGroupTest, NoThanksStopsTheCountdown) {
  panel->watchTimer = 2;
  // Two frames, well inside the 2 s countdown, so the button appears while the offer still runs.
  panel->noThanksDelay = 0.25f;
  Open();
  EXPECT_FALSE(NoThanksShown());
  Frames(2);
  EXPECT_TRUE(NoThanksShown());
  panel->OnNoThanksPressed();
  const float frozen = fill->fillAmount;
  // 3 s, longer than the whole countdown: had the press not stopped it, TimerOver would follow
  // PressNoThanks and the fill would drop below the 0.875 it had after two frames.
  Frames(24);
  EXPECT_EQ(events, (Events{Event::PressNoThanks}));
  EXPECT_EQ(fill->fillAmount, frozen);
}

TEST_F(WatchAdsGroupTest, AtTimeScaleZeroTheCountdownAndTheNoThanksDelayStandStill) {
  panel->watchTimer = 1;
  engine::Time::SetTimeScale(0);
  Open();
  Frames(24);
  EXPECT_FALSE(NoThanksShown());
  EXPECT_EQ(fill->fillAmount, 1.0f);
  EXPECT_TRUE(events.empty());
  engine::Time::SetTimeScale(1);
  // Pausing holds back the countdown but not the no-thanks delay, which is how the two clocks are
  // told apart here.
  panel->PauseTimer();
  Frames(17);  // 2.125 s: past the delay, the countdown paused
  EXPECT_TRUE(NoThanksShown());
  EXPECT_TRUE(events.empty());
  panel->ResumeTimer();
  // 1.125 s, enough to use up the full 1 s that neither the zero time scale nor the pause
  // consumed.
  Frames(9);
  EXPECT_EQ(events, (Events{Event::TimerOver}));
}

TEST_F(WatchAdsGroupTest, EventsReachTheReceiverOnlyWithAutoSendAndOnlyWhileInteractable) {
  // Without a timer no TimerOver can mix with the presses, and the countdown group is expected to
  // be hidden.
  panel->hasWatchTimer = false;
  Open();
  panel->OnWatchAdsPressed();
  // The press went to passEvent alone. That is why events ends with two PressAds while the
  // receiver has heard one.
  EXPECT_TRUE(receiver->heard.empty());
  panel->autoSend = true;
  panel->OnWatchAdsPressed();
  EXPECT_EQ(receiver->heard, (Events{Event::PressAds}));
  EXPECT_EQ(receiver->from, panel);
  panel->interactable = false;
  panel->OnWatchAdsPressed();
  panel->OnNoThanksPressed();
  EXPECT_EQ(events, (Events{Event::PressAds, Event::PressAds}));
  EXPECT_EQ(receiver->heard.size(), 1u);
  EXPECT_FALSE(panel->watchTimerGroup->activeSelf());
}

TEST_F(WatchAdsGroupTest, ShowingAndHidingReportNothingAndFreezeTheCountdown) {
  int shown = 0;
  int hidden = 0;
  // Longer than all the frames run below (10 x 0.125 = 1.25 s), so the countdown that starts after
  // the show cannot expire and add an event.
  panel->watchTimer = 3;
  // AnimateShow switches the object on itself, so Open() is not called first.
  panel->AnimateShow([&] { ++shown; });
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_FALSE(panel->interactable);  // the switch-on must not make it interactable mid-show
  EXPECT_FALSE(pulser->enabled());
  panel->OnWatchAdsPressed();
  // 0.25 s, still inside the show animation: the press above was dropped and the countdown has not
  // begun.
  Frames(2);
  EXPECT_EQ(fill->fillAmount, 1.0f);
  EXPECT_TRUE(events.empty());
  Frames(3);  // past 0.45 s
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(panel->interactable);
  EXPECT_TRUE(pulser->enabled());
  EXPECT_FLOAT_EQ(panel->watchAdsBtn->transform()->localScale().x, 1.0f);

  panel->AnimateHide([&] { ++hidden; });
  EXPECT_FALSE(panel->interactable);
  panel->OnWatchAdsPressed();
  Frames(5);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // Hiding must leave the button at its full scale once the object is off, not at the size where
  // the animation ended.
  EXPECT_EQ(panel->watchAdsBtn->transform()->localScale().x, 1.0f);
  EXPECT_TRUE(events.empty());
}

}  // namespace
