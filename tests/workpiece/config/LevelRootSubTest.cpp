/*
 * Checks how a component finds the level root it belongs to. The search starts at its own object
 * and climbs the parents to the nearest root. A root once found is kept while it lives, and a
 * lookup after its destruction, or after one that found nothing, searches again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/LevelRootSub.h"

namespace {

using engine::GameObject;

// Adds nothing to its base, so the tests see the behaviour of LevelRootSub alone.
class Probe : public LevelRootSub {};

class LevelRootSubTest : public testsupport::EngineTest {
 protected:
  LevelRootBase* MakeRoot(const char* name) {
    GameObject* go = GameObject::Create(name);
    return go->AddComponent<LevelRootBase>();
  }
};

TEST_F(LevelRootSubTest, FindsTheNearestRootAmongItsParents) {
  LevelRootBase* outer = MakeRoot("outer");
  GameObject* inner = GameObject::Create("inner", outer->transform());
  LevelRootBase* innerRoot = inner->AddComponent<LevelRootBase>();
  // Carries no root itself, so the search has to climb past the direct parent, yet stop at inner
  // before reaching outer.
  GameObject* holder = GameObject::Create("holder", inner->transform());
  Probe* probe = GameObject::Create("probe", holder->transform())->AddComponent<Probe>();
  EXPECT_EQ(probe->levelRoot(), innerRoot);
}

TEST_F(LevelRootSubTest, ARootOnItsOwnObjectCounts) {
  GameObject* go = GameObject::Create("both");
  LevelRootBase* root = go->AddComponent<LevelRootBase>();
  EXPECT_EQ(go->AddComponent<Probe>()->levelRoot(), root);
}

TEST_F(LevelRootSubTest, KeepsItsRootWhileItLivesAndFindsTheNextAfterwards) {
  LevelRootBase* first = MakeRoot("first");
  LevelRootBase* second = MakeRoot("second");
  Probe* probe = GameObject::Create("probe", first->transform())->AddComponent<Probe>();
  ASSERT_EQ(probe->levelRoot(), first);

  // Moved below another root while the first lives: the cached one stays.
  probe->transform()->SetParent(second->transform());
  EXPECT_EQ(probe->levelRoot(), first);

  // The probe hangs below second by now, so it survives the destruction of first and can search
  // again.
  engine::DestroyImmediate(first->gameObject());
  EXPECT_EQ(probe->levelRoot(), second);
}

TEST_F(LevelRootSubTest, NoRootGivesNullAndARootAddedLaterIsFound) {
  GameObject* parent = GameObject::Create("parent");
  Probe* probe = GameObject::Create("probe", parent->transform())->AddComponent<Probe>();
  // This empty result must not be remembered, or the root added next would stay unseen.
  EXPECT_EQ(probe->levelRoot(), nullptr);
  LevelRootBase* root = parent->AddComponent<LevelRootBase>();
  EXPECT_EQ(probe->levelRoot(), root);
}

TEST_F(LevelRootSubTest, ASwitchedOffLevelStillOwnsItsComponents) {
  LevelRootBase* root = MakeRoot("root");
  Probe* probe = GameObject::Create("probe", root->transform())->AddComponent<Probe>();
  // Switches off the probe's parent too, so the search must not skip inactive objects.
  root->gameObject()->SetActive(false);
  EXPECT_EQ(probe->levelRoot(), root);
}

}  // namespace
