// Scrolling a tall content inside a viewport with a finger: drag, edges,
// inertia and the normalised position.

#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::FingerInput;
using engine::ScrollRect;
using engine::Vector2;
using uitest::UiTest;

class ScrollRectTest : public UiTest {
 protected:
  // A 400 x 400 viewport at the centre (pixels 170..370 by 380..580) over a
  // 1200-tall content pinned to its top.
  ScrollRectTest() {
    engine::RectTransform* view = MakeRect("View", root(), {0.5f, 0.5f}, {0, 0}, {400, 400});
    view->gameObject()->AddComponent<engine::Image>();
    view->gameObject()->AddComponent<engine::RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    content = MakeRect("Content", view, {0, 1}, {0, 0}, {0, 1200});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    content->SetSizeDelta({0, 1200});
    scroll->content = content;
    scroll->horizontal = false;
  }

  // Drags the finger from the viewport's centre by `pixels` over `frames` frames.
  void Drag(Vector2 pixels, int frames = 4) {
    const Vector2 start(270, 480);
    FingerInput::InjectDown(0, start);
    Step();
    for (int i = 1; i <= frames; ++i) {
      FingerInput::InjectMove(0, start + pixels * (static_cast<float>(i) / static_cast<float>(frames)));
      Step();
    }
    FingerInput::InjectUp(0, start + pixels);
    Step();
  }

  ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFinger) {
  scroll->inertia = false;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  Drag({0, 100});  // 100 pixels are 200 canvas units
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
  Run(10);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 200);
}

TEST_F(ScrollRectTest, EdgesByMovementType) {
  struct Case {
    ScrollRect::MovementType type;
    float whileHeld;  // anchored y with the finger still down, 200 units past the top
    float settled;    // after release and a second of frames
  };
  // Elastic pulls 200 past the edge with the rubber band's resistance:
  // (1 - 1 / (200 * 0.55 / 400 + 1)) * 400.
  const float rubber = (1 - 1 / (200 * 0.55f / 400 + 1)) * 400;
  const std::vector<Case> cases = {
      {ScrollRect::MovementType::Elastic, -rubber, 0},
      {ScrollRect::MovementType::Clamped, 0, 0},
      {ScrollRect::MovementType::Unrestricted, -200, -200},
  };
  for (const Case& c : cases) {
    scroll->movementType = c.type;
    scroll->inertia = false;
    content->SetAnchoredPosition({0, 0});
    FingerInput::InjectDown(0, {270, 480});
    Step();
    FingerInput::InjectMove(0, {270, 380});
    Step();
    Step();
    EXPECT_NEAR(content->anchoredPosition().y, c.whileHeld, 0.01f) << static_cast<int>(c.type);
    FingerInput::InjectUp(0, {270, 380});
    Run(60);
    EXPECT_NEAR(content->anchoredPosition().y, c.settled, 0.5f) << static_cast<int>(c.type);
  }
}

TEST_F(ScrollRectTest, InertiaCoastsAndSlowsDown) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Drag({0, 60}, 3);
  const float released = content->anchoredPosition().y;
  EXPECT_GT(scroll->velocity().y, 0);
  Step();
  const float afterOne = content->anchoredPosition().y;
  Step();
  const float afterTwo = content->anchoredPosition().y;
  EXPECT_GT(afterOne, released);
  EXPECT_LT(afterTwo - afterOne, afterOne - released);
  Run(600);
  EXPECT_EQ(scroll->velocity(), Vector2::zero);
  EXPECT_LE(content->anchoredPosition().y, 800.0f);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentAndIsReported) {
  std::vector<Vector2> reported;
  scroll->onValueChanged.Add(engine::Event<Vector2>::Handler::FromCallable([&](Vector2 v) { reported.push_back(v); }));
  Step();
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400);
  Step();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_FLOAT_EQ(reported[0].y, 0.5f);
}

}  // namespace
