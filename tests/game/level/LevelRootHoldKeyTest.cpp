// The space key holds the cut as the hold button does: only while the
// button is shown (stage Cut), from a press made then, until the key comes
// up; the finger and the key each hold on their own.

#include <gtest/gtest.h>

#include "engine/input/Keyboard.h"
#include "engine/ui/PointerEvents.h"
#include "tests/game/level/LevelPlayFixture.h"

namespace {

using engine::KeyCode;
using engine::Keyboard;
using gametest::LevelPlayTest;
using Stage = LevelRoot::Stage;

class LevelRootHoldKeyTest : public LevelPlayTest {
 protected:
  void Space(bool down) {
    Keyboard::InjectKey(KeyCode::Space, down);
    Step();
  }
  float CutDistance() const { return wood->cutDistance(); }
};

TEST_F(LevelRootHoldKeyTest, HeldSpaceCutsAndReleasedStopsInCutOnly) {
  StartPlay();
  // In Carve the key holds nothing, and a press carried into Cut does not cut.
  Space(true);
  Run(10);
  EXPECT_FALSE(gameUI->holdButton->State()) << "space held the switch in Carve";
  SkipToCut();
  Run(20);
  EXPECT_FALSE(gameUI->holdButton->State());
  EXPECT_EQ(CutDistance(), 0) << "a press from before the cut cut";
  Space(false);

  // Pressed in Cut: it cuts at cutSpeed while held (a frame either way for
  // the order of the frame's updates) and stops when released.
  Space(true);
  Run(29);
  EXPECT_TRUE(gameUI->holdButton->State());
  const float speed = root()->Config().cutSpeed;
  EXPECT_NEAR(CutDistance(), speed * 30 / 60.0f, speed / 60.0f + 1e-4f);
  Space(false);
  EXPECT_FALSE(gameUI->holdButton->State());
  const float released = CutDistance();
  Run(20);
  EXPECT_EQ(CutDistance(), released) << "the cut went on after the key came up";

  // The finger and the key each hold: either letting go leaves the other's.
  engine::PointerEventData press;
  press.pointerId = 2;
  hold->OnPointerDown(press);
  Space(true);
  hold->OnPointerUp(press);
  Run(5);
  EXPECT_GT(CutDistance(), released) << "the finger's lift let go of the key's hold";
  hold->OnPointerDown(press);
  Space(false);
  const float fingerOnly = CutDistance();
  Run(5);
  EXPECT_GT(CutDistance(), fingerOnly) << "the key's release let go of the finger's hold";
  hold->OnPointerUp(press);
  Step();

  // Held to the end, into Paint: the button is gone and the key holds nothing.
  Space(true);
  ASSERT_TRUE(RunUntil([this] { return root()->stage() == Stage::Paint; }, 60 * 30));
  EXPECT_TRUE(wood->isFullyCut());
  Space(false);
  ASSERT_TRUE(WaitForTool());
  Space(true);
  Run(5);
  EXPECT_FALSE(gameUI->holdButton->State()) << "space held the switch in Paint";
  EXPECT_EQ(root()->stage(), Stage::Paint);
  Space(false);
}

}  // namespace
