// Small scene behaviours: the timer's waits by kind, playOnce, re-enabling,
// destroying empty objects, label search and the particle reports.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "framework/uikit/DummyBehaviour.h"
#include "framework/uikit/ParticlesWrapper.h"
#include "framework/uikit/QuickTimer.h"
#include "framework/uikit/SmallBehaviours.h"
#include "tests/support/EngineFixture.h"

namespace {

using TarsinExtra::QuickTimer;
using WaitType = QuickTimer::WaitType;

// Fixture for the small behaviours. The timer tests build a disabled QuickTimer with MakeTimer,
// switch it on, step frames and then compare the entries that its callbacks left in trace.
class SmallBehavioursTest : public testsupport::EngineTest {
 protected:
  // A step of 0.1 s turns waits in seconds into countable frames: 0.25 s has not passed after two
  // steps (0.2) and has after three (0.3).
  static constexpr double kFrame = 0.1;

  // Builds the timer inside a BuildScope and disables it before the scope closes, so no run begins
  // until the test calls SetEnabled(true). The callbacks capture the fixture and read startFrame
  // when they fire, not when they are added.
  QuickTimer* MakeTimer(WaitType delayType, float delay, WaitType timerType, float time, bool playOnce = false) {
    engine::BuildScope scope;
    auto* timer = engine::GameObject::Create("Timer")->AddComponent<QuickTimer>();
    timer->delayType = delayType;
    timer->delay = delay;
    timer->timerType = timerType;
    timer->time = time;
    timer->playOnce = playOnce;
    timer->onStart.Add(engine::Delegate<void()>::FromCallable([this] { trace.push_back("start@" + Frame()); }));
    timer->onComplete.Add(engine::Delegate<void()>::FromCallable([this] { trace.push_back("done@" + Frame()); }));
    timer->SetEnabled(false);
    return timer;
  }
  // Counts frames from startFrame, so the entries do not depend on how many frames the engine ran
  // before, as in the later cases of a loop.
  std::string Frame() const { return std::to_string(engine::Time::frameCount() - startFrame); }

