// Scenes built by registered builders, background loads with held-back
// activation, and objects kept across loads.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

// One list shared by the Markers of all the tests. It has static lifetime and outlives each test's
// engine, so the fixture's constructor empties it before anything is built.
std::vector<std::string> events;

struct Marker : engine::Behaviour {
  std::string tag;
  // Reads tag when it runs. The builders set tag only after AddComponent returns, so the expected
  // "B.Awake" holds only if waking waits until the builder has assigned it.
  void Awake() override { events.push_back(tag + ".Awake"); }
  void OnDestroy() override { events.push_back(tag + ".OnDestroy"); }
};

class SceneTest : public testsupport::EngineTest {
 protected:
  SceneTest() {
    events.clear();
    for (const char* name : {"A", "B"}) {
      // The name is captured by value: it points at a string literal and stays valid for as long
      // as the builder is registered, while the loop variable itself is gone after each round.
      engine().scenes().RegisterBuilder(name, [name](engine::Scene&) {
        GameObject::Create(std::string(name) + "-root")->AddComponent<Marker>()->tag = name;
      });
    }
  }
  engine::SceneManager& scenes() { return engine().scenes(); }
};

TEST_F(SceneTest, SingleLoadReplacesTheSceneAndKeepsPersistentObjects) {
  scenes().LoadScene("A");
  auto* kept = GameObject::Create("kept");
  kept->AddComponent<Marker>()->tag = "kept";
  engine::DontDestroyOnLoad(kept);
  // Drops what was recorded while A and the kept object were set up, so the comparison below
  // covers the second load alone.
  events.clear();
  engine::Scene* b = scenes().LoadScene("B");
  ASSERT_NE(b, nullptr);
  // The order matters: the old scene is torn down before the new one wakes. No "kept.OnDestroy"
  // appears, which shows that the kept object survived the load.
  EXPECT_EQ(events, (std::vector<std::string>{"A.OnDestroy", "B.Awake"}));
  EXPECT_EQ(scenes().activeScene(), b);
  // The persistent scene is not counted, although it holds an object at this point.
  EXPECT_EQ(scenes().sceneCount(), 1);
  EXPECT_NE(engine::FindObjectOfType<Marker>(), nullptr);
  EXPECT_EQ(kept->scene(), scenes().persistentScene());
}

TEST_F(SceneTest, AdditiveLoadBuildsIntoTheNewScene) {
  engine::Scene* a = scenes().LoadScene("A");
  engine::Scene* b = scenes().LoadScene("B", engine::LoadSceneMode::Additive);
  EXPECT_EQ(scenes().sceneCount(), 2);
  // A stays active during and after the additive load, yet B-root lands in B: an object created by
  // a builder goes to the scene being built, not to the active one.
  EXPECT_EQ(scenes().activeScene(), a);
  ASSERT_EQ(b->rootCount(), 1u);
  EXPECT_EQ(b->GetRootGameObjects()[0]->name(), "B-root");
}

// Both ways of loading report an unknown name by returning null, and the active scene is still the
// same object afterwards.
TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
  engine::Scene* a = scenes().LoadScene("A");
  EXPECT_EQ(scenes().LoadScene("Nope"), nullptr);
  EXPECT_EQ(scenes().LoadSceneAsync("Nope"), nullptr);
  EXPECT_EQ(scenes().activeScene(), a);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Scene 'Nope' cannot be loaded"));
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  scenes().LoadScene("A");
  auto op = scenes().LoadSceneAsync("B");
  ASSERT_TRUE(op);
  // Must come before the first frame, otherwise the load could finish and activate B while the
  // frames below run.
  op->SetAllowSceneActivation(false);
  int completions = 0;
  op->completed += engine::Delegate<void(engine::AsyncOperation*)>::FromCallable(
      [&](engine::AsyncOperation*) { ++completions; });
  Run(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(scenes().activeScene()->name(), "A");
  op->SetAllowSceneActivation(true);
  // A single frame after permission is enough to activate the scene, mark the operation done and
  // call the completion handler once.
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(scenes().activeScene()->name(), "B");
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
  auto* parent = GameObject::Create("p");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = GameObject::Create("c");
  child->transform()->SetPosition({12, 4, 0});
  child->transform()->SetParent(parent->transform());
  // The child's offset from its parent is (2, 4, 0) in the world; divided by the parent's scale of
  // 2 it becomes (1, 2, 0) locally.
  EXPECT_EQ(child->transform()->localPosition(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(child->transform()->position(), engine::Vector3(12, 4, 0));
  EXPECT_EQ(parent->transform()->Find("c"), child->transform());

  // The child already hangs under this parent, so the call would close a loop. It is refused and
  // the parent stays a root.
  parent->transform()->SetParent(child->transform());
  EXPECT_EQ(parent->parent(), nullptr);

  // With false the local pose is kept instead of the world pose, so the local (1, 2, 0) now reads
  // as the world position.
  child->transform()->SetParent(nullptr, false);
  EXPECT_EQ(child->transform()->position(), engine::Vector3(1, 2, 0));
}

TEST_F(SceneTest, MovingUnderASwitchedOffParentSwitchesTheChildOff) {
  struct Toggle : engine::Behaviour {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* child = GameObject::Create("c");
  auto* toggle = child->AddComponent<Toggle>();
  // The child's own active flag is untouched; only the inactive parent switches it off. The counts
  // run: enabled once when added, disabled once here, enabled a second time when the parent is
  // switched on.
  child->transform()->SetParent(off->transform());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(toggle->disables, 1);
  off->SetActive(true);
  EXPECT_EQ(toggle->enables, 2);
}

}  // namespace
