/*
 * Drives an Executor through hand-stepped frames and checks its delays, repeats, progress
 * callbacks and condition waits. The fixture's Run(frames, seconds) advances the engine, while
 * executor->Run starts a routine, so the two must not be confused. Routines move on only when
 * frames are stepped, though some make their first call at once, inside the starting call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/executors/Executor.h"
#include "tests/support/EngineFixture.h"

namespace {

// The first executor becomes the static instance, so the old one is forgotten before a new one is
// added.
class ExecutorTest : public testsupport::EngineTest {
 protected:
  ExecutorTest() {
    Executor::ResetForTests();
    executor = engine::GameObject::Create("Bootstrap")->AddComponent<Executor>();
  }
  ~ExecutorTest() override { Executor::ResetForTests(); }

  Executor* executor = nullptr;
};

TEST_F(ExecutorTest, DelayWaitsScaledOrRealTime) {
  struct Case {
    bool realtime;
    float timeScale;
    bool fires;
  };
  // Twenty frames of 0.02 make 0.4 seconds, short of the 0.5 delay, and twenty more make 0.8. With
  // the time scale at 0, only the real-time delay can end.
  for (const Case c : {Case{false, 1, true}, Case{true, 0, true}, Case{false, 0, false}}) {
    engine::Time::SetTimeScale(c.timeScale);
    int fired = 0;
    executor->Delay(
        0.5f, [&] { ++fired; }, c.realtime);
    Run(20, 0.02);
    EXPECT_EQ(fired, 0) << "realtime " << c.realtime << ", scale " << c.timeScale << ": too early";
    Run(20, 0.02);
    EXPECT_EQ(fired, c.fires ? 1 : 0) << "realtime " << c.realtime << ", scale " << c.timeScale;
    // In the last case the delay is still waiting and holds a reference to this round's counter,
    // so it must not outlive the round.
    executor->StopAllRoutines();
  }
  // The time scale is static and would otherwise stay at 0.
  engine::Time::SetTimeScale(1);
}

TEST_F(ExecutorTest, ScheduleRepeatCallsAtOnceThenEveryPeriod) {
  std::vector<float> calls;
  executor->ScheduleRepeat([&](float period) { calls.push_back(period); }, 0.25f, false);
  EXPECT_EQ(calls, std::vector<float>{0.25f}) << "the first call comes before the first wait";
  Run(60, 0.02);  // each wait ends on the first frame past it: 0, 0.26, 0.52, 0.78, 1.04
  EXPECT_EQ(calls.size(), 5u);
}

// The three calls fit an elapsed time that grows by the period and not by frames: counted in
// frames of 0.02, the third call would come at 0.52, past the duration of 0.5.
TEST_F(ExecutorTest, BoundedScheduleRepeatCallsWhileElapsedIsNotAboveTheDurationThenCompletes) {
  int calls = 0;
  bool completed = false;
  executor->ScheduleRepeat([&](float) { ++calls; }, 0.25f, 0.5f, true, [&] { completed = true; });
  Run(100, 0.02);
  EXPECT_EQ(calls, 3) << "at elapsed 0, 0.25 and 0.5";
  EXPECT_TRUE(completed);
}

// Progress is elapsed time over duration, capped at 1. A zero duration skips the division and
// reports 1 once, before any frame.
TEST_F(ExecutorTest, RunReportsProgressEachFrameThenCompletes) {
  std::vector<float> progress;
  bool completed = false;
  executor->Run([&](float t) { progress.push_back(t); }, 0.1f, false, [&] { completed = true; });
  Run(10, 0.025);
  ASSERT_GE(progress.size(), 4u);
  EXPECT_FLOAT_EQ(progress[0], 0);
  for (float t : progress) EXPECT_LE(t, 1.0f);
  EXPECT_TRUE(completed);

  std::vector<float> instant;
  executor->Run([&](float t) { instant.push_back(t); }, 0, false, {});
  EXPECT_EQ(instant, std::vector<float>{1.0f}) << "no duration is complete at once, never 0 / 0";
}

// Switching the object off ends the routine for good; switching it on again does not resume it.
TEST_F(ExecutorTest, RoutinesStopWhenTheExecutorIsSwitchedOff) {
  int calls = 0;
  executor->RunUpdate([&] { ++calls; }, 0.1f);
  Run(10, 0.05);
  const int before = calls;
  EXPECT_GE(before, 3);
  executor->gameObject()->SetActive(false);
  executor->gameObject()->SetActive(true);
  Run(10, 0.05);
  EXPECT_EQ(calls, before);
}

// Both waits fire once: the second frame adds no further end-of-frame call, and the condition
// staying true for three frames gives one call.
TEST_F(ExecutorTest, EndOfFrameAndConditionWaits) {
  int endOfFrame = 0;
  executor->ExecuteOnEndFrame([&] { ++endOfFrame; });
  EXPECT_EQ(endOfFrame, 0);
  Step();
  Step();
  EXPECT_EQ(endOfFrame, 1);

  bool ready = false;
  int done = 0;
  executor->WaitUntil([&] { return ready; }, [&] { ++done; });
  Run(3);
  EXPECT_EQ(done, 0);
  ready = true;
  Run(3);
  EXPECT_EQ(done, 1);
}

TEST_F(ExecutorTest, TheFirstExecutorIsTheInstance) {
  engine::GameObject::Create("Other")->AddComponent<Executor>();
  EXPECT_EQ(Executor::Instance(), executor);
}

}  // namespace