  int startFrame = 0;
  std::vector<std::string> trace;
};

TEST_F(SmallBehavioursTest, QuickTimerWaitsByKind) {
  struct Case {
    const char* name;
    WaitType type;
    float amount;
    float timeScale;
    // A negative value means the timer must not start at all during the six frames that are run.
    int startFrame;  // frames after the switch-on; the completion follows at once (no wait)
  };
  // The amount counts only for the kinds that use it: NextFrame is given 7 and still waits one
  // frame. A fraction of a frame rounds up, so 2.5 frames end on the third, while 0 frames start
  // in the very frame of the switch-on.
  const std::vector<Case> cases{
      {"seconds 0 still waits a frame", WaitType::Seconds, 0, 1, 1},
      {"seconds", WaitType::Seconds, 0.25f, 1, 3},
      {"seconds stand still while paused", WaitType::Seconds, 0.25f, 0, -1},
      {"unscaled seconds run while paused", WaitType::SecondsRealtime, 0.25f, 0, 3},
      {"next frame", WaitType::NextFrame, 7, 1, 1},
      {"fixed step", WaitType::FixedStep, 0, 1, 1},
      {"two frames", WaitType::NextFrames, 2, 1, 2},
      {"two and a half frames", WaitType::NextFrames, 2.5f, 1, 3},
      {"no frames", WaitType::NextFrames, 0, 1, 0},
      {"end of frame", WaitType::EndOfFrame, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    // The second wait is zero frames, so "done" must carry the same frame number as "start" and
    // the case measures the delay alone.
    QuickTimer* timer = MakeTimer(c.type, c.amount, WaitType::NextFrames, 0);
    engine::Time::SetTimeScale(c.timeScale);
    Step(kFrame);
    // Taken before the switch-on because the case without a wait fires while this frame is still
    // the current one and must read as "start@0".
    startFrame = engine::Time::frameCount();
    timer->SetEnabled(true);
    Run(6, kFrame);
    // A negative startFrame expects an empty trace. Otherwise exactly one start and one completion
    // are expected, in that order, so a repeated run would fail the case too.
    const std::vector<std::string> expected =
        c.startFrame < 0 ? std::vector<std::string>{}
                         : std::vector<std::string>{"start@" + std::to_string(c.startFrame),
                                                    "done@" + std::to_string(c.startFrame)};
    EXPECT_EQ(trace, expected);
    // The scale goes back to 1 and the timer is destroyed before the next case, as both the time
    // scale and the trace are shared by the whole loop.
    engine::Time::SetTimeScale(1);
    engine::DestroyImmediate(timer->gameObject());
  }
}

TEST_F(SmallBehavioursTest, APlayOnceTimerCompletesOnceHoweverOftenItIsSwitchedOn) {
  // The delay of 0 s takes one frame and the 0.25 s after it three more. The first run is thus due
  // about frame 4 and the second, begun one frame later, about frame 5. Both fall within the six
  // frames stepped before the object is switched off.
  QuickTimer* timer = MakeTimer(WaitType::Seconds, 0, WaitType::Seconds, 0.25f, true);
  timer->SetEnabled(true);
  Step(kFrame);
  timer->SetEnabled(false);  // the run goes on: only the object's switch-off ends it
  timer->SetEnabled(true);   // a second, overlapping run
  Run(5, kFrame);
  // Switching the whole object off and on tries a third run, this time after a completion. The
  // count must stay at one because the timer is blocked by then.
  timer->gameObject()->SetActive(false);
  timer->gameObject()->SetActive(true);
  Run(5, kFrame);
  int done = 0;
  // Searching backwards from position 0 can match only at the start of the entry, so this is a
  // prefix test that leaves the "start@" entries out.
  for (const std::string& line : trace) done += line.rfind("done@", 0) == 0 ? 1 : 0;
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(timer->blocked);
}

TEST_F(SmallBehavioursTest, ReEnablerRunsTheSwitchHooksOfItsTarget) {
  // Counts the hooks in opposite directions: each OnEnable adds one to enables and each OnDisable
  // takes one from disables, so two switch-offs read as -2.
  struct Counter : engine::Behaviour {
    int enables = 0;
    int disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { --disables; }
  };
  engine::GameObject* go = engine::GameObject::Create("Target");
  auto* counter = go->AddComponent<Counter>();
  auto* reEnabler = engine::GameObject::Create("ReEnabler")->AddComponent<TarsinExtra::ReEnabler>();
  reEnabler->ReEnable();  // no target: nothing
  reEnabler->targetMono = counter;
  reEnabler->ReEnable();
  // One enable came from adding the component and one from ReEnable. ReActive then switches the
  // whole object off and on, which brings the totals to 3 and -2.
  EXPECT_EQ(counter->enables, 2);
  reEnabler->targetObject = go;
  reEnabler->ReActive();
  EXPECT_EQ(counter->enables, 3);
  EXPECT_EQ(counter->disables, -2);
  EXPECT_TRUE(go->activeSelf());
}

TEST_F(SmallBehavioursTest, DestroyWhenEmptyGoesTheFrameAfterItsLastChild) {
  engine::GameObject* holder = engine::GameObject::Create("Holder");
  engine::GameObject* child = engine::GameObject::Create("Child", holder->transform());
  holder->AddComponent<TarsinExtra::DestroyWhenEmpty>();
  // A Ref turns false once its object is destroyed, so it can still be asked after the holder is
  // gone, which a plain pointer could not.
  engine::Ref<engine::GameObject> held = holder;
  Step();
  ASSERT_TRUE(held);
  engine::Destroy(child);  // at the end of this frame
  // The child is still there while this frame's updates run and goes at its end, so the holder
  // sees itself empty for the first time in the next step.
  Step();
  ASSERT_TRUE(held);
  Step();
  EXPECT_FALSE(held);
}

TEST_F(SmallBehavioursTest, LabelSearchIsExact) {
  auto* marker = TarsinExtra::DummyBehaviour::Create("Spawn", "SpawnPoint");
  TarsinExtra::DummyBehaviour::Add(engine::GameObject::Create("Other"), "SpawnPoint");
  EXPECT_EQ(TarsinExtra::DummyBehaviour::Search("SpawnPoint"), marker);
  EXPECT_EQ(TarsinExtra::DummyBehaviour::SearchAll("SpawnPoint").size(), 2u);
  EXPECT_EQ(TarsinExtra::DummyBehaviour::Search("spawnpoint"), nullptr);
  // Get returns the behaviour already on the object even though another label is asked for. On an
  // object without one it adds a behaviour carrying the given label.
  EXPECT_EQ(TarsinExtra::DummyBehaviour::Get(marker->gameObject(), "ignored"), marker);
  EXPECT_EQ(TarsinExtra::DummyBehaviour::Get(engine::GameObject::Create("New"), "fresh")->label, "fresh");
}

TEST_F(SmallBehavioursTest, ParticlesWrapperReportsEmissionStopAndCompletion) {
  engine::ParticleSystem* ps = nullptr;
  TarsinExtra::ParticlesWrapper* wrapper = nullptr;
  {
    engine::BuildScope scope;
    engine::GameObject* go = engine::GameObject::Create("Sparks");
    ps = go->AddComponent<engine::ParticleSystem>();
    // Set inside the scope, before the object comes alive, so the three frames run ahead of Play
    // can show that nothing is emitted.
    ps->main.playOnAwake = false;
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 0.3f;
    // Ten particles a second over 0.5 s give at most five. With a lifetime of 0.3 s the last one
    // is dead by about 0.8 s after Play.
    ps->emission.rateOverTime = 10;
    wrapper = go->AddComponent<TarsinExtra::ParticlesWrapper>();
    wrapper->ps = ps;
  }

  int emitted = 0;
  bool stopped = false;
  bool complete = false;
  wrapper->OnEmit([&](engine::ParticleSystem*, const engine::Particle& p) {
    ++emitted;
    // A particle must be reported in the frame it is born: by then it may have aged by one step at
    // most.
    EXPECT_GE(p.remainingLifetime, p.startLifetime - engine::Time::deltaTime());
  });
  Run(3, kFrame);
  EXPECT_EQ(emitted, 0);  // not playing yet
  wrapper->Play();
  // A system that is not playing counts as stopped and dead: wait for it
  // only once it plays.
  wrapper->OnStop([&](engine::ParticleSystem* s) {
    stopped = true;
    EXPECT_EQ(s, ps);
  });
  wrapper->OnComplete([&](engine::ParticleSystem*) { complete = true; });
  // Four frames reach 0.4 s, inside the 0.5 s of emission, so some particles exist and completion
  // must still be pending.
  Run(4, kFrame);
  EXPECT_GT(emitted, 0);
  EXPECT_LE(emitted, 5);
  EXPECT_FALSE(complete);
  // Twelve more frames reach 1.6 s, well past the 0.8 s at which the last particle dies.
  Run(12, kFrame);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(complete);
}

}  // namespace
