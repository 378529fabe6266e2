/*
 * Checks when the workshop is available, when an upgrade may happen and which decorations come
 * next. SetUp makes a temporary folder the only asset root and keeps the shipped GameConfig text;
 * SetForce writes changed copies of it there, while SetRemoteShop pins the remote value.
 * MakeWorkshop builds a room whose decoration count is its highest level. The table tests change
 * level, gold, progress or switches on one workshop, so each row sets all the values it depends
 * on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/settings/Settings.h"
#include "game/flow/GlobalController.h"
#include "game/workshop/WorkshopController.h"
#include "services/remoteconfig/RemoteConfiguration.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/GamePrefs.h"

namespace {

using engine::GameObject;
using engine::Resources;

// A workshop of `count` decorations, with the shop A/B switch forced or not
// through a GameConfig of its own and the remote value pinned.
class WorkshopControllerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty()) << "no temporary folder";
    std::ifstream in(std::filesystem::path(WOODPIECE_SOURCE_ASSETS) / "GameConfig.json");
    shippedConfig_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // SetForce replaces exactly this text, and replace throws when the search finds nothing, so a
    // reworded shipped file is caught here first.
    ASSERT_NE(shippedConfig_.find(kNoForce), std::string::npos);
    RemoteConfiguration::ResetForTests();
    WorkshopController::ResetForTests();
    // Gold lives in a data file of this test's own.
    engine::Application::State().persistentDataPath = folder_.path() / "data";
    Vantle::Settings::ResetForTests();
    Resources::SetRoots({folder_.path()});
    // The folder is the only root, so there is no GameConfig to load until this call writes one.
    SetForce("None");
    SetRemoteShop("Yes");
  }
  void TearDown() override {
    Vantle::Settings::ResetForTests();
    EventDispatcher::ResetForTests();
    SecuredDouble::ResetForTests();
    WorkshopController::ResetForTests();
    RemoteConfiguration::ResetForTests();
    Resources::ResetRoots();
  }

  // Starts from the shipped text each time, not from the last written copy, so the None entry is
  // there to replace on every call. The cache is cleared so that the next read sees the new file.
  void SetForce(const std::string& force) {
    std::string text = shippedConfig_;
    text.replace(text.find(kNoForce), std::string(kNoForce).size(), "\"shopABForce\": \"" + force + "\"");
    folder_.Write("GameConfig.json", text);
    Resources::ClearCache();
  }
  static void SetRemoteShop(const std::string& value) {
    RemoteConfiguration::Instance().SetKeyCached(RemoteConfiguration::ShopKey, value);
  }

  // Decorations are added in upgrade order: the one at index i is on offer at level i. No camera
  // is set, unlike a full workshop scene.
  WorkshopController* MakeWorkshop(int count) {
    GameObject* room = GameObject::Create("workshop");
    WorkshopController* workshop = room->AddComponent<WorkshopController>();
    GameObject* holderObject = GameObject::Create("objects", room->transform());
    WorkshopObjectsHolder* holder = holderObject->AddComponent<WorkshopObjectsHolder>();
    for (int i = 0; i < count; ++i) {
      GameObject* object = GameObject::Create("decoration " + std::to_string(i), holderObject->transform());
      holder->objects.push_back(object->AddComponent<WorkshopObject>());
    }
    workshop->objectsHolder = holder;
    return workshop;
  }

  // Matched letter for letter, the space after the colon included.
  static constexpr const char* kNoForce = "\"shopABForce\": \"None\"";
  testsupport::TempFolder folder_;
  std::string shippedConfig_;
};

// A forced Yes opens the workshop against a remote No, and a forced No closes it against a remote
// Yes. Only None lets the remote value decide.
TEST_F(WorkshopControllerTest, AvailabilityIsTheForcedSwitchElseTheRemoteValue) {
  struct Case {
    const char* force;
    const char* remote;
    bool available;
  };
  const std::vector<Case> cases = {
      {"None", "Yes", true}, {"None", "No", false}, {"None", "", false},
      {"Yes", "Yes", true},  {"Yes", "No", true},   {"No", "Yes", false},
      {"No", "No", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.force) + " / " + c.remote);
    SetForce(c.force);
    SetRemoteShop(c.remote);
    EXPECT_EQ(WorkshopController::IsWorkshopAvailable(), c.available);
  }
}

TEST_F(WorkshopControllerTest, AutoUpgradeNeedsAFullBarTheWorkshopAndADecorationToCome) {
  WorkshopController* workshop = MakeWorkshop(3);
  struct Case {
    float progress;
    const char* force;
    int level;
    bool canAuto;
  };
  // SetUp leaves the remote value at Yes, so None rows have the workshop available. Progress 0.99
  // is not yet full, while 1.5 counts as full. With three decorations, level 2 still has one to
  // come; level 3 has none, and a level past the end such as 7 is refused in the same way.
  const std::vector<Case> cases = {
      {1.0f, "None", 0, true},   {1.5f, "None", 2, true},  {0.99f, "None", 0, false},
      {0.0f, "Yes", 1, false},   {1.0f, "No", 0, false},   {1.0f, "Yes", 3, false},
      {1.0f, "Yes", 7, false},   {2.0f, "Yes", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.progress) + " " + c.force + " level " + std::to_string(c.level));
    GamePrefs::SetWorkshopUpgradeProgress(c.progress);
    SetForce(c.force);
    WorkshopController::SetLevel(c.level);
    EXPECT_EQ(workshop->CanAutoUpgradeNow(), c.canAuto);
  }
}

// Level 1 of two can upgrade with no gold at all, while level 2 can't even with a million, so the
// decorations left decide and not the gold.
TEST_F(WorkshopControllerTest, AnUpgradeIsFreeSoOnlyTheLastDecorationStopsIt) {
  WorkshopController* workshop = MakeWorkshop(2);
  struct Case {
    int level;
    double gold;
    bool canUpgrade;
  };
  for (const Case& c : {Case{0, 0, true}, Case{1, 0, true}, Case{1, 250, true}, Case{2, 0, false},
                        Case{2, 1e6, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " gold " + std::to_string(c.gold));
    WorkshopController::SetLevel(c.level);
    const double gold = GlobalController::cash().Value();
    // Gold carries over from row to row, so it is moved by the difference: going from 250 to 0
    // spends 250. The assertion after it makes sure the row really starts from its stated gold.
    if (c.gold > gold) Vantle::Settings::AddGold(c.gold - gold);
    if (c.gold < gold) Vantle::Settings::SpendGold(gold - c.gold);
    ASSERT_EQ(GlobalController::cash().Value(), c.gold);
    EXPECT_EQ(workshop->CanUpgradeNow(), c.canUpgrade);
  }
}

TEST_F(WorkshopControllerTest, LevelIsTheStoredWorkshopLevel) {
  EXPECT_EQ(WorkshopController::Level(), 0);
  WorkshopController::SetLevel(4);
  EXPECT_EQ(GamePrefs::WorkshopLevel(), 4);
  EXPECT_EQ(WorkshopController::Level(), 4);
}

// At level n the normal upgrade is object n and the ad upgrade is object n + 1. Level 2 of three
// therefore offers object 2 with no ad upgrade and still has a next one, while levels 3 and 9
// offer neither.
TEST_F(WorkshopControllerTest, NextUpgradeObjectsAreTheOnesAtTheLevelAndAfterIt) {
  WorkshopController* workshop = MakeWorkshop(3);
  const auto& objects = workshop->objectsHolder->objects;
  EXPECT_EQ(workshop->MaxLevel(), 3);
  EXPECT_EQ(workshop->CurrentUpgradeCost().Value(), 0.0);
  struct Case {
    int level;
    int normal;  // -1: none
    int ads;
    bool hasNext;
  };
  for (const Case& c : {Case{0, 0, 1, true}, Case{1, 1, 2, true}, Case{2, 2, -1, true}, Case{3, -1, -1, false},
                        Case{9, -1, -1, false}}) {
    SCOPED_TRACE(c.level);
    WorkshopController::SetLevel(c.level);
    // Both start at a real object, so a null afterwards shows that the call wrote it and did not
    // just leave the pointer alone.
    WorkshopObject* normal = objects[0].get();
    WorkshopObject* ads = objects[0].get();
    workshop->GetNextUpgradeObjects(normal, ads);
    EXPECT_EQ(normal, c.normal < 0 ? nullptr : objects[std::size_t(c.normal)].get());
    EXPECT_EQ(ads, c.ads < 0 ? nullptr : objects[std::size_t(c.ads)].get());
    EXPECT_EQ(workshop->HasNextUpgrade(), c.hasNext);
  }
}

TEST_F(WorkshopControllerTest, AWorkshopWithoutItsHolderHasNothingToOffer) {
  // No holder is assigned, so the highest level is 0 and level 0 is already the end.
  WorkshopController* workshop = GameObject::Create("bare")->AddComponent<WorkshopController>();
  WorkshopObject* normal = nullptr;
  WorkshopObject* ads = nullptr;
  workshop->GetNextUpgradeObjects(normal, ads);
  EXPECT_EQ(workshop->MaxLevel(), 0);
  EXPECT_EQ(normal, nullptr);
  EXPECT_EQ(ads, nullptr);
  // The bar is full and the workshop available, which leaves the lack of decorations as the reason
  // for the refusal.
  GamePrefs::SetWorkshopUpgradeProgress(1);
  EXPECT_FALSE(workshop->CanAutoUpgradeNow());
  EXPECT_FALSE(workshop->CanUpgradeNow());
}

// Adding the component is enough for Current to find the controller; nothing here registers it by
// hand.
TEST_F(WorkshopControllerTest, TheControllerIsTheScenesSingleton) {
  WorkshopController* workshop = MakeWorkshop(1);
  EXPECT_EQ(WorkshopController::Current(), workshop);
  EXPECT_TRUE(WorkshopController::IsFree);
}

}  // namespace
