#pragma once
// WorkshopController: the scene singleton of the workshop, the room behind
// the home screen. The workshop level (GamePrefs WorkshopLevel) says how many
// decorations are shown; every finished level fills the upgrade bar
// (GamePrefs WorkshopUpgradeProgress, 1 = full), and a full bar offers the
// next decoration. Upgrades cost nothing.
//
// Whether the workshop exists at all is an A/B choice: GameConfig
// shopABForce when it forces one, else the remote value "Shop".

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "foundation/scene/SingletonMono.h"
#include "foundation/utils/ObjectUtils.h"
#include "framework/secured/SecuredDouble.h"
#include "game/workshop/WorkshopObject.h"
#include "game/workshop/WorkshopObjectsHolder.h"

class WorkshopController : public TarsinExtra::SingletonMono<WorkshopController> {
 public:
  static constexpr bool IsFree = true;

  // Raised after every upgrade.
  static inline engine::Event<> OnUpgraded;

  engine::Ref<engine::GameObject> root;  // the visible room
  engine::Ref<engine::Camera> cam;       // the workshop view; kept switched off
  engine::Ref<WorkshopObjectsHolder> objectsHolder;
  TarsinExtra::ObjectTemplate<engine::GameObject> upgradeFX;  // spawned where a new object pops in

  // GameConfig shopABForce Yes or No, else RemoteConfiguration ShopIsOn.
  static bool IsWorkshopAvailable();
  static int Level();
  static void SetLevel(int value);

  // The number of decorations (0 without a holder).
  int MaxLevel() const;
  SecuredDouble CurrentUpgradeCost() const { return 0.0; }
  // A full bar, the workshop available and a decoration still to come:
  // the game controller then leaves the special level and the tool shop.
  bool CanAutoUpgradeNow() const;
  // A decoration still to come and the gold (GlobalController cash) to pay
  // for it.
  bool CanUpgradeNow() const;
  bool HasNextUpgrade() const;
  // normal: the decoration at index Level; ads: the one after it (what a
  // rewarded video adds). Each null past the end of the list.
  void GetNextUpgradeObjects(WorkshopObject*& normal, WorkshopObject*& ads) const;

  // One level up when CanUpgradeNow: the next decorations pop in (the
  // effect where each lands), OnUpgraded, the analytics report, and the
  // data file is saved. Refused (nothing changes) at the last level.
  void Upgrade();

  // Pop-in of a new decoration: a scale from 0 after a short delay.
  static constexpr float kPopInSeconds = 0.35f;
  static constexpr float kPopInDelay = 0.5f;

  // Tests start with no registered instance and no listeners.
  static void ResetForTests();

 protected:
  // The room and its decorations as the stored level and the A/B choice say;
  // the camera stays off (the level root follows it with the main camera),
  // and no level root is kept below the workshop.
  void OnNewSingletonInstance() override;

 private:
  void PopIn(WorkshopObject* object);
};
