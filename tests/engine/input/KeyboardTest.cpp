/*
 * Feeds key changes in through InjectKey, advances the engine frame by frame and checks which of
 * them read as held, pressed or released. A KeyWatcher samples the space key inside Update, so a
 * check made after Step sees what a behaviour saw during that frame. The last two tests ask
 * Keyboard directly, since they deal with its state outside Update.
 */
#include "engine/input/Keyboard.h"

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::KeyCode;
using engine::Keyboard;

// Records what a behaviour sees of the space key during each frame's Update.
class KeyWatcher final : public engine::Behaviour {
 public:
  void Update() override {
    held = Keyboard::GetKey(KeyCode::Space);
    down = Keyboard::GetKeyDown(KeyCode::Space);
    up = Keyboard::GetKeyUp(KeyCode::Space);
  }
  bool held = false, down = false, up = false;
};

class KeyboardTest : public testsupport::EngineTest {
 protected:
  // The component is attached to an engine object; the fixture only keeps a pointer to read its
  // samples.
  KeyboardTest() { watcher = engine::GameObject::Create("Watcher")->AddComponent<KeyWatcher>(); }
  KeyWatcher* watcher = nullptr;
};

TEST_F(KeyboardTest, DownAndUpLastOneFrameHeldLastsUntilReleased) {
  Step();
  EXPECT_FALSE(watcher->held || watcher->down || watcher->up);

  Keyboard::InjectKey(KeyCode::Space, true);
  Step();
  EXPECT_TRUE(watcher->held);
  EXPECT_TRUE(watcher->down);
  Step();
  EXPECT_TRUE(watcher->held);
  EXPECT_FALSE(watcher->down);

  Keyboard::InjectKey(KeyCode::Space, false);
  Step();
  EXPECT_FALSE(watcher->held);
  EXPECT_TRUE(watcher->up);
  Step();
  EXPECT_FALSE(watcher->up);
}

TEST_F(KeyboardTest, RepeatsOfAHeldKeyAreNotNewPresses) {
  Keyboard::InjectKey(KeyCode::Space, true);
  Step();
  // The key was never released, so this second press leaves it held without marking a new down.
  Keyboard::InjectKey(KeyCode::Space, true);
  Step();
  EXPECT_FALSE(watcher->down);
  EXPECT_TRUE(watcher->held);
}

TEST_F(KeyboardTest, NothingReadsAsPressedBeforeTheFirstFrame) {
  EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(Keyboard::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Keyboard::GetKey(KeyCode::None));
  // None is not a real key: injecting it leaves nothing held.
  Keyboard::InjectKey(KeyCode::None, true);
  EXPECT_FALSE(Keyboard::anyKey());
}

TEST_F(KeyboardTest, ResetReleasesEverything) {
  Keyboard::InjectKey(KeyCode::Escape, true);
  // The key counts as held as soon as it is injected, before any frame has run.
  EXPECT_TRUE(Keyboard::anyKey());
  Keyboard::Reset();
  // A frame runs after the reset to show that the pending press was dropped too and does not
  // surface late as a down.
  Step();
  EXPECT_FALSE(Keyboard::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::Escape));
}

}  // namespace
