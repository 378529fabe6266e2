// The level markers: each switches its own object as the level root asks,
// whether that object was on or off before, and markers found below a
// switched-off part of the level answer as well.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/level/LevelMarkers.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

class LevelMarkersTest : public testsupport::EngineTest {
 protected:
  template <class T>
  T* Marker(bool startActive, engine::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create("marker", parent);
    T* marker = go->AddComponent<T>();
    go->SetActive(startActive);
    return marker;
  }
  static bool On(const engine::Component* marker) { return marker->gameObject()->activeSelf(); }
};

TEST_F(LevelMarkersTest, LevelBasedActivatorIsOnExactlyWhenItsKindMatchesTheLevel) {
  struct Case {
    bool isSpecial;
    bool levelIsSpecial;
    bool startActive;
    bool on;
  };
  const std::vector<Case> cases{
      {false, false, false, true}, {false, false, true, true}, {false, true, true, false},
      {false, true, false, false}, {true, true, false, true},  {true, false, true, false},
  };
  for (const Case& c : cases) {
    auto* marker = Marker<LevelBasedActivator>(c.startActive);
    marker->isSpecial = c.isSpecial;
    marker->Activate(c.levelIsSpecial);
    EXPECT_EQ(On(marker), c.on) << "isSpecial " << c.isSpecial << ", level special " << c.levelIsSpecial << ", started "
                                << (c.startActive ? "on" : "off");
  }
}

TEST_F(LevelMarkersTest, GameModeBasedActivatorFollowsTheWorkshopOnlyInShopMode) {
  struct Case {
    bool useShopMode;
    bool isShop;
    bool gameHasShop;
    bool startActive;
    bool on;
  };
  const std::vector<Case> cases{
      // Shop mode: on exactly when the game's workshop and isShop agree.
      {true, true, true, false, true},
      {true, true, false, true, false},
      {true, false, false, false, true},
      {true, false, true, true, false},
      // Otherwise the object keeps whatever it was.
      {false, true, false, true, true},
      {false, true, true, false, false},
      {false, false, true, true, true},
      {false, false, false, false, false},
  };
  for (const Case& c : cases) {
    auto* marker = Marker<GameModeBasedActivator>(c.startActive);
    marker->useShopMode = c.useShopMode;
    marker->isShop = c.isShop;
    marker->ActivateFromShop(c.gameHasShop);
    EXPECT_EQ(On(marker), c.on) << "useShopMode " << c.useShopMode << ", isShop " << c.isShop << ", has shop "
                                << c.gameHasShop << ", started " << (c.startActive ? "on" : "off");
  }
}

TEST_F(LevelMarkersTest, LevelPrestartDeactivatorIsOffFromSetupUntilPlayStarts) {
  for (bool startActive : {true, false}) {
    auto* marker = Marker<LevelPrestartDeactivator>(startActive);
    marker->OnLevelSetup();
    EXPECT_FALSE(On(marker));
    Run(3);
    EXPECT_FALSE(On(marker));
    marker->OnPlayStart();
    EXPECT_TRUE(On(marker));
  }
}

TEST_F(LevelMarkersTest, MarkersBelowASwitchedOffPartOfTheLevelAreFoundAndSwitched) {
  // A level with a hidden branch: the root finds its markers including the
  // switched-off ones and sets them up as it does on setup.
  GameObject* level = GameObject::Create("level");
  GameObject* hidden = GameObject::Create("hidden", level->transform());
  auto* special = Marker<LevelBasedActivator>(false, hidden->transform());
  special->isSpecial = true;
  auto* normal = Marker<LevelBasedActivator>(true, level->transform());
  auto* shopOnly = Marker<GameModeBasedActivator>(false, hidden->transform());
  shopOnly->useShopMode = true;
  shopOnly->isShop = true;
  auto* prestart = Marker<LevelPrestartDeactivator>(true, hidden->transform());
  hidden->SetActive(false);

  for (auto* marker : level->GetComponentsInChildren<LevelBasedActivator>(true)) marker->Activate(true);
  for (auto* marker : level->GetComponentsInChildren<GameModeBasedActivator>(true)) marker->ActivateFromShop(true);
  for (auto* marker : level->GetComponentsInChildren<LevelPrestartDeactivator>(true)) marker->OnLevelSetup();

  EXPECT_TRUE(On(special));
  EXPECT_FALSE(On(normal));
  EXPECT_TRUE(On(shopOnly));
  EXPECT_FALSE(On(prestart));
  // Their branch stays as it was: a marker switches its own object only.
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FALSE(special->gameObject()->activeInHierarchy());
}

}  // namespace
