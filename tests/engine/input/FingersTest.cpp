// Fingers from injected contacts: the per-frame order of down, set and up,
// positions and deltas, the single-finger mode, and the hook that marks a
// finger as started over the interface.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Fingers.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Finger;
using engine::FingerInput;
using engine::Vector2;

using Log = std::vector<std::string>;

// Runs the input step at the start of each frame, as the event system does.
class InputStepper : public engine::Behaviour {
 public:
  void Update() override { FingerInput::Step(); }
};

// Writes each finger event down in three forms: a line of text for order, the address of the
// record and a copy of its contents. The handlers are bound to this object, so it has to stay at
// its address while subscribed.
class Listener {
 public:
  explicit Listener(Log* log) : log_(log) {}
  void Subscribe() {
    FingerInput::onFingerDown().Add(FingerInput::FingerEvent::Handler(this, &Listener::Down));
    FingerInput::onFingerSet().Add(FingerInput::FingerEvent::Handler(this, &Listener::Set));
    FingerInput::onFingerUp().Add(FingerInput::FingerEvent::Handler(this, &Listener::Up));
  }
  void Down(const Finger& f) { Add("down", f); }
  void Set(const Finger& f) { Add("set", f); }
  void Up(const Finger& f) { Add("up", f); }
  // Addresses only: the engine goes on updating a finger's record, so these serve to compare
  // identity, not to read past values.
  std::vector<const Finger*> records;
  // Snapshots taken during the event, which keep the position, delta and flags as they were in
  // that frame.
  std::vector<Finger> copies;

 private:
  void Add(const char* what, const Finger& f) {
    log_->push_back(std::string(what) + " " + std::to_string(f.index));
    records.push_back(&f);
    copies.push_back(f);
  }
  Log* log_;
};

class FingersTest : public testsupport::EngineTest {
 protected:
  FingersTest() {
    listener.Subscribe();
    engine::GameObject::Create("Input")->AddComponent<InputStepper>();
  }

  // Hides the fixture's own log of engine messages. It is declared before the listener, which
  // keeps a pointer to it, and so is destroyed after it.
  Log log;
  Listener listener{&log};
};

TEST_F(FingersTest, DownSetAndUpComeOnePerFrameInOrder) {
  FingerInput::InjectDown(0, {10, 20});
  Step();
  EXPECT_EQ(log, (Log{"down 0", "set 0"}));
  FingerInput::InjectMove(0, {15, 30});
  // Two moves within one frame are merged: the next step raises a single set.
  FingerInput::InjectMove(0, {18, 34});
  Step();
  EXPECT_EQ(log, (Log{"down 0", "set 0", "set 0"}));
  Step();  // held still: set again
  FingerInput::InjectUp(0, {20, 40});
  Step();
  // The frame of the lift raises up without a set.
  EXPECT_EQ(log, (Log{"down 0", "set 0", "set 0", "set 0", "up 0"}));
  Step();
  EXPECT_EQ(log.size(), 5u);
  EXPECT_TRUE(FingerInput::GetFingers().empty());
}

TEST_F(FingersTest, RecordsCarryPositionsDeltasAndAge) {
  FingerInput::InjectDown(0, {10, 20});
  Step(0.25);
  FingerInput::InjectMove(0, {15, 30});
  Step(0.25);
  FingerInput::InjectUp(0, {20, 40});
  Step(0.25);
  // The copies are, in order, down and set from the first frame, set from the second and up from
  // the third.
  ASSERT_EQ(listener.copies.size(), 4u);
  const Finger& moved = listener.copies[2];
  EXPECT_EQ(moved.screenPosition, Vector2(15, 30));
  // The delta is measured from the previous frame, not from the start: 15 - 10 and 30 - 20 here,
  // then 20 - 15 and 40 - 30 for the lift.
  EXPECT_EQ(moved.screenDelta(), Vector2(5, 10));
  EXPECT_EQ(moved.startScreenPosition, Vector2(10, 20));
  // Age is still zero in the frame of the down, whatever that frame's length, so one further frame
  // of 0.25 gives 0.25.
  EXPECT_FLOAT_EQ(moved.age, 0.25f);
  const Finger& lifted = listener.copies[3];
  EXPECT_TRUE(lifted.up);
  EXPECT_FALSE(lifted.set);
  EXPECT_EQ(lifted.screenDelta(), Vector2(5, 10));
  // One record for the whole life of the finger.
  EXPECT_EQ(listener.records.front(), listener.records.back());
}

