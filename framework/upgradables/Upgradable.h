#pragma once
// Vantle::Upgradable: the base of a levelled upgrade kept as a configuration
// asset. Its level runs from 0 to maxLevel; each level has a cost, reduced
// by a cost-reducer parameter (a fraction), and a value, which is pushed
// into a bound parameter. Concrete upgrades supply GetCost(n) and GetValue(n).
// The level is kept in a persistent storage as a PersistentData record
// under the upgrade's id.
//
// Upgrade() does not spend: it returns the price for the caller to take.
//
// Trap: GetCost() and GetCost(int) share a name, so a subclass that
// overrides GetCost(int) hides GetCost() unless it says
// `using Upgradable::GetCost;`.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "framework/parameters/Parameter.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/secured/SecuredInt.h"
#include "framework/storage/DataPersistent.h"

namespace engine {
class JsonReader;
}

namespace Vantle {

class Upgradable : public IDataPersistent {
 public:
  using Listener = engine::Event<Upgradable*>;

  class PersistentData final : public AbstractPersistentData {
   public:
    PersistentData() = default;
    explicit PersistentData(SecuredInt level) : currentLevel(level) {}
    std::string TypeName() const override { return "Vantle.Upgradable+PersistentData"; }
    // "[currentLevel={0}]"
    std::string ToString() const override;

    SecuredInt currentLevel = 0;
  };

  Upgradable();
  ~Upgradable() override;
  Upgradable(const Upgradable&) = delete;
  Upgradable& operator=(const Upgradable&) = delete;

  std::string id;
  std::string name;
  std::string analyticsName;
  engine::Ref<engine::Sprite> icon;
  SecuredInt maxLevel = 100;
  Listener OnUpgraded;
  Listener OnChanged;
  // Receives the value of the current level.
  std::shared_ptr<IParameter> Parameter;

  std::string Key() const override { return id; }
  // The effective cost of the current level; 0 at the maximum.
  virtual SecuredDouble Price() { return GetEffectiveCost(); }
  virtual SecuredDouble Value() { return GetValue(currentLevel.Value()); }
  // Level 1, and listening (again) to the cost reducer.
  virtual void Wakeup();
  virtual SecuredDouble GetCost(int n) = 0;
  virtual SecuredDouble GetValue(int n) = 0;
  // The cost of the current level; 0 at the maximum.
  virtual SecuredDouble GetCost();
  virtual SecuredDouble GetEffectiveCost();
  SecuredDouble GetEffectiveCost(int n);
  virtual int MaxAllowedLevel() { return std::numeric_limits<std::int32_t>::max(); }
  virtual bool CanUpgrade(SecuredDouble money);
  // At the maximum: 0 and no change. Otherwise one level up, the parameter
  // bound, OnUpgraded and OnChanged raised, and the price before it returned.
  virtual SecuredDouble Upgrade();
  virtual bool MaxUpgraded() { return currentLevel >= maxLevel; }
  virtual void Reset();
  virtual void Prestige();
  virtual void BindParameter();
  std::shared_ptr<AbstractPersistentData> GetPersistentData() const override;
  // Takes the record's level clamped to [0, maxLevel]; a record of another
  // kind gives false and leaves the level as it was.
  bool BindPersistentData(const AbstractPersistentData& record) override;

  int CurrentLevel() const { return currentLevel.Value(); }
  // No events.
  void SetCurrentLevel(int level) { currentLevel = level; }
  // -1 at the maximum, else the level after this one.
  int NextLevel() { return MaxUpgraded() ? -1 : currentLevel.Value() + 1; }

  const std::shared_ptr<IParameter>& CostReduceParameter() const { return _costReduceParameter; }
  // Listens to the new reducer instead of the old one, and raises OnChanged.
  void SetCostReduceParameter(std::shared_ptr<IParameter> reducer);
  void TriggerChanged() { OnChanged.Invoke(this); }

 protected:
  SecuredInt currentLevel = 0;

 private:
  void ListenToReducer();

  std::shared_ptr<IParameter> _costReduceParameter;
  IParameter::ChangedEvent::Handler reducerHandler_;
};

// The fields every upgrade asset has: id, name, analyticsName and the
// optional maxLevel; for the ReadAsset of a concrete upgrade.
void ReadUpgradableFields(engine::JsonReader& in, Upgradable& out);

}  // namespace Vantle
