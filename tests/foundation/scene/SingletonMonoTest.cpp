// Scene singletons found before registration, among switched-off objects,
// and again after the registered one is destroyed.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/scene/SingletonMono.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks which instance Current returns and how often an instance's hook runs. An instance reaches
// Current in two ways: Awake registers it, or Current searches for it when none is registered. The
// tests steer between them by switching objects off or holding back Awake. The registration is
// static, so the fixture clears it around each test.
class Controller : public TarsinExtra::SingletonMono<Controller> {
 public:
  int hooks = 0;

 protected:
  void OnNewSingletonInstance() override { ++hooks; }
};

class SingletonTest : public testsupport::EngineTest {
 protected:
  SingletonTest() { Controller::ResetForTests(); }
  // Runs before the EngineTest destructor, so the registration is dropped before the base fixture
  // is torn down.
  ~SingletonTest() override { Controller::ResetForTests(); }

  Controller* MakeSwitchedOff(const char* name, engine::Transform* parent = nullptr) {
    auto* go = engine::GameObject::Create(name, parent);
    // Switched off before the component is added, so Awake does not run and nothing is registered.
    go->SetActive(false);
    return go->AddComponent<Controller>();
  }
};

TEST_F(SingletonTest, SwitchedOffObjectIsFoundAndItsHookRunsOnce) {
  auto* root = engine::GameObject::Create("root");
  Controller* c = MakeSwitchedOff("off", root->transform());
  // Nothing is registered yet, so this call has to search, and it runs the hook on what it finds.
  EXPECT_EQ(Controller::Current(), c);
  EXPECT_EQ(c->hooks, 1);
  c->gameObject()->SetActive(true);  // Awake registers it: no second hook
  EXPECT_EQ(Controller::Current(), c);
  EXPECT_EQ(c->hooks, 1);
}

TEST_F(SingletonTest, LaterCreatedWinsAndDestroyingItFallsBackToTheOther) {
  auto* first = engine::GameObject::Create("first")->AddComponent<Controller>();
  auto* second = engine::GameObject::Create("second")->AddComponent<Controller>();
  // The second Awake replaces the first registration.
  EXPECT_EQ(Controller::Current(), second);
  engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Controller::Current(), first);
  // Being found again after the other one died does not run the hook a second time.
  EXPECT_EQ(first->hooks, 1);
}

TEST_F(SingletonTest, ActiveObjectIsPreferredOverAnEarlierSwitchedOffOne) {
  Controller* off = MakeSwitchedOff("off");
  Controller* on = nullptr;
  {
    engine::BuildScope scope;  // Awake not yet run: Current must search
    on = engine::GameObject::Create("on")->AddComponent<Controller>();
    EXPECT_EQ(Controller::Current(), on);
  }
  EXPECT_EQ(off->hooks, 0);
  // Awake ran when the scope closed, on an instance already found by the search, and added no
  // second hook call.
  EXPECT_EQ(on->hooks, 1);
}

TEST_F(SingletonTest, KeptObjectIsFoundOnlyWhileActive) {
  Controller* kept = MakeSwitchedOff("kept");
  engine::DontDestroyOnLoad(kept->gameObject());
  // The search does not reach switched-off objects that were moved out of the scene.
  EXPECT_EQ(Controller::Current(), nullptr);
  // Awake runs now and registers it.
  kept->gameObject()->SetActive(true);
  EXPECT_EQ(Controller::Current(), kept);
}

TEST_F(SingletonTest, NoneExistsGivesNull) { EXPECT_EQ(Controller::Current(), nullptr); }

}  // namespace
