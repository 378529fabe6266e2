// Finding scene objects by an interface through the type registry.

#include <string>
#include <typeindex>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "foundation/utils/InterfaceHelper.h"
#include "tests/support/EngineFixture.h"

namespace {

class IResettable {
 public:
  virtual ~IResettable() = default;
  virtual void ResetState() = 0;
};
// Never registered with an implementer, so searching for it takes the path that logs an error.
class IUnused {
 public:
  virtual ~IUnused() = default;
};

// The interface is the second base, so its pointer can hold a different address from the Door
// pointer. Results have to be converted through the type system, not reinterpreted.
class Door : public engine::Behaviour, public IResettable {
 public:
  void ResetState() override {}
};
class Lamp : public engine::Behaviour, public IResettable {
 public:
  void ResetState() override {}
};

class InterfaceHelperTest : public testsupport::EngineTest {
 protected:
  // The registry is static and outlives a test, so it is emptied before and after each one. Lamp
  // is registered before Door on purpose for the order checks: results follow this sequence, not
  // that of creation.
  InterfaceHelperTest() {
    InterfaceHelper::ResetForTests();
    InterfaceHelper::Register<IResettable, Lamp>();
    InterfaceHelper::Register<IResettable, Door>();
    InterfaceHelper::Register<IResettable, Door>();  // once is enough
  }
  ~InterfaceHelperTest() override { InterfaceHelper::ResetForTests(); }
};

TEST_F(InterfaceHelperTest, FindsActiveImplementersTypeByType) {
  Door* d1 = engine::GameObject::Create("d1")->AddComponent<Door>();
  Lamp* lamp = engine::GameObject::Create("lamp")->AddComponent<Lamp>();
  Door* d2 = engine::GameObject::Create("d2")->AddComponent<Door>();
  engine::GameObject::Create("off")->AddComponent<Door>()->gameObject()->SetActive(false);

  // The lamp comes first although d1 was created before it, and the door that was switched off is
  // missing.
  EXPECT_EQ(InterfaceHelper::FindObjects<IResettable>(),
            (std::vector<IResettable*>{lamp, d1, d2}));  // registration order, then scene order
  // With true, the search keeps only the first object of each implementing type, so d2 drops out.
  EXPECT_EQ(InterfaceHelper::FindObjects<IResettable>(true), (std::vector<IResettable*>{lamp, d1}));
  EXPECT_EQ(InterfaceHelper::GetTypesInheritedFromInterface(typeid(IResettable)),
            (std::vector<std::type_index>{typeid(Lamp), typeid(Door)}));
  // The interface itself is listed ahead of its implementers, and Door appears once in spite of
  // being registered twice.
  EXPECT_EQ(InterfaceHelper::GetAllTypes(),
            (std::vector<std::type_index>{typeid(IResettable), typeid(Lamp), typeid(Door)}));
}

TEST_F(InterfaceHelperTest, AnInterfaceWithoutImplementersLogsAndGivesNothing) {
  EXPECT_TRUE(InterfaceHelper::FindObjects<IUnused>().empty());
  // The message is checked in two pieces, so additional text around the type's name does not
  // matter.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No descendants found for type "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "IUnused"));
}

}  // namespace
