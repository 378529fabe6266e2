// The finger gate: one followed finger at a time, none that started over the
// interface, down / set / up passed on in order, and a clean registration
// however often the component is switched on and off.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Fingers.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/input/InputCatcher.h"

namespace {

using engine::Finger;
using engine::FingerInput;
using engine::Vector2;
using Log = std::vector<std::string>;

// The interface covers the bottom 100 pixels of the screen.
bool OverButtonBar(Vector2 p) { return p.y < 100; }

class Receiver {
 public:
  explicit Receiver(InputCatcher* catcher) : catcher_(catcher) {
    catcher->OnMouseDown.Add(InputCatcher::FingerEvent::Handler(this, &Receiver::Down));
    catcher->OnMouseSet.Add(InputCatcher::FingerEvent::Handler(this, &Receiver::Set));
    catcher->OnMouseUp.Add(InputCatcher::FingerEvent::Handler(this, &Receiver::Up));
  }
  void Down(const Finger& f) { log.push_back("down " + std::to_string(f.index)); }
  void Set(const Finger& f) { log.push_back("set " + std::to_string(f.index)); }
  void Up(const Finger& f) {
    log.push_back("up " + std::to_string(f.index));
    followedAtUp = catcher_->currentFinger();
    upRecord = &f;
  }

  Log log;
  const Finger* followedAtUp = nullptr;
  const Finger* upRecord = nullptr;

 private:
  InputCatcher* catcher_;
};

class InputCatcherTest : public testsupport::EngineTest {
 protected:
  InputCatcherTest() : catcher(MakeCatcher()), receiver(catcher) {}

  InputCatcher* catcher;
  Receiver receiver;

 private:
  static InputCatcher* MakeCatcher() {
    FingerInput::SetGuiHitTest(FingerInput::GuiHitTest(&OverButtonBar));
    engine::BuildScope scope;
    return engine::GameObject::Create("Level")->AddComponent<InputCatcher>();
  }
};

TEST_F(InputCatcherTest, FollowedFingerPassesDownSetAndUpInOrder) {
  FingerInput::InjectDown(0, {200, 500});
  Step();
  FingerInput::InjectMove(0, {220, 520});
  Step();
  FingerInput::InjectUp(0, {230, 530});
  Step();
  EXPECT_EQ(receiver.log, (Log{"down 0", "set 0", "set 0", "up 0"}));
  // The receivers of the up still see the finger as the followed one.
  EXPECT_NE(receiver.upRecord, nullptr);
  EXPECT_EQ(receiver.followedAtUp, receiver.upRecord);
  EXPECT_EQ(catcher->currentFinger(), nullptr);
}

TEST_F(InputCatcherTest, FingerThatStartedOverTheInterfaceRaisesNothingInItsLife) {
  FingerInput::InjectDown(0, {200, 50});  // on the button bar
  Step();
  FingerInput::InjectMove(0, {200, 600});  // dragged onto the play area
  Step();
  Step();
  FingerInput::InjectUp(0, {200, 600});
  Step();
  EXPECT_TRUE(receiver.log.empty());
  EXPECT_EQ(catcher->currentFinger(), nullptr);

  // The gate is still idle: the next finger on the play area is followed.
  FingerInput::InjectDown(0, {300, 600});
  Step();
  EXPECT_EQ(receiver.log, (Log{"down 0", "set 0"}));
}

TEST_F(InputCatcherTest, SecondFingerIsIgnoredAlsoAfterTheFirstLifts) {
  FingerInput::InjectDown(1, {200, 500});
  Step();
  FingerInput::InjectDown(2, {400, 500});
  Step();
  FingerInput::InjectUp(1, {200, 500});
  Step();
  FingerInput::InjectMove(2, {420, 520});
  Step();
  FingerInput::InjectUp(2, {420, 520});
  Step();
  EXPECT_EQ(receiver.log, (Log{"down 1", "set 1", "set 1", "up 1"}));
}

TEST_F(InputCatcherTest, SwitchingOffMidDragForgetsTheFingerWithoutAnUp) {
  FingerInput::InjectDown(1, {200, 500});
  Step();
  catcher->gameObject()->SetActive(false);
  EXPECT_EQ(catcher->currentFinger(), nullptr);
  Step();
  catcher->gameObject()->SetActive(true);
  FingerInput::InjectMove(1, {210, 510});
  Step();
  FingerInput::InjectUp(1, {210, 510});
  Step();
  EXPECT_EQ(receiver.log, (Log{"down 1", "set 1"}));

  FingerInput::InjectDown(3, {300, 600});
  Step();
  EXPECT_EQ(receiver.log, (Log{"down 1", "set 1", "down 3", "set 3"}));
}

TEST_F(InputCatcherTest, SwitchedOnTwiceRegistersOncePerGlobalEvent) {
  catcher->SetEnabled(false);
  catcher->SetEnabled(true);
  catcher->OnEnable();  // a second switch-on without a switch-off between
  EXPECT_EQ(FingerInput::onFingerDown().Count(), 1u);
  EXPECT_EQ(FingerInput::onFingerSet().Count(), 1u);
  EXPECT_EQ(FingerInput::onFingerUp().Count(), 1u);
  FingerInput::InjectDown(0, {200, 500});
  Step();
  EXPECT_EQ(receiver.log, (Log{"down 0", "set 0"}));
}

TEST_F(InputCatcherTest, DestroyedCatcherLeavesNoHandlerBehind) {
  engine::DestroyImmediate(catcher->gameObject());
  EXPECT_EQ(FingerInput::onFingerDown().Count(), 0u);
  FingerInput::InjectDown(0, {200, 500});
  Step();
  EXPECT_TRUE(receiver.log.empty());
}

}  // namespace
