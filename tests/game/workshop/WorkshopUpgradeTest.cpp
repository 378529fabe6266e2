#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/popups/PopupController.h"
#include "framework/settings/Settings.h"
#include "game/popups/SettingsPopup.h"
#include "game/workshop/WorkshopController.h"
#include "game/workshop/WorkshopObjectsHolder.h"
#include "game/workshop/WorkshopUpgradePopup.h"
#include "game/workshop/WorkshopUpgradeProgress.h"
#include "services/remoteconfig/RemoteConfiguration.h"
#include "tests/game/popups/PopupsFixture.h"
#include "workpiece/GamePrefs.h"

namespace {

using engine::GameObject;

// The popups as the game scene holds them, with the workshop on (remote
// "Shop" Yes, nothing forced) and a room of decorations built by
// MakeWorkshop; the ad facade runs on the scripted back-end.
class WorkshopUpgradeTest : public gametest::PopupsTest {
 protected:
  WorkshopUpgradeTest() {
    WorkshopController::ResetForTests();
    RemoteConfiguration::Instance().SetKeyCached(RemoteConfiguration::ShopKey, "Yes");
  }
  ~WorkshopUpgradeTest() override { WorkshopController::ResetForTests(); }

  // groups[i]: the group of decoration i (-1 for none).
  WorkshopController* MakeWorkshop(const std::vector<int>& groups) {
    engine::BuildScope scope;
    GameObject* room = GameObject::Create("workshop");
    WorkshopController* workshop = room->AddComponent<WorkshopController>();
    GameObject* holderObject = GameObject::Create("objects", room->transform());
    auto* holder = holderObject->AddComponent<WorkshopObjectsHolder>();
    std::map<int, WorkshopObjectGroup*> made;
    for (std::size_t i = 0; i < groups.size(); ++i) {
      GameObject* object = GameObject::Create("decoration " + std::to_string(i), holderObject->transform());
      auto* decoration = object->AddComponent<WorkshopObject>();
      if (groups[i] >= 0) {
        WorkshopObjectGroup*& group = made[groups[i]];
        if (!group) group = GameObject::Create("group", room->transform())->AddComponent<WorkshopObjectGroup>();
        decoration->group = group;
      }
      holder->objects.push_back(decoration);
    }
    workshop->objectsHolder = holder;
    workshop->upgradeFX = [](engine::Transform* parent) { return GameObject::Create("fx", parent); };
    return workshop;
  }

  WorkshopUpgradePopup* OpenUpgrade() { return Open<WorkshopUpgradePopup>(); }

  static GameObject* Button(WorkshopUpgradePopup* popup, const char* name) {
    return popup->transform()->Find(std::string("Panel/") + name)->gameObject();
  }

  void WatchVideo() {
    backend->FireRewardedDisplayed();
    backend->FireReward();
    backend->FireRewardedDismissed();
  }
};

TEST_F(WorkshopUpgradeTest, ShowReportsOnlyTheHighestShownMemberOfAGroup) {
  // 0 and 2 and 4 are one decoration getting better; 1 and 3 stand alone.
  struct Case {
    int from, to;
    std::map<int, bool> reported;  // index -> just switched on
  };
  const std::vector<Case> cases = {
      {0, 1, {{0, true}}},
      {0, 3, {{1, true}, {2, true}}},           // 0 is replaced by 2 in the same step
      {1, 3, {{1, true}, {2, true}}},           // 0 was shown; 2 replaces it
      {3, 5, {{1, false}, {3, true}, {4, true}}},
      {5, 2, {{0, false}, {1, false}}},         // going down: 2 and 4 hide, so 0 tops its group again
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    WorkshopController* workshop = MakeWorkshop({7, -1, 7, -1, 7});
    WorkshopObjectsHolder* holder = workshop->objectsHolder.get();
    holder->Show(c.from);
    std::map<int, bool> reported;
    for (const auto& [object, justOn] : holder->Show(c.to))
      for (int i = 0; i < holder->Count(); ++i)
        if (holder->At(i) == object) reported[i] = justOn;
    EXPECT_EQ(reported, c.reported);
    for (int i = 0; i < holder->Count(); ++i) EXPECT_EQ(holder->At(i)->IsOn(), i < c.to) << "decoration " << i;
    engine::DestroyImmediate(workshop->gameObject());
    WorkshopController::ResetForTests();
  }
}

TEST_F(WorkshopUpgradeTest, AnUpgradePopsTheNewDecorationInWithOneEffectAndIsRefusedAtTheEnd) {
  WorkshopController* workshop = MakeWorkshop({-1, -1});
  int upgraded = 0;
  GameObject* listener = GameObject::Create("listener");
  WorkshopController::OnUpgraded.Add(listener, [&upgraded] { ++upgraded; });
  workshop->Upgrade();
  WorkshopObject* first = workshop->objectsHolder->At(0);
  EXPECT_EQ(WorkshopController::Level(), 1);
  EXPECT_TRUE(first->IsOn());
  EXPECT_EQ(first->transform()->localScale(), engine::Vector3::zero) << "it grows from nothing after a delay";
  Run(90);  // past the delay and the pop-in
  EXPECT_EQ(first->transform()->localScale(), engine::Vector3::one);
  int effects = 0;
  for (const auto& child : workshop->gameObject()->children()) effects += child->name() == "fx" ? 1 : 0;
  EXPECT_EQ(effects, 1);

  workshop->Upgrade();
  workshop->Upgrade();  // nothing left
  EXPECT_EQ(WorkshopController::Level(), 2);
  EXPECT_EQ(upgraded, 2);
  WorkshopController::OnUpgraded.Remove(listener);
}

TEST_F(WorkshopUpgradeTest, TheAdClaimWithOneDecorationLeftRaisesTheLevelOnce) {
  MakeWorkshop({-1, -1, -1});
  WorkshopController::SetLevel(2);
  GamePrefs::SetWorkshopUpgradeProgress(1);
  WorkshopUpgradePopup* popup = OpenUpgrade();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->adsButtonGroup->activeSelf()) << "no decoration after the last to add";
  popup->claimAds = true;  // as if a video had paid
  Tap(Button(popup, "Claim"));
  EXPECT_EQ(WorkshopController::Level(), 3);
  EXPECT_FLOAT_EQ(GamePrefs::WorkshopUpgradeProgress(), 0);
}

