#include "game/workshop/WorkshopController.h"

#include <climits>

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
  return holder ? holder->Count() : 0;
}

bool WorkshopController::CanAutoUpgradeNow() const {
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
  ads = holder && level < INT_MAX ? holder->At(level + 1) : nullptr;
}

void WorkshopController::ResetForTests() {
  SingletonMono<WorkshopController>::ResetForTests();
  OnUpgraded.Clear();
}
