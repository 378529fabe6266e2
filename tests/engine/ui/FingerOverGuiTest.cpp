// The event system's hit test behind Finger::startedOverGui, and where in
// the frame finger events arrive.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Finger;
using engine::FingerInput;
using engine::Vector2;
using uitest::UiTest;

// Injects finger events, steps the fixture's frame and compares two answers: the startedOverGui
// flag stored on a finger and the event system's live hit test. A single button at the centre
// serves as the GUI, and one point on it and one away from it stand for the two places a finger
// can be.
class FingerOverGuiTest : public UiTest {
 protected:
  FingerOverGuiTest() { MakeImage("Button", root(), {0, 0}, {200, 200}); }
  // The button covers pixels 220 to 320 across and 430 to 530 up, so this is its centre and (100,
  // 100) is well outside.
  static constexpr Vector2 kOnButton{270, 480};
  static constexpr Vector2 kOnScene{100, 100};
};

TEST_F(FingerOverGuiTest, TheFlagFollowsWhereTheFingerStartedForItsWholeLife) {
  FingerInput::InjectDown(0, kOnButton);
  FingerInput::InjectDown(1, kOnScene);
  Step();
  EXPECT_TRUE(eventSystem->IsPointerOverGameObject(0));
  EXPECT_FALSE(eventSystem->IsPointerOverGameObject(1));
  // Swap places: the flags stay, the live hit test follows the fingers.
  FingerInput::InjectMove(0, kOnScene);
  FingerInput::InjectMove(1, kOnButton);
  Step();
  EXPECT_TRUE(FingerInput::FindFinger(0)->startedOverGui);
  EXPECT_FALSE(FingerInput::FindFinger(1)->startedOverGui);
  EXPECT_FALSE(eventSystem->IsPointerOverGameObject(0));
  EXPECT_TRUE(eventSystem->IsPointerOverGameObject(1));
  // No finger 7 was ever put down; asking about it gives false.
  EXPECT_FALSE(eventSystem->IsPointerOverGameObject(7));
}

TEST_F(FingerOverGuiTest, WithMultiTouchOffASecondFingerIsNeverSeen) {
  engine::Application::State().multiTouchEnabled = false;
  std::vector<int> downs;
  FingerInput::onFingerDown().Add(
      FingerInput::FingerEvent::Handler::FromCallable([&downs](const Finger& f) { downs.push_back(f.index); }));
  FingerInput::InjectDown(0, kOnScene);
  Step();
  FingerInput::InjectDown(1, kOnButton);
  Step();
  // Finger 1 is still down when finger 0 lifts. It must not take the free place, even when it
  // moves afterwards.
  FingerInput::InjectUp(0, kOnScene);
  Step();
  FingerInput::InjectMove(1, kOnButton + Vector2(1, 1));
  Step();
  EXPECT_EQ(downs, std::vector<int>{0});
  EXPECT_EQ(FingerInput::FindFinger(1), nullptr);
  EXPECT_EQ(eventSystem->GetPointer(1), nullptr);
}

// Reads the fingers in its Update, like game code does.
class FingerReader : public engine::Behaviour {
 public:
  void Update() override {
    if (const Finger* f = FingerInput::FindFinger(0); f && f->down) downFrame = engine::Time::frameCount();
  }
  // Stays -1 until an Update sees finger 0 with its down flag set.
  int downFrame = -1;
};

TEST_F(FingerOverGuiTest, FingersArriveBeforeTheUpdatesOfTheFrame) {
  auto* reader = engine::GameObject::Create("Reader")->AddComponent<FingerReader>();
  Step();
  FingerInput::InjectDown(0, kOnScene);
  Step();
  // Only one frame has run since the press was injected. Had the finger arrived after the updates,
  // the reader would still hold -1.
  EXPECT_EQ(reader->downFrame, engine::Time::frameCount());
}

}  // namespace
