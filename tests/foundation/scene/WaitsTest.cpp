// Frame-driven waits: when each completes, and that a switched-off or
// destroyed object never completes its wait.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/scene/Extensions.h"
#include "foundation/scene/ObjectExtensions.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace TarsinExtra::ObjectExtensions;
using engine::WaitInstruction;

// Steps the engine by chosen frame times and checks in which frame each wait calls back. A wait
// belongs to a component, here an empty Host, and ends with that component's object. The tests
// start waits on the fixture's host, advance with Step or Run, and compare the recorded calls.
// Some waits call back inside the starting call, so several tests check the record before any
// frame has run.
struct Host : engine::Behaviour {};

class WaitsTest : public testsupport::EngineTest {
 protected:
  // Initialised after the EngineTest base, so the base fixture is ready when the object is
  // created.
  Host* host = engine::GameObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> calls;
  auto Record(std::string text) {
    // The text is copied into the callable, while the frame number is read when the wait
    // completes: "next" finishing in frame 1 records "next@1".
    return [this, text] { calls.push_back(text + "@" + std::to_string(engine::Time::frameCount())); };
  }
};

TEST_F(WaitsTest, RepeatCallCountsFrameTimeAndNeverCallsWithTheFullTime) {
  std::vector<float> ts;
  bool done = false;
  BRIXRepeatCall(host, [&](float t) { ts.push_back(t); }, 1.0f, false, [&] { done = true; });
  // The first call, with time 0, happens before BRIXRepeatCall returns.
  EXPECT_EQ(ts, std::vector<float>{0.0f});
  Run(2, 0.4);
  EXPECT_FALSE(done);
  // The sum reaches 1.2, past the full second, so this frame completes the wait without another
  // repeat call.
  Step(0.4);
  EXPECT_TRUE(done);
  ASSERT_EQ(ts.size(), 3u);
  EXPECT_FLOAT_EQ(ts[1], 0.4f);
  EXPECT_FLOAT_EQ(ts[2], 0.8f);
}

TEST_F(WaitsTest, RepeatCallWithZeroTimeAndInfiniteRepeat) {
  std::vector<float> ts;
  bool done = false;
  BRIXRepeatCall(host, [&](float t) { ts.push_back(t); }, 0.0f, false, [&] { done = true; });
  // Even with no time to fill, the action runs once, and completion waits for the next frame.
  EXPECT_EQ(ts, std::vector<float>{0.0f});
  EXPECT_FALSE(done);
  Step();
  EXPECT_TRUE(done);

  std::vector<float> forever;
  // A negative time repeats without end, so the completion action fails the test if it is ever
  // reached.
  BRIXRepeatCall(host, [&](float t) { forever.push_back(t); }, -1.0f, true, [&] { ADD_FAILURE(); });
  // Stopping scaled time shows that the true flag selects real time.
  engine::Time::SetTimeScale(0);
  Run(3, 0.5);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(forever, (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f}));  // real time goes on at scale 0
}

TEST_F(WaitsTest, ScaledRepeatStandsStillAtTimeScaleZero) {
  std::vector<float> ts;
  BRIXRepeatCall(host, [&](float t) { ts.push_back(t); }, 1.0f);
  engine::Time::SetTimeScale(0);
  Run(2, 0.5);
  engine::Time::SetTimeScale(1);
  // The action still runs in both frames, but its time does not move.
  EXPECT_EQ(ts, (std::vector<float>{0.0f, 0.0f, 0.0f}));
}

TEST_F(WaitsTest, FrameWaitsComplete) {
  Extensions::WaitForFrames(host, 0, Record("frames0"));
  EXPECT_EQ(calls, std::vector<std::string>{"frames0@0"});  // inside the starting call
  Extensions::WaitForFrames(host, 2, Record("frames2"));
  Extensions::WaitForNextFrame(host, Record("next"));
  Extensions::WaitForEndOfFrame(host, Record("end"));
  Extensions::Delay(host, 0.5f, Record("delay"));
  // The delay of 0.5 is filled by two frames of 0.25, so it ends in frame 2. The third frame would
  // reveal a wait that completes twice.
  Run(3, 0.25);
  EXPECT_EQ(calls, (std::vector<std::string>{"frames0@0", "next@1", "end@1", "frames2@2", "delay@2"}));
}

TEST_F(WaitsTest, SwitchedOffOrDestroyedObjectNeverCompletes) {
  bool flag = false;
  int completions = 0;
  BRIXWait(host, WaitInstruction::Until([&] { return flag; }), [&] { ++completions; });
  BRIXWait(host, 0.1f, false, [&] { ++completions; });
  // Ends both waits. The condition comes true while the object is off, and switching it on again
  // must not revive them.
  host->gameObject()->SetActive(false);
  flag = true;
  host->gameObject()->SetActive(true);
  Run(20);
  EXPECT_EQ(completions, 0);

  // A new wait, this time in real time, on the host that is active again.
  BRIXWait(host, 0.1f, true, [&] { ++completions; });
  engine::Destroy(host->gameObject());
  Run(20);
  EXPECT_EQ(completions, 0);
}

TEST_F(WaitsTest, ConditionWaitCompletesOnceInTheFrameItHolds) {
  bool flag = false;
  int completions = 0;
  BRIXWait(host, WaitInstruction::Until([&] { return flag; }), [&] { ++completions; });
  Run(3);
  flag = true;
  // The first of these frames completes the wait; the other two must add nothing.
  Run(3);
  EXPECT_EQ(completions, 1);
  // A wait with no action just ends.
  auto handle = BRIXWait(host, 0.0f, false);
  Step();
  // The handle reports the end even though nothing was called.
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
