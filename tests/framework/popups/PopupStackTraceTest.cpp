// The popup stack frame by frame on a driven clock with the game's time
// scale at 0: open A, open B over A, close B with the back key, try the back
// key on A (which may not close by it), close A with its close button. The
// tape holds every hook and controller event in the frame it ran, and each
// change of the dim layer (on/off and its hole) seen after a frame.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "tests/framework/popups/PopupTestScene.h"
#include "tests/support/EngineFixture.h"

namespace {

using popuptest::PopupA;
using popuptest::PopupB;

// Binary-exact steps: 0.25 s of show is 4 frames, 0.2 s of dismissal ends
// in the 4th frame after it began.
constexpr double kStep = 0.0625;

class PopupStackTraceTest : public testsupport::EngineTest {
 protected:
  PopupStackTraceTest() {
    Vantle::PopupController::ResetForTests();
    Vantle::AbstractPopupController::ResetForTests();
    engine::Keyboard::Reset();
  }
  ~PopupStackTraceTest() override { engine::Keyboard::Reset(); }

  void Observe() {
    const std::string now = stage.Dim();
    if (now != lastDim) stage.tape.Add("dim " + now);
    lastDim = now;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Step(kStep);
      Observe();
      alphas.push_back(stage.group->alpha);
    }
  }
  void PressBack() {
    engine::Keyboard::InjectKey(engine::KeyCode::Escape, true);
    Frames(1);
    engine::Keyboard::InjectKey(engine::KeyCode::Escape, false);
  }
  int Offset() const { return engine::Time::frameCount() - stage.tape.base; }

  popuptest::Stage stage;
  PopupA* a = nullptr;
  PopupB* b = nullptr;
  std::string lastDim;
  std::vector<float> alphas;
};

TEST_F(PopupStackTraceTest, OpenAThenBOverItCloseBThenAFrameByFrame) {
  stage.Build([&](popuptest::Stage& s) {
    a = popuptest::MakePopup<PopupA>("A", s.root, &s.tape);
    b = popuptest::MakePopup<PopupB>("B", s.root, &s.tape);
    b->dismissByBackey = true;
    s.controller->dismissPopupByBackey = true;
    s.controller->popups = {Vantle::PopupEntry::Scene(a), Vantle::PopupEntry::Scene(b)};
  });
  Frames(2);
  engine::Time::SetTimeScale(0);
  const double scaledStart = engine::Time::timeAsDouble();
  stage.tape.Start();
  lastDim = stage.Dim();

  ASSERT_EQ(Vantle::PopupController::Instance(), stage.controller);
  stage.controller->Show<PopupA>(true, {});
  Observe();
  EXPECT_EQ(a->transform()->localScale(), engine::Vector3::zero);
  Frames(8);

  stage.controller->Show<PopupB>(true, {});
  Observe();
  Frames(1);
  EXPECT_FALSE(a->gameObject()->activeSelf()) << "A is switched off once its pause has ended";
  Frames(7);

  ASSERT_EQ(Offset(), 16);
  PressBack();  // B may close by the back key
  Frames(7);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(a->transform()->localScale(), engine::Vector3::one);

  ASSERT_EQ(Offset(), 24);
  PressBack();  // A may not
  Frames(3);
  EXPECT_EQ(stage.container->Current(), a);

  ASSERT_EQ(Offset(), 28);
  alphas.clear();
  a->OnCloseButtonClicked();
  Frames(5);

  const std::vector<std::string> expected = {
      "0 A.OnBeginShow",
      "0 controller.onBeginShow(A)",
      "0 dim on, no hole",
      "5 A.OnShown",
      "5 controller.onShown(A)",
      "5 dim on, hole PanelA",
      "8 B.OnBeginShow",
      "8 controller.onBeginShow(B)",
      "8 dim on, no hole",
      "9 A.OnPaused",
      "9 controller.onPaused(A)",
      "13 B.OnShown",
      "13 controller.onShown(B)",
      "13 dim on, hole PanelB",
      "17 B.OnBeginDismiss(true, 0.2)",
      "17 controller.onBeginDismiss(B)",
      "21 B.OnDismissed",
      "21 controller.onDismissed(B)",
      "21 dim on, no hole",
      "22 A.OnResumed",
      "22 controller.onResumed(A)",
      "22 dim on, hole PanelA",
      "28 A.OnBeginDismiss(true, 0.2)",
      "28 controller.onBeginDismiss(A)",
      // The hole is only cleared for a popup left below; the dim goes off.
      "32 A.OnDismissed",
      "32 controller.onDismissed(A)",
      "32 dim off, hole PanelA",
  };
  EXPECT_EQ(stage.tape.lines, expected);

  // Closing the last popup fades the whole container out over the 0.2 s;
  // two popups open never fade.
  ASSERT_EQ(alphas.size(), 5u);
  EXPECT_GT(alphas[0], alphas[1]);
  EXPECT_GT(alphas[1], alphas[2]);
  EXPECT_LT(alphas[0], 1.0f);
  EXPECT_GT(alphas[2], 0.0f);
  EXPECT_FLOAT_EQ(alphas[3], 0.0f);
  EXPECT_EQ(stage.container->Current(), nullptr);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_DOUBLE_EQ(engine::Time::timeAsDouble(), scaledStart) << "all of it ran on unscaled time";
}

}  // namespace
