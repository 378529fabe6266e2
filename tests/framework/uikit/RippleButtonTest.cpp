// The press-and-scale button driven by scripted fingers: the grow and
// shrink factors frame by frame, unscaled time at a time scale of 0, the
// return to the own scale when switched off mid-press, and the one-click
// arming of invokeOnce buttons.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "framework/uikit/RippleBase.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class RippleButtonTest : public uitest::UiTest {
 protected:
  // 1/32 s frames keep the clock's sums exact.
  static constexpr double kFrame = 1.0 / 32.0;
  // 200 x 200 canvas units at the centre of a 540 x 960 screen.
  static constexpr Vector2 kOnButton{270, 480};

  RippleButtonTest() {
    panel = MakeRect("Panel", root(), {0.5f, 0.5f}, {0, 0}, {400, 400});
    engine::Image* image = MakeImage("Button", panel, {0, 0}, {200, 200});
    image->transform()->SetLocalScale({2, 2, 2});
    button = image->gameObject()->AddComponent<RippleButton>();
    button->onClick.Add(engine::Delegate<void()>::FromCallable([this] { ++clicks; }));
    Step(kFrame);
  }

  void Down() {
    engine::FingerInput::InjectDown(0, kOnButton);
    Step(kFrame);
  }
  void Up() {
    engine::FingerInput::InjectUp(0, kOnButton);
    Step(kFrame);
  }
  void Tap() {
    Down();
    Up();
  }
  float ScaleX() const { return button->transform()->localScale().x; }

  engine::RectTransform* panel = nullptr;
  RippleButton* button = nullptr;
  int clicks = 0;
};

TEST_F(RippleButtonTest, PressGrowsToTheActiveScaleAndReleaseShrinksBackByRatio) {
  // f = 1 + 0.2 * min(t / 0.1, 1) on top of the own scale of 2; the first
  // step runs in the frame of the press.
  Down();
  std::vector<float> grow{ScaleX()};
  for (int i = 0; i < 4; ++i) {
    Step(kFrame);
    grow.push_back(ScaleX());
  }
  const std::vector<float> expectedGrow{2 * 1.0625f, 2 * 1.125f, 2 * 1.1875f, 2.4f, 2.4f};
  for (std::size_t i = 0; i < grow.size(); ++i) EXPECT_NEAR(grow[i], expectedGrow[i], 1e-5) << "frame " << i;
  EXPECT_FALSE(button->growing());

  Up();
  std::vector<float> shrink{ScaleX()};
  for (int i = 0; i < 3; ++i) {
    Step(kFrame);
    shrink.push_back(ScaleX());
  }
  const std::vector<float> expectedShrink{2 * 1.1375f, 2 * 1.075f, 2 * 1.0125f, 2.0f};
  for (std::size_t i = 0; i < shrink.size(); ++i) EXPECT_NEAR(shrink[i], expectedShrink[i], 1e-5) << "frame " << i;
  EXPECT_NEAR(button->ScaleFactor(), 1.0f, 1e-6);
  EXPECT_EQ(clicks, 1);
}

TEST_F(RippleButtonTest, TimeScaleZeroStopsOnlyTheGameTimeButton) {
  struct Case {
    const char* name;
    bool realtime;
    float timeScale;
    float factorAfterPress;  // after 0.25 s of frames
  };
  const std::vector<Case> cases{
      {"unscaled, paused", true, 0.0f, 1.2f},
      {"unscaled, running", true, 1.0f, 1.2f},
      {"game time, paused", false, 0.0f, 1.0f},
      {"game time, half speed", false, 0.5f, 1.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    button->realtime = c.realtime;
    engine::Time::SetTimeScale(c.timeScale);
    Down();
    for (int i = 0; i < 7; ++i) Step(kFrame);
    EXPECT_NEAR(button->ScaleFactor(), c.factorAfterPress, 1e-5);
    EXPECT_NEAR(ScaleX(), 2 * c.factorAfterPress, 1e-5);
    // A game-time button that cannot move keeps its press routine waiting.
    EXPECT_EQ(button->growing(), !c.realtime && c.timeScale == 0);
    engine::Time::SetTimeScale(1);
    Up();
    for (int i = 0; i < 7; ++i) Step(kFrame);
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-5);
  }
}

