/*
 * Drives the editor's imitations of ads and dialogs frame by frame on a small UI canvas and checks
 * which callbacks they run and when. The fixture builds the canvas and clears the static state
 * these classes share, and tests then create an imitation, show it, advance time with Run or Step
 * and press buttons with Tap. Countdown tests use frames of 0.25 s, so their frame counts
 * translate directly into seconds. The last tests go through MockCanvas, whose static calls pass
 * requests on to the imitations beneath it and log an error when there is none.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Fingers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/native/FakeNativePlugin.h"
#include "services/ads/editor/EditorBannerAd.h"
#include "services/ads/editor/EditorDialog.h"
#include "services/ads/editor/EditorIncentivizedAd.h"
#include "services/ads/editor/EditorInterstitialAd.h"
#include "services/ads/editor/EditorMediationSettings.h"
#include "services/ads/editor/Flickr.h"
#include "services/ads/editor/MockCanvas.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;

class EditorAdTest : public testsupport::EngineTest {
 protected:
  // The settings, Flickr and MockCanvas keep static state, so they are reset here as well as in
  // the destructor, and a test does not depend on what ran before it. The screen of 540 by 960 is
  // half of the 1080 by 1920 canvas size that the banner test expects.
  EditorAdTest() {
    engine::FingerInput::Reset();
    engine::Screen::SetSize(540, 960);
    EditorMediationSettings::ResetForTests();
    Flickr::ResetForTests();
    MockCanvas::ResetForTests();
    engine::BuildScope scope;
    canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::EventSystem>();
  }
  ~EditorAdTest() override {
    // Several tests set the global time scale to 0, and left like that it would freeze scaled time
    // in the tests that follow.
    engine::Time::SetTimeScale(1);
    engine::FingerInput::Reset();
    Flickr::ResetForTests();
    EditorMediationSettings::ResetForTests();
    MockCanvas::ResetForTests();
  }

  // Accepts a path such as Shade/Panel/Button0 as well as a plain name, and gives null when
  // nothing is found.
  static engine::GameObject* Child(engine::Component* owner, const char* name) {
    engine::Transform* found = owner->transform()->Find(name);
    return found ? found->gameObject() : nullptr;
  }

  engine::GameObject* canvas = nullptr;
  int completes = 0;
  int notCompletes = 0;
};

// The first frame covers the 0.2 s fade, and the 0.05 s left over does not count towards the
// countdown. Ten frames later 2.5 s of 5 s have passed, so the fill is exactly 0.5. Frame 20 of
// the countdown reaches 5 s and runs the callback. With the time scale at 0, this works only on
// unscaled time.
TEST_F(EditorAdTest, InterstitialRunsItsCallbackOnceAfterFadeAndCountdownAtTimeScaleZero) {
  EditorInterstitialAd* ad = EditorInterstitialAd::Create(canvas->transform());
  engine::Time::SetTimeScale(0);
  ad->Show([this]() { ++completes; });
  EXPECT_TRUE(ad->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(ad->canvasGroup->alpha, 0.0f) << "the fade starts from transparent";

  Run(1, 0.25);  // the fade (0.2 s) ends; the countdown starts
  EXPECT_FLOAT_EQ(ad->canvasGroup->alpha, 1.0f);
  Run(10, 0.25);
  EXPECT_FLOAT_EQ(ad->indicator->fillAmount, 0.5f);
  Run(9, 0.25);
  EXPECT_EQ(completes, 0) << "4.75 s of the 5 s countdown";
  Run(1, 0.25);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(ad->gameObject()->activeSelf());
  // Another 7.5 s, longer than a whole countdown, would expose a second run of the callback.
  Run(30, 0.25);
  EXPECT_EQ(completes, 1);
}

TEST_F(EditorAdTest, InterstitialFinishButtonEndsItEarly) {
  EditorInterstitialAd* ad = EditorInterstitialAd::Create(canvas->transform());
  ad->Show([this]() { ++completes; });
  // One frame for the fade and two for the countdown, so the button is pressed at 0.5 s with 4.5 s
  // still to go. The 30 frames after the tap would carry a countdown that had not stopped past its
  // end.
  Run(3, 0.25);
  Tap(Child(ad, "Finish"));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(ad->gameObject()->activeSelf());
  Run(30, 0.25);
  EXPECT_EQ(completes, 1) << "the countdown stopped with it";
}

struct IncentivizedCase {
  const char* name;
  const char* button;
  int framesBefore;  // 0.25 s frames before the press
  int completes;
  int notCompletes;
};

class EditorIncentivizedTest : public EditorAdTest, public ::testing::WithParamInterface<IncentivizedCase> {};

// The 30 frames after the press last 7.5 s, so a countdown still running would reach its end and
// could run an action a second time. Both counters are checked, which also catches a button that
// runs the other's action.
TEST_P(EditorIncentivizedTest, EachButtonRunsItsOwnActionOnce) {
  const IncentivizedCase& c = GetParam();
  EditorIncentivizedAd* ad = EditorIncentivizedAd::Create(canvas->transform());
  engine::Time::SetTimeScale(0);
  ad->Show([this]() { ++completes; }, [this]() { ++notCompletes; });
  Run(c.framesBefore, 0.25);
  engine::GameObject* button = Child(ad, c.button);
  ASSERT_TRUE(button->activeInHierarchy()) << c.button << " can be pressed";
  Tap(button);
  Run(30, 0.25);
  EXPECT_EQ(completes, c.completes);
  EXPECT_EQ(notCompletes, c.notCompletes);
  EXPECT_FALSE(ad->gameObject()->activeSelf());
}

// The countdown starts after the first frame and ends on frame 21, so 22 frames is just past it
// and 4 frames is 0.75 s into it. The interrupt button has no case after the countdown because it
// is hidden by then.
INSTANTIATE_TEST_SUITE_P(Buttons, EditorIncentivizedTest,
                         ::testing::Values(IncentivizedCase{"FinishAfterTheCountdown", "Finish", 22, 1, 0},
                                           IncentivizedCase{"FinishDuringTheCountdown", "Finish", 4, 1, 0},
                                           IncentivizedCase{"InterruptDuringTheCountdown", "X", 4, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// After the fade frame, 19 frames make 4.75 s and the ad is still counting; one more reaches 5 s.
// Unlike the interstitial, the end of the countdown neither closes this ad nor runs an action.
TEST_F(EditorAdTest, IncentivizedCountdownEndsAfterFiveSecondsAtTimeScaleZeroAndHidesTheInterrupt) {
  EditorIncentivizedAd* ad = EditorIncentivizedAd::Create(canvas->transform());
  engine::Time::SetTimeScale(0);
  ad->Show([this]() { ++completes; }, [this]() { ++notCompletes; });
  Run(1, 0.25);
  Run(19, 0.25);
  EXPECT_TRUE(ad->counting());
  EXPECT_TRUE(ad->interrupt->activeSelf());
  Run(1, 0.25);
  EXPECT_FALSE(ad->counting());
  EXPECT_FALSE(ad->interrupt->activeSelf());
  EXPECT_TRUE(ad->gameObject()->activeSelf()) << "waits for its finish button";
  EXPECT_EQ(completes + notCompletes, 0);
}

// The two runs add up to 25 frames, more than the 21 an unbroken countdown needs, so the ad can
// still be counting only if the second Show began again. The first action is dropped without being
// run.
TEST_F(EditorAdTest, ShowingAgainRestartsTheCountdownWithTheNewActions) {
  EditorIncentivizedAd* ad = EditorIncentivizedAd::Create(canvas->transform());
  int firstCompletes = 0;
  ad->Show([&firstCompletes]() { ++firstCompletes; }, nullptr);
  Run(15, 0.25);
  ad->Show([this]() { ++completes; }, [this]() { ++notCompletes; });
  Run(10, 0.25);
  EXPECT_TRUE(ad->counting()) << "the countdown began again";
  ad->Finish();
  EXPECT_EQ(firstCompletes, 0);
  EXPECT_EQ(completes, 1);
}

struct DialogCase {
  int button;
  const char* object;
};

class EditorDialogTest : public EditorAdTest, public ::testing::WithParamInterface<DialogCase> {};

// The answer does not come back through a callback but as a native message to the Bootstrap
// object, so a plugin with a message sink has to be installed before the press. The number in the
// text is the button's index, for example dialog:2 for the third one.
TEST_P(EditorDialogTest, PressAnswersWithTheButtonNumberAndHides) {
  platform::FakeNativePlugin plugin;
  platform::NativePlugin::Install(&plugin);
  std::vector<platform::NativeMessage> messages;
  plugin.SetMessageSink([&messages](const platform::NativeMessage& m) { messages.push_back(m); });

  EditorDialog* dialog = EditorDialog::Create(canvas->transform());
  Step();
  EXPECT_FALSE(dialog->IsOpen()) << "hidden at start";
  dialog->Show("Title", "Message", "OK", "Cancel", "More");
  Step();
  Tap(Child(dialog, (std::string("Shade/Panel/") + GetParam().object).c_str()));

  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].target, "Bootstrap");
  EXPECT_EQ(messages[0].method, "OnNativeMessage");
  EXPECT_EQ(messages[0].text, "dialog:" + std::to_string(GetParam().button));
  EXPECT_FALSE(dialog->IsOpen());
  platform::NativePlugin::Install(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Buttons, EditorDialogTest,
                         ::testing::Values(DialogCase{0, "Button0"}, DialogCase{1, "Button1"},
                                           DialogCase{2, "Button2"}));

// Each Show decides anew which buttons are visible. The second call brings back Button1, which the
// first had hidden, and it does so at once, without a frame in between.
TEST_F(EditorAdTest, DialogLeavesOutButtonsWithoutText) {
  EditorDialog* dialog = EditorDialog::Create(canvas->transform());
  Step();
  dialog->Show("Whoops!", "No ads", "OK", "", "");
  EXPECT_EQ(dialog->title->text, "Whoops!");
  EXPECT_EQ(dialog->message->text, "No ads");
  EXPECT_TRUE(Child(dialog, "Shade/Panel/Button0")->activeSelf());
  EXPECT_FALSE(Child(dialog, "Shade/Panel/Button1")->activeSelf());
  EXPECT_FALSE(Child(dialog, "Shade/Panel/Button2")->activeSelf());
  dialog->Show("T", "M", "OK", "Cancel", "");
  EXPECT_TRUE(Child(dialog, "Shade/Panel/Button1")->activeSelf());
}

struct BannerSizeCase {
  const char* name;
  EditorBannerAd::Resolution resolution;
  EditorBannerAd::BannerSize size;
  engine::Vector2 canvas;
  engine::Vector2 expected;
};

// ActualBannerSize is static and works from its arguments alone, so these cases need no canvas and
// no engine fixture.
class EditorBannerSizeTest : public ::testing::TestWithParam<BannerSizeCase> {};

TEST_P(EditorBannerSizeTest, BannerTakesItsShareOfTheCanvasWidth) {
  const BannerSizeCase& c = GetParam();
  const engine::Vector2 actual = EditorBannerAd::ActualBannerSize(c.resolution, c.size, c.canvas);
  EXPECT_FLOAT_EQ(actual.x, c.expected.x);
  EXPECT_FLOAT_EQ(actual.y, c.expected.y);
}

// The size is worked out in whole screen pixels, then scaled to the canvas, and the height follows
// the banner's proportions, rounded down. On the phone, 320 / 360 * 1080 = 960 wide and 50 / 320 *
// 960 = 150 high. With 840 pixels the height is 131.25, cut to 131. A screen of zero size gives a
// zero banner instead of a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Screens, EditorBannerSizeTest,
    ::testing::Values(
        BannerSizeCase{"PhoneOnPhone", {1080, 1920, 360}, EditorBannerAd::BannerPhone, {1080, 1920}, {960, 150}},
        // 728 / 768 * 1536 = 1456 whole pixels, 1456 / 1536 * 1080 = 1023.75, height (int)(126.56)
        BannerSizeCase{"TabletOnTablet", {1536, 2048, 768}, EditorBannerAd::BannerTablet, {1080, 1440}, {1023.75f, 126}},
        // 320 / 411 * 1080 = 840.87 -> 840 pixels
        BannerSizeCase{"WholePixels", {1080, 2280, 411}, EditorBannerAd::BannerPhone, {1080, 2280}, {840, 131}},
        BannerSizeCase{"NoScreen", {0, 0, 0}, EditorBannerAd::BannerPhone, {1080, 1920}, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Before a banner exists, the static accessors answer with null and a zero size. Once there is
// one, it can be found through Banner() even though it keeps itself inactive.
TEST_F(EditorAdTest, BannerSwitchesItselfOffAndReportsItsCanvas) {
  EXPECT_EQ(EditorBannerAd::BannerTablet.ToString(), "728x90");
  EXPECT_EQ(EditorBannerAd::Banner(), nullptr);
  EXPECT_EQ(EditorBannerAd::CanvasSize(), engine::Vector2(0, 0));
  engine::GameObject* banner = nullptr;
  {
    engine::BuildScope scope;
    banner = engine::GameObject::CreateWith<engine::RectTransform>("Banner", canvas->transform());
    banner->AddComponent<EditorBannerAd>();
  }
  EXPECT_FALSE(banner->activeSelf());
  // Activation is undone within the call, so the check right after it needs no frame.
  banner->SetActive(true);
  EXPECT_FALSE(banner->activeSelf());
  Step();
  EXPECT_EQ(EditorBannerAd::Banner(), banner->GetComponent<EditorBannerAd>());
  EXPECT_EQ(EditorBannerAd::CanvasSize(), engine::Vector2(1080, 1920));
}

// During its first frame the canvas passes requests on. After the Step it is gone, so mock and ad
// are not used again and the calls that follow take the path without a canvas.
TEST_F(EditorAdTest, MockCanvasServesOnlyUntilItRemovesItselfAtTheEndOfItsFirstFrame) {
  MockCanvas* mock = MockCanvas::Create();
  ASSERT_EQ(MockCanvas::Instance(), mock);
  MockCanvas::ShowIncentivized([this]() { ++completes; }, [this]() { ++notCompletes; });
  auto* ad = mock->GetComponentInChildren<EditorIncentivizedAd>(true);
  EXPECT_TRUE(ad->gameObject()->activeSelf()) << "shown while the canvas still stands";
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());

  Step();
  EXPECT_EQ(MockCanvas::Instance(), nullptr);
  EXPECT_EQ(notCompletes, 0) << "the shown imitation went with its canvas without a word";
  MockCanvas::ShowIncentivized([this]() { ++completes; }, [this]() { ++notCompletes; });
  EXPECT_EQ(notCompletes, 1) << "without a canvas the caller hears that nothing was watched";
  // The interstitial has no way to report failure, so without a canvas its callback is simply not
  // run.
  MockCanvas::ShowInterstitial([this]() { ++completes; });
  MockCanvas::ShowBanner();
  MockCanvas::ResetView();
  EXPECT_EQ(completes, 0);
  // Four calls were made after the canvas went, and each logs the same line once.
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>(4, "No DebugCanvas found"));
}

// The canvas exists but has no imitations beneath it. No frame is run, because the canvas would
// remove itself and the errors would then be about the canvas instead.
TEST_F(EditorAdTest, MockCanvasNamesTheMissingImitation) {
  {
    engine::BuildScope scope;
    engine::GameObject::CreateWith<engine::RectTransform>("Empty")->AddComponent<MockCanvas>();
  }
  MockCanvas::ShowIncentivized(nullptr, [this]() { ++notCompletes; });
  MockCanvas::ShowInterstitial(nullptr);
  MockCanvas::ShowBanner();
  MockCanvas::ShowDialog("t", "m", "ok", "", "");
  MockCanvas::Share("m", "p");
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"No Incentivized found", "No InterstitialAd found", "No Banner found",
                                      "No Dialog found", "No Share Dialog found"}));
  // Here the caller hears nothing, unlike the case without any canvas, where the same action is
  // run.
  EXPECT_EQ(notCompletes, 0);
}

}  // namespace
