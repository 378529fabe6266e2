// The component lifecycle and the frame order, traced hook by hook.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::WaitInstruction;

// Shared by the hooks, the probe and the routines of this file, which lets lambdas without
// captures write to it. It also outlives the components, so OnDestroy can still add its line.
std::vector<std::string> trace;

// Writes one line per hook, as tag and hook name, so a test can compare the full order of calls
// across several objects.
class Tracer : public engine::Behaviour {
 public:
  explicit Tracer(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { trace.push_back(tag_ + ".Awake"); }
  void OnEnable() override { trace.push_back(tag_ + ".OnEnable"); }
  void Start() override { trace.push_back(tag_ + ".Start"); }
  void Update() override { trace.push_back(tag_ + ".Update"); }
  void LateUpdate() override { trace.push_back(tag_ + ".LateUpdate"); }
  void OnDisable() override { trace.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { trace.push_back(tag_ + ".OnDestroy"); }

 private:
  std::string tag_;
};

// One probe serves three phases and tells them apart by the argument of Tick.
class OrderProbe final : public engine::FrameSystem {
 public:
  void Tick(engine::FramePhase phase) override {
    switch (phase) {
      case engine::FramePhase::Input: trace.push_back("input"); break;
      case engine::FramePhase::Tweens: trace.push_back("tweens"); break;
      case engine::FramePhase::Render: trace.push_back("render"); break;
    }
  }
};

class LifecycleTest : public testsupport::EngineTest {
 protected:
  // The trace is not part of the fixture and would otherwise carry lines over from the test
  // before.
  LifecycleTest() { trace.clear(); }
};

TEST_F(LifecycleTest, FrameRunsInputUpdateRoutinesLateUpdateTweensRenderEndOfFrameInOrder) {
  OrderProbe probe;
  // Added in the reverse of the order they run in, so the expected trace can only come from the
  // phases and not from the order of registration.
  engine().AddSystem(engine::FramePhase::Render, &probe);
  engine().AddSystem(engine::FramePhase::Tweens, &probe);
  engine().AddSystem(engine::FramePhase::Input, &probe);
  auto* t = GameObject::Create("a")->AddComponent<Tracer>("a");
  // Neither routine ever finishes; each asks for another wait every time it runs.
  t->StartRoutine([] {
    trace.push_back("routine");
    return WaitInstruction::NextFrame();
  });
  t->StartRoutine([] {
    trace.push_back("endOfFrame");
    return WaitInstruction::EndOfFrame();
  });
  // Drops the lines from Awake, OnEnable and the first step of both routines, which StartRoutine
  // runs at once. What remains is exactly one frame.
  trace.clear();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "input", "a.Update", "routine", "a.LateUpdate", "tweens",
                                             "render", "endOfFrame"}));
  // The engine belongs to the fixture and outlives this local, so its pointer has to be taken back
  // before the function returns.
  engine().RemoveSystem(&probe);
}