TEST_F(RippleButtonTest, SwitchedOffMidPressComesBackAtItsOwnSize) {
  struct Case {
    const char* name;
    std::function<void(RippleButton*)> off;
    std::function<void(RippleButton*)> on;
  };
  const std::vector<Case> cases{
      {"component disabled", [](RippleButton* b) { b->SetEnabled(false); },
       [](RippleButton* b) { b->SetEnabled(true); }},
      {"object deactivated", [](RippleButton* b) { b->gameObject()->SetActive(false); },
       [](RippleButton* b) { b->gameObject()->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Down();
    Step(kFrame);
    ASSERT_GT(ScaleX(), 2.1f);
    c.off(button);
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-5);
    EXPECT_EQ(button->ScaleFactor(), 1.0f);
    // The press routine must not go on growing the switched-off button.
    for (int i = 0; i < 5; ++i) Step(kFrame);
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-5);
    c.on(button);
    engine::FingerInput::InjectUp(0, kOnButton);
    Step(kFrame);
    for (int i = 0; i < 5; ++i) Step(kFrame);
    EXPECT_NEAR(ScaleX(), 2.0f, 1e-5);
  }
}

TEST_F(RippleButtonTest, ReleaseDuringTheGrowShrinksFromWhereItGot) {
  Down();  // t = 1/32: f = 1.0625
  Up();    // the release frame already shrinks by 1/32 of 0.1 s
  EXPECT_NEAR(button->ScaleFactor(), 1.0625f + (1 - 1.0625f) * 0.3125f, 1e-5);
  for (int i = 0; i < 4; ++i) Step(kFrame);
  EXPECT_NEAR(ScaleX(), 2.0f, 1e-5);
}

TEST_F(RippleButtonTest, AZeroActiveScaleStillReturnsToTheOwnScale) {
  button->activeScale = 0;
  Down();
  for (int i = 0; i < 5; ++i) Step(kFrame);
  EXPECT_EQ(ScaleX(), 0.0f);
  Up();
  for (int i = 0; i < 5; ++i) Step(kFrame);
  EXPECT_NEAR(ScaleX(), 2.0f, 1e-5);
  EXPECT_FALSE(std::isnan(button->transform()->localScale().y));
}

TEST_F(RippleButtonTest, AButtonThatIsNotInteractableNeitherGrowsNorClicks) {
  button->interactable = false;
  Down();
  Step(kFrame);
  EXPECT_NEAR(ScaleX(), 2.0f, 1e-6);
  Up();
  EXPECT_EQ(clicks, 0);
  // Turned off while held: the release still brings it back.
  button->interactable = true;
  Down();
  Step(kFrame);
  button->interactable = false;
  Up();
  for (int i = 0; i < 5; ++i) Step(kFrame);
  EXPECT_NEAR(ScaleX(), 2.0f, 1e-5);
  EXPECT_EQ(clicks, 0);
}

TEST_F(RippleButtonTest, InvokeOnceTakesOneClickPerSwitchOn) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;  // "tap", "reset", "off-on", "panel off-on"
    int clicks;
  };
  const std::vector<Case> cases{
      {"taps while on", {"tap", "tap", "tap"}, 1},
      {"switched off and on", {"tap", "off-on", "tap", "tap"}, 2},
      {"reset", {"tap", "reset", "tap", "tap"}, 2},
      {"popup shown anew", {"tap", "panel off-on", "tap"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    button->invokeOnce = true;
    button->SetEnabled(false);
    button->SetEnabled(true);
    for (const std::string& step : c.steps) {
      if (step == "tap") Tap();
      if (step == "reset") button->ResetInvokeState();
      if (step == "off-on") {
        button->SetEnabled(false);
        button->SetEnabled(true);
      }
      if (step == "panel off-on") {
        panel->gameObject()->SetActive(false);
        panel->gameObject()->SetActive(true);
      }
    }
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(RippleButtonTest, ASecondTapDuringThePopupsClosingAnimationDoesNotAct) {
  // A claim button closes its popup; the popup shrinks away on unscaled
  // time and is switched off only at the end, so its buttons stay live.
  button->invokeOnce = true;
  button->onClick.Add(engine::Delegate<void()>::FromCallable([this] {
    engine::tweens::Scale(panel, 0.9f, 0.2f).SetUpdate(true).OnComplete([this] {
      panel->gameObject()->SetActive(false);
    });
  }));
  engine::Time::SetTimeScale(0);
  Tap();
  Tap();
  Tap();
  EXPECT_EQ(clicks, 1);
  for (int i = 0; i < 10; ++i) Step(kFrame);
  ASSERT_FALSE(panel->gameObject()->activeSelf());
  // Opened again: one more act.
  panel->SetLocalScale({1, 1, 1});
  panel->gameObject()->SetActive(true);
  Tap();
  Tap();
  EXPECT_EQ(clicks, 2);
}

}  // namespace
