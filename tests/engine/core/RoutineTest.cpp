// Routines: waits in scaled and real time, conditions, and their death with
// the owner's object.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::WaitInstruction;

// Has no hooks of its own; routines just need a behaviour to belong to.
struct Host : engine::Behaviour {};

class RoutineTest : public testsupport::EngineTest {
 protected:
  // Set after the base fixture is built, so the engine is there to create the object in. The
  // object owns it: once that is destroyed, the pointer must not be used.
  Host* host = engine::GameObject::Create("host")->AddComponent<Host>();

  // A routine that waits once and records the frame it resumed in.
  engine::RoutineHandle WaitOnce(WaitInstruction wait, int& resumedAt) {
    // Copied into the lambda and kept there from step to step, which is why it is mutable. The
    // result goes out by reference, so the caller's int must live as long as the routine can run.
    bool waited = false;
    return host->StartRoutine([wait, waited, &resumedAt]() mutable {
      if (!waited) {
        waited = true;
        return wait;
      }
      resumedAt = engine::Time::frameCount();
      return WaitInstruction::Finish();
    });
  }
};

TEST_F(RoutineTest, TimedWaitsEndAtTheFirstFrameWithEnoughTime) {
  struct Case {
    WaitInstruction wait;
    float timeScale;
    int expectedFrame;  // 0: never within the frames run
  };
  // With frames of 0.25 s, 0.5 s is reached exactly at frame 2, while 0.6 s is still short there
  // (0.5) and ends at frame 3 (0.75).
  const std::vector<Case> cases = {
      {WaitInstruction::NextFrame(), 1, 1},
      {WaitInstruction::Seconds(0.5f), 1, 2},           // frames of 0.25 s
      {WaitInstruction::Seconds(0.6f), 1, 3},
      {WaitInstruction::Seconds(0.5f), 0, 0},           // scaled time stands still
      {WaitInstruction::RealtimeSeconds(0.5f), 0, 2},   // real time goes on
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    engine::Time::SetTimeScale(cases[i].timeScale);
    // The frame count runs on from case to case, so each result is measured from here.
    const int base = engine::Time::frameCount();
    int resumedAt = -1;
    WaitOnce(cases[i].wait, resumedAt);
    Run(6, 0.25);
    EXPECT_EQ(resumedAt < 0 ? 0 : resumedAt - base, cases[i].expectedFrame) << "case " << i;
  }
  // The last cases leave the scale at 0.
  engine::Time::SetTimeScale(1);
}

TEST_F(RoutineTest, ConditionIsPolledEachFrameAfterUpdate) {
  bool flag = false;
  int resumedAt = -1;
  // The condition reads flag by reference, so the change made below is seen at the next poll.
  // Three frames find it false and the fourth resumes.
  WaitOnce(WaitInstruction::Until([&] { return flag; }), resumedAt);
  Run(3);
  EXPECT_EQ(resumedAt, -1);
  flag = true;
  Step();
  EXPECT_EQ(resumedAt, 4);
}

TEST_F(RoutineTest, RoutineDiesWhenItsObjectIsSwitchedOffOrDestroyed) {
  int resumedAt = -1;
  auto handle = WaitOnce(WaitInstruction::Seconds(0.1f), resumedAt);
  // Switching off ends the routine for good; switching on again does not bring it back, however
  // many frames follow.
  host->gameObject()->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  host->gameObject()->SetActive(true);
  Run(30);
  EXPECT_EQ(resumedAt, -1);

  WaitOnce(WaitInstruction::NextFrame(), resumedAt);
  engine::DestroyImmediate(host->gameObject());
  Run(3);
  EXPECT_EQ(resumedAt, -1);
  EXPECT_EQ(engine().routines().Count(), 0u);
}

// Unlike switching off the object, disabling the behaviour leaves its routines running.
TEST_F(RoutineTest, DisabledBehaviourKeepsItsRoutines) {
  int resumedAt = -1;
  WaitOnce(WaitInstruction::NextFrame(), resumedAt);
  host->SetEnabled(false);
  Step();
  EXPECT_EQ(resumedAt, 1);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithAWarning) {
  host->gameObject()->SetActive(false);
  int resumedAt = -1;
  auto handle = WaitOnce(WaitInstruction::NextFrame(), resumedAt);
  // A refused start still returns a handle, an invalid one, so callers can test it.
  EXPECT_FALSE(handle.valid());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "its object is not active"));
}

TEST_F(RoutineTest, AThrowingStepIsLoggedAndStopsOnlyThatRoutine) {
  int steps = 0;
  host->StartRoutine([&]() -> WaitInstruction {
    // The first step runs inside StartRoutine and the second in frame 1, where it throws. Two more
    // frames leave the count at 2, so the routine is not tried again.
    if (++steps == 2) throw std::runtime_error("bad step");
    return WaitInstruction::NextFrame();
  });
  int resumedAt = -1;
  // Started after the throwing routine, yet it resumes in the very frame of the exception.
  WaitOnce(WaitInstruction::NextFrame(), resumedAt);
  Run(3);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(resumedAt, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bad step"));
}

TEST_F(RoutineTest, StopByHandle) {
  int resumedAt = -1;
  auto handle = WaitOnce(WaitInstruction::NextFrame(), resumedAt);
  EXPECT_TRUE(handle.IsRunning());
  // Stopped while waiting, before the frame that would have resumed it.
  host->StopRoutine(handle);
  Step();
  EXPECT_EQ(resumedAt, -1);
}

}  // namespace