TEST_F(FingersTest, AQuickTapInOneFrameGivesDownAndUpAndASecondDownWaits) {
  FingerInput::InjectDown(0, {1, 1});
  FingerInput::InjectUp(0, {1, 1});
  // The finger is already going down and up in this frame, so this contact is held back until the
  // next one. It then starts a fresh touch with its own start position.
  FingerInput::InjectDown(0, {5, 5});
  Step();
  EXPECT_EQ(log, (Log{"down 0", "up 0"}));
  Step();
  EXPECT_EQ(log, (Log{"down 0", "up 0", "down 0", "set 0"}));
  EXPECT_EQ(listener.copies.back().startScreenPosition, Vector2(5, 5));
}

TEST_F(FingersTest, TheStepRunsOncePerFrame) {
  FingerInput::InjectDown(3, {1, 1});
  Step();
  // A second call in the same frame does nothing; otherwise the held finger would raise another
  // set.
  FingerInput::Step();  // the frame is over; this is still that frame
  EXPECT_EQ(log, (Log{"down 3", "set 3"}));
}

TEST_F(FingersTest, WithMultiTouchOffOnlyTheFirstFingerCounts) {
  struct Case {
    bool multiTouch;
    Log expected;
  };
  // Within a frame all downs come first, then the sets, then the ups. With multi-touch on, the
  // second frame therefore gives "down 1", "set 0", "set 1" and the third gives "set 1", "up 0".
  const std::vector<Case> cases = {
      {false, {"down 0", "set 0", "set 0", "up 0"}},
      {true, {"down 0", "set 0", "down 1", "set 0", "set 1", "set 1", "up 0", "up 1"}},
  };
  for (const Case& c : cases) {
    engine::Application::State().multiTouchEnabled = c.multiTouch;
    log.clear();
    FingerInput::InjectDown(0, {1, 1});
    Step();
    FingerInput::InjectDown(1, {9, 9});
    Step();
    FingerInput::InjectUp(0, {1, 1});
    Step();
    // The second finger stays ignored after the first lifts.
    FingerInput::InjectMove(1, {10, 10});
    // Lifting the second finger also leaves no contact behind for the next case, which runs on the
    // same engine.
    FingerInput::InjectUp(1, {10, 10});
    Step();
    EXPECT_EQ(log, c.expected) << "multi-touch " << c.multiTouch;
  }
}

// Stands in for an interface that covers the strip left of x = 100 at any height.
struct FakeInterface {
  bool Covers(Vector2 p) { return p.x < 100; }
};

TEST_F(FingersTest, StartedOverGuiIsDecidedWhereTheFingerWentDown) {
  FakeInterface gui;
  FingerInput::SetGuiHitTest(FingerInput::GuiHitTest(&gui, &FakeInterface::Covers));
  FingerInput::InjectDown(0, {50, 50});
  FingerInput::InjectDown(1, {500, 50});
  Step();
  // The fingers trade sides: 0 leaves the covered strip and 1 enters it. Neither flag may change,
  // since it is settled at the down.
  FingerInput::InjectMove(0, {500, 50});
  FingerInput::InjectMove(1, {50, 50});
  Step();
  ASSERT_NE(FingerInput::FindFinger(0), nullptr);
  EXPECT_TRUE(FingerInput::FindFinger(0)->startedOverGui);
  EXPECT_FALSE(FingerInput::FindFinger(1)->startedOverGui);

  // The hook is named by an equal delegate built from the same object and method. Afterwards a
  // down at x = 50 no longer counts as over the interface. As gui is a local, the hook must not
  // outlive this test.
  FingerInput::ClearGuiHitTest(FingerInput::GuiHitTest(&gui, &FakeInterface::Covers));
  FingerInput::InjectUp(0, {500, 50});
  FingerInput::InjectDown(2, {50, 50});
  Step();
  EXPECT_FALSE(FingerInput::FindFinger(2)->startedOverGui);
}

}  // namespace