TEST_F(LifecycleTest, AddComponentOnActiveObjectAwakesAndEnablesAtOnceAndStartsNextFrame) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Tracer>("a");
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  // Start is held for the frame and runs ahead of the first Update; adding the component runs only
  // Awake and OnEnable.
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectThatStartsSwitchedOffAwakesAtFirstActivation) {
  auto* go = GameObject::Create("a");
  // Switched off before the component is added; on an active object Awake would have run inside
  // AddComponent.
  go->SetActive(false);
  go->AddComponent<Tracer>("a");
  Step();
  EXPECT_TRUE(trace.empty());
  go->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  // Awake happens once in a lifetime, so switching off and on again repeats only OnDisable and
  // OnEnable. Start is absent because no frame has run since the activation.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilFieldsAreSet) {
  struct Reader : engine::Behaviour {
    std::string value;
    std::string seenInAwake;
    void Awake() override { seenInAwake = value; }
  };
  Reader* reader = nullptr;
  {
    // Holds Awake back until the scope closes. Without it Awake would run inside AddComponent,
    // before value is set, and seenInAwake would stay empty.
    engine::BuildScope scope;
    reader = GameObject::Create("r")->AddComponent<Reader>();
    reader->value = "authored";
    EXPECT_FALSE(reader->awakened());
  }
  EXPECT_EQ(reader->seenInAwake, "authored");
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdateAndStartsWhenFirstEnabled) {
  auto* t = GameObject::Create("a")->AddComponent<Tracer>("a");
  // Disabled after Awake and OnEnable but before any frame, so Start is still owed. It comes in
  // the first frame after enabling, not inside SetEnabled.
  t->SetEnabled(false);
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  trace.clear();
  t->SetEnabled(true);
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndRunsDisableBeforeDestroyParentsFirst) {
  auto* parent = GameObject::Create("p");
  parent->AddComponent<Tracer>("p");
  auto* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Tracer>("c");
  engine::Ref<GameObject> childRef(child);
  Step();
  trace.clear();
  // Only marks the tree: the next Step still gives parent and child a full Update and LateUpdate.
  // Then every OnDisable runs before the first OnDestroy, with the parent ahead of the child in
  // both.
  engine::Destroy(parent);
  EXPECT_TRUE(childRef);
  EXPECT_TRUE(trace.empty());
  Step();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(trace, (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate", "p.OnDisable",
                                             "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateDuringUpdateKeepsTheLoopSafe) {
  struct Killer : engine::Behaviour {
    engine::Ref<GameObject> victim;
    void Update() override {
      trace.push_back("killer.Update");
      // In the second frame the victim is gone and get() returns null, so this also shows that
      // destroying null does nothing.
      engine::DestroyImmediate(victim.get());
    }
  };
  // Created before the victim, so its Update comes first and removes an object whose own turn is
  // still ahead in the same pass. That is why the trace has v.Start but no v.Update.
  auto* killer = GameObject::Create("k")->AddComponent<Killer>();
  auto* victim = GameObject::Create("v");
  victim->AddComponent<Tracer>("v");
  killer->victim = victim;
  trace.clear();
  Step();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"v.Start", "killer.Update", "v.OnDisable", "v.OnDestroy", "killer.Update"}));
}

TEST_F(LifecycleTest, AwakeThatNeverRanMeansNoOnDestroy) {
  auto* go = GameObject::Create("a");
  // Awake never runs on an object that is off, and without it neither OnDisable nor OnDestroy is
  // called.
  go->SetActive(false);
  go->AddComponent<Tracer>("a");
  engine::DestroyImmediate(go);
  EXPECT_TRUE(trace.empty());
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOtherBehavioursStillRun) {
  struct Thrower : engine::Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  // Created first, so the exception is thrown before the other behaviour has had its Update.
  GameObject::Create("bad")->AddComponent<Thrower>();
  GameObject::Create("good")->AddComponent<Tracer>("good");
  trace.clear();
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"good.Start", "good.Update", "good.LateUpdate"}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Update of 'bad' failed: boom"));
}

TEST_F(LifecycleTest, ShutdownRunsEveryOnDestroyIncludingKeptObjects) {
  GameObject::Create("scene")->AddComponent<Tracer>("scene");
  auto* kept = GameObject::Create("kept");
  kept->AddComponent<Tracer>("kept");
  engine::DontDestroyOnLoad(kept);
  trace.clear();
  // Ordinary objects go first and kept ones last, each disabled and destroyed before the next is
  // touched.
  engine().Shutdown();
  EXPECT_EQ(trace, (std::vector<std::string>{"scene.OnDisable", "scene.OnDestroy", "kept.OnDisable", "kept.OnDestroy"}));
}

TEST_F(LifecycleTest, PauseReachesEnabledBehaviours) {
  struct Pausable : engine::Behaviour {
    std::vector<bool> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused); }
  };
  auto* p = GameObject::Create("p")->AddComponent<Pausable>();
  engine().SetApplicationPaused(true);
  // A repeat of the current state is no change and reaches nobody, so only two calls are seen.
  engine().SetApplicationPaused(true);
  engine().SetApplicationPaused(false);
  EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

}  // namespace
