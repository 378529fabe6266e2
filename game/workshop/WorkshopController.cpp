/*
 * Shows as many decorations as the stored level calls for and raises that level one step at a
 * time. The level lives in GamePrefs, and the holder is told to show it when the singleton
 * registers and again after each upgrade. Upgrade pays, stores the level, animates what is new,
 * tells the listeners and saves, in that order.
 */
#include "game/workshop/WorkshopController.h"

#include <climits>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/utils/ObjectExtensionsUtils.h"
#include "framework/settings/Settings.h"
#include "game/launch/LifecycleHelper.h"
#include "game/level/LevelRoot.h"
#include "services/analytics/Analytics.h"

#include "game/flow/GlobalController.h"
#include "services/remoteconfig/RemoteConfiguration.h"
#include "workpiece/GameConfig.h"
#include "workpiece/GamePrefs.h"

bool WorkshopController::IsWorkshopAvailable() {
  // Without the tuning asset (start-up has already reported it) nothing is
  // forced and the remote choice stands.
  const GameConfig* config = GameConfig::TryInstance();
  const GameConfig::ShopABForce force = config ? config->shopABForce : GameConfig::ShopABForce::None;
  switch (force) {
    case GameConfig::ShopABForce::Yes:
      return true;
    case GameConfig::ShopABForce::No:
      return false;
    case GameConfig::ShopABForce::None:
      break;
  }
  return RemoteConfiguration::Instance().ShopIsOn();
}

int WorkshopController::Level() { return GamePrefs::WorkshopLevel(); }

void WorkshopController::SetLevel(int value) { GamePrefs::SetWorkshopLevel(value); }

int WorkshopController::MaxLevel() const {
  const WorkshopObjectsHolder* holder = objectsHolder.get();
  // Level counts the decorations shown, so with a count of 5 an upgrade is possible at level 4 and
  // refused at 5. Without a holder the maximum is 0 and no upgrade is offered.
  return holder ? holder->Count() : 0;
}

bool WorkshopController::CanAutoUpgradeNow() const {
  // The full bar and the availability are conditions of this offer only; Upgrade itself checks
  // CanUpgradeNow, which looks at neither.
  return GamePrefs::WorkshopUpgradeProgress() >= 1.0f && IsWorkshopAvailable() && Level() < MaxLevel();
}

bool WorkshopController::CanUpgradeNow() const {
  return Level() < MaxLevel() && GlobalController::cash() >= CurrentUpgradeCost();
}

bool WorkshopController::HasNextUpgrade() const { return Level() < MaxLevel(); }

void WorkshopController::GetNextUpgradeObjects(WorkshopObject*& normal, WorkshopObject*& ads) const {
  const WorkshopObjectsHolder* holder = objectsHolder.get();
  const int level = Level();
  normal = holder ? holder->At(level) : nullptr;
  // The INT_MAX test keeps level + 1 from overflowing, which is undefined for a signed int.
  ads = holder && level < INT_MAX ? holder->At(level + 1) : nullptr;
}

void WorkshopController::OnNewSingletonInstance() {
  const bool available = IsWorkshopAvailable();
  if (root) root->SetActive(available);
  if (cam) cam->gameObject()->SetActive(false);
  TarsinExtra::ObjectExtensions::ClearChildrenOfType<LevelRoot>(transform(), true);
  if (WorkshopObjectsHolder* holder = objectsHolder.get()) {
    // The list that Show returns is ignored here, so decorations already earned appear without a
    // pop-in.
    holder->Show(Level());
    holder->gameObject()->SetActive(available);
  }
}

void WorkshopController::Upgrade() {
  if (!CanUpgradeNow()) return;
  // Paid before the level rises, so a cost that varied with the level would be that of the step
  // being bought.
  Vantle::Settings::SpendGold(CurrentUpgradeCost());
  SetLevel(Level() + 1);
  const int level = Level();
  if (WorkshopObjectsHolder* holder = objectsHolder.get()) {
    // Show reports which objects have just appeared; only those pop in, and decorations from
    // earlier levels stay still.
    for (const auto& [object, justShown] : holder->Show(level))
      if (justShown) PopIn(object);
  }
  // Listeners run once the level is stored and the holder updated, so they can read the new state
  // through Level.
  OnUpgraded.Invoke();
  engine::Debug::Log("Workshop level: " + std::to_string(level));
  Analytics::WorkshopUpgraded(level);
  // A claimed decoration must survive a crash right after it.
  LifecycleHelper::SaveAllData();
}

void WorkshopController::PopIn(WorkshopObject* object) {
  const engine::Bounds box = TarsinExtra::ObjectUtils::GetRendererBounds(object->gameObject());
  engine::Vector3 at = box.center;
  // The effect goes at the middle of the box in x and y, but on its lowest z face. The point is
  // worked out before the new tween changes the scale, on which the box depends.
  at.z = box.min().z;
  engine::Transform* t = object->transform();
  // A pop-in still running ends at its full size first, which the new one
  // then grows to.
  engine::tweens::Kill(object, true);
  // The effect starts only after the delay, when the controller may be gone; the callback
  // therefore holds a Ref and checks it instead of capturing this.
  const engine::Ref<WorkshopController> self(this);
  engine::tweens::Scale(t, engine::Vector3::zero, kPopInSeconds)
      .From()
      .SetEase(engine::Ease::OutBack)
      .SetId(object)
      .SetDelay(kPopInDelay)
      .OnStart([self, at] {
        WorkshopController* controller = self.get();
        if (!controller || !controller->upgradeFX) return;
        engine::GameObject* fx =
            TarsinExtra::ObjectUtils::InstantiatePrefab(controller->upgradeFX, controller->transform());
        if (fx) fx->transform()->SetPosition(at);
      });
}

void WorkshopController::ResetForTests() {
  SingletonMono<WorkshopController>::ResetForTests();
  // OnUpgraded is static and outlives any instance, so its listeners have to be cleared
  // separately.
  OnUpgraded.Clear();
}
