/*
 * Checks how a holder counts, indexes and groups its decorations, and what counts as shown. Each
 * test gets an empty holder and fills it through Add, whose call order becomes the upgrade order;
 * Group makes the separate objects that decorations may belong to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/workshop/WorkshopObjectsHolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

class WorkshopObjectsHolderTest : public testsupport::EngineTest {
 protected:
  WorkshopObjectsHolderTest() { holder = GameObject::Create("holder")->AddComponent<WorkshopObjectsHolder>(); }

  // Appends at the end of the list. A null group makes a decoration that belongs to none.
  WorkshopObject* Add(WorkshopObjectGroup* group) {
    GameObject* object = GameObject::Create("decoration", holder->transform());
    WorkshopObject* decoration = object->AddComponent<WorkshopObject>();
    decoration->group = group;
    holder->objects.push_back(decoration);
    return decoration;
  }
  static WorkshopObjectGroup* Group(const std::string& name) {
    return GameObject::Create(name)->AddComponent<WorkshopObjectGroup>();
  }

  WorkshopObjectsHolder* holder = nullptr;
};

TEST_F(WorkshopObjectsHolderTest, GroupsListTheirMembersInUpgradeOrder) {
  WorkshopObjectGroup* lamps = Group("lamps");
  WorkshopObjectGroup* rugs = Group("rugs");
  WorkshopObject* lamp1 = Add(lamps);
  WorkshopObject* rug = Add(rugs);
  // The decoration without a group counts towards the four but adds no entry to the dictionary.
  // lamp2 is fourth overall yet second among the lamps.
  Add(nullptr);
  WorkshopObject* lamp2 = Add(lamps);
  EXPECT_EQ(holder->Count(), 4);

  const WorkshopObjectsHolder::GroupDict& groups = holder->groupDict();
  ASSERT_EQ(groups.size(), 2u);
  ASSERT_EQ(groups.at(lamps).size(), 2u);
  EXPECT_EQ(groups.at(lamps)[0].get(), lamp1);
  EXPECT_EQ(groups.at(lamps)[1].get(), lamp2);
  ASSERT_EQ(groups.at(rugs).size(), 1u);
  EXPECT_EQ(groups.at(rugs)[0].get(), rug);
}

TEST_F(WorkshopObjectsHolderTest, AnEmptyHolderHasNoObjectsAndNoGroups) {
  EXPECT_EQ(holder->Count(), 0);
  EXPECT_EQ(holder->At(0), nullptr);
  EXPECT_TRUE(holder->groupDict().empty());
}

TEST_F(WorkshopObjectsHolderTest, AtGivesNothingPastEitherEndOrForADestroyedObject) {
  WorkshopObject* first = Add(nullptr);
  WorkshopObject* second = Add(nullptr);
  EXPECT_EQ(holder->At(0), first);
  EXPECT_EQ(holder->At(1), second);
  EXPECT_EQ(holder->At(-1), nullptr);
  EXPECT_EQ(holder->At(2), nullptr);
  // The test doesn't take the entry out of the list itself; index 1 gives null because its object
  // is gone.
  engine::DestroyImmediate(second->gameObject());
  EXPECT_EQ(holder->At(1), nullptr);
}

TEST_F(WorkshopObjectsHolderTest, IsOnCountsTheObjectItselfNotItsParents) {
  WorkshopObject* decoration = Add(nullptr);
  decoration->Hide();
  EXPECT_FALSE(decoration->IsOn());
  decoration->Show();
  EXPECT_TRUE(decoration->IsOn());
  // Hiding the parent makes the decoration inactive in the hierarchy, but its own switch stays on
  // and that is what IsOn reads.
  holder->gameObject()->SetActive(false);
  EXPECT_TRUE(decoration->IsOn()) << "a hidden room keeps its shown decorations shown";
  EXPECT_FALSE(decoration->gameObject()->activeInHierarchy());
}

}  // namespace