TEST_F(WorkshopUpgradeTest, AWatchedVideoClaimsTwoAndADoubleTapClaimsOnce) {
  MakeWorkshop({-1, -1, -1, -1});
  GamePrefs::SetWorkshopUpgradeProgress(1);
  backend->rewardedReady = true;
  WorkshopUpgradePopup* popup = OpenUpgrade();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->objNormal.get(), WorkshopController::Current()->objectsHolder->At(0));
  EXPECT_EQ(popup->objAds.get(), WorkshopController::Current()->objectsHolder->At(1));
  ASSERT_TRUE(popup->adsButtonGroup->activeSelf());
  Tap(Button(popup, "ClaimMore"));
  Tap(Button(popup, "ClaimMore"));  // a second request while the first video is up
  WatchVideo();
  EXPECT_TRUE(popup->claimAds);
  EXPECT_TRUE(popup->claim2Group->activeSelf());
  EXPECT_FALSE(popup->adsButtonGroup->activeSelf());
  Tap(Button(popup, "ClaimBoth"));
  Tap(Button(popup, "Claim"));  // too late: the popup has acted in this opening
  EXPECT_EQ(WorkshopController::Level(), 2);
  Run(30);
  EXPECT_EQ(Top(), nullptr);

  // A plain claim tapped twice during the closing gives one level, and the
  // claim saves the data file (gold earned since the last save included).
  Vantle::Settings::AddGold(40);
  GamePrefs::SetWorkshopUpgradeProgress(1);
  popup = OpenUpgrade();
  ASSERT_TRUE(popup);
  Tap(Button(popup, "Claim"));
  Tap(Button(popup, "Claim"));
  EXPECT_EQ(WorkshopController::Level(), 3);
  Vantle::Settings::ResetForTests();  // what a restart reads: the file
  EXPECT_DOUBLE_EQ(Vantle::Settings::Gold().Value(), 40);
}

// A bar on its own object, switched off until the case enables it.
class WorkshopBarTest : public WorkshopUpgradeTest {
 protected:
  WorkshopUpgradeProgress* MakeBar() {
    engine::BuildScope scope;
    GameObject* go = GameObject::Create("bar");
    go->SetActive(false);
    return go->AddComponent<WorkshopUpgradeProgress>();
  }
};

TEST_F(WorkshopBarTest, TheBarWaitsAFrameAndForEveryPopupToClose) {
  MakeWorkshop({-1, -1});
  GamePrefs::SetWorkshopUpgradeProgress(0.5f);
  WorkshopUpgradeProgress* bar = MakeBar();
  Open<SettingsPopup>();
  bar->gameObject()->SetActive(true);
  Run(20);
  EXPECT_FALSE(bar->IsRunning()) << "a popup is open";
  controller->Container()->Current()->Dismiss(false);
  ASSERT_TRUE(driver().RunUntil([bar] { return bar->IsRunning(); }, 60));
  ASSERT_TRUE(driver().RunUntil([bar] { return !bar->IsRunning(); }, 120));
  EXPECT_FLOAT_EQ(bar->CurrentProgress(), 0.5f);
  EXPECT_EQ(Top(), nullptr) << "half full opens nothing";

  // No popup: still not in the frame it was switched on in.
  bar->gameObject()->SetActive(false);
  GamePrefs::SetWorkshopUpgradeProgress(0.75f);
  bar->gameObject()->SetActive(true);
  EXPECT_FALSE(bar->IsRunning());
  Step();
  Step();
  EXPECT_TRUE(bar->IsRunning());
}

TEST_F(WorkshopBarTest, AFullBarOpensTheOfferOnlyWhileADecorationIsToCome) {
  struct Case {
    int level;
    float progress;
    bool opens;
  };
  for (const Case& c : {Case{0, 1.0f, true}, Case{1, 1.0f, true}, Case{2, 1.0f, false}, Case{1, 0.9f, false}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " progress " + std::to_string(c.progress));
    WorkshopController* workshop = MakeWorkshop({-1, -1});
    WorkshopController::SetLevel(c.level);
    GamePrefs::SetWorkshopUpgradeProgress(c.progress);
    WorkshopUpgradeProgress* bar = MakeBar();
    bar->ResetAll();  // shown = stored: switching on checks at once, no run
    bar->gameObject()->SetActive(true);
    EXPECT_FALSE(bar->IsRunning());
    Run(30);
    EXPECT_EQ(dynamic_cast<WorkshopUpgradePopup*>(Top()) != nullptr, c.opens);
    if (Vantle::Popup* top = Top()) top->Dismiss(false);
    Run(10);
    engine::DestroyImmediate(bar->gameObject());
    engine::DestroyImmediate(workshop->gameObject());
    WorkshopController::ResetForTests();
  }
}

}  // namespace
