// Component queries answer what dynamic_cast answers, for every shape of
// class the game uses: plain derived classes, interfaces mixed in before or
// after the component base (the component part then sits at an offset),
// virtual bases, and an ambiguous base (no answer).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Behaviour;
using engine::Component;
using engine::ComponentCast;
using engine::GameObject;

struct IClickable {
  virtual ~IClickable() = default;
  virtual int clicks() const { return 1; }
  int padding[3] = {};
};
struct IDrawable {
  virtual ~IDrawable() = default;
};

class Plain : public Component {};
class Derived : public Plain {};
class Tracked : public Behaviour {};
// The interface first: the Component part is not at the object's start.
class ClickFirst : public IClickable, public Behaviour {};
class ClickLast : public Behaviour, public IClickable, public IDrawable {};
class ClickDerived : public ClickFirst {};
// Two IDrawable parts: the cast to IDrawable is ambiguous and answers null.
class DrawA : public IDrawable {};
class DrawB : public IDrawable {};
class TwoDrawables : public Behaviour, public DrawA, public DrawB {};
struct VirtualBase : public virtual IClickable {};
class WithVirtualBase : public Behaviour, public VirtualBase {};

template <class T>
void ExpectSameAsDynamicCast(Component* c, const std::string& what) {
  // Twice: the first call learns the answer for the class, the second reads it.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << what << " pass " << pass;
    const Component* constant = c;
    EXPECT_EQ(ComponentCast<T>(constant), dynamic_cast<const T*>(constant)) << what << " const pass " << pass;
  }
}

template <class T>
void ExpectAll(const std::vector<std::pair<std::string, Component*>>& components, const std::string& type) {
  for (const auto& [name, c] : components) ExpectSameAsDynamicCast<T>(c, name + " as " + type);
}

class ComponentCastTest : public testsupport::EngineTest {};

TEST_F(ComponentCastTest, AnswersAsDynamicCastForEveryShapeOfClass) {
  GameObject* go = GameObject::Create("mixed");
  const std::vector<std::pair<std::string, Component*>> components = {
      {"Transform", go->transform()},
      {"Plain", go->AddComponent<Plain>()},
      {"Derived", go->AddComponent<Derived>()},
      {"Tracked", go->AddComponent<Tracked>()},
      {"ClickFirst", go->AddComponent<ClickFirst>()},
      {"ClickLast", go->AddComponent<ClickLast>()},
      {"ClickDerived", go->AddComponent<ClickDerived>()},
      {"TwoDrawables", go->AddComponent<TwoDrawables>()},
      {"WithVirtualBase", go->AddComponent<WithVirtualBase>()},
  };
  ExpectAll<Component>(components, "Component");
  ExpectAll<engine::Transform>(components, "Transform");
  ExpectAll<Plain>(components, "Plain");
  ExpectAll<Derived>(components, "Derived");
  ExpectAll<Behaviour>(components, "Behaviour");
  ExpectAll<ClickFirst>(components, "ClickFirst");
  ExpectAll<IClickable>(components, "IClickable");
  ExpectAll<IDrawable>(components, "IDrawable");
  ExpectAll<DrawA>(components, "DrawA");
  ExpectAll<VirtualBase>(components, "VirtualBase");

  // The interface pointer is the real one: calls through it land.
  auto* viaInterface = ComponentCast<IClickable>(components[4].second);
  ASSERT_NE(viaInterface, nullptr);
  EXPECT_EQ(viaInterface->clicks(), 1);
}

TEST_F(ComponentCastTest, AComponentOnNoObjectStillAnswers) {
  ClickLast loose;
  EXPECT_LT(loose.classNumber(), 0);
  EXPECT_EQ(ComponentCast<IClickable>(&loose), static_cast<IClickable*>(&loose));
  EXPECT_EQ(ComponentCast<Plain>(&loose), nullptr);
}

TEST_F(ComponentCastTest, QueriesFindDerivedAndInterfaceComponentsInAttachOrderAndSkipTheDestroyed) {
  GameObject* root = GameObject::Create("root");
  auto* first = root->AddComponent<ClickLast>();
  auto* second = root->AddComponent<ClickFirst>();
  GameObject* child = GameObject::Create("child", root->transform());
  auto* inChild = child->AddComponent<ClickDerived>();
  GameObject* off = GameObject::Create("off", root->transform());
  auto* inOff = off->AddComponent<ClickFirst>();
  off->SetActive(false);

  EXPECT_EQ(root->GetComponent<IClickable>(), static_cast<IClickable*>(first));
  EXPECT_EQ(root->GetComponents<IClickable>(),
            (std::vector<IClickable*>{static_cast<IClickable*>(first), static_cast<IClickable*>(second)}));
  EXPECT_EQ(root->GetComponentsInChildren<ClickFirst>(), (std::vector<ClickFirst*>{second, inChild}));
  EXPECT_EQ(root->GetComponentsInChildren<ClickFirst>(true), (std::vector<ClickFirst*>{second, inChild, inOff}));
  EXPECT_EQ(child->GetComponentInParent<ClickLast>(), first);
  EXPECT_EQ(engine::FindObjectsOfType<ClickFirst>(), (std::vector<ClickFirst*>{second, inChild}));

  // A destroyed component no longer answers.
  engine::DestroyImmediate(first);
  EXPECT_EQ(root->GetComponent<IClickable>(), static_cast<IClickable*>(second));
  EXPECT_EQ(root->GetComponent<ClickLast>(), nullptr);
}

}  // namespace
