/*
 * Moves an upgrade through its levels and passes the results on. A level change by Upgrade, Reset
 * or Prestige first pushes the new value into the bound parameter and then raises the events, so
 * listeners read matching state. The cost reducer is a shared parameter whose changes are
 * forwarded as OnChanged, through one handler kept for the object's lifetime.
 */
#include "framework/upgradables/Upgradable.h"

#include <algorithm>

#include "engine/resources/JsonReader.h"
#include "foundation/text/TextFormat.h"

namespace Vantle {

std::string Upgradable::PersistentData::ToString() const {
  return TarsinExtra::TextFormat::Format("[currentLevel={0}]", currentLevel.Value());
}

Upgradable::Upgradable()
    : Parameter(std::make_shared<Vantle::Parameter>(SecuredDouble(0.0))),
      _costReduceParameter(std::make_shared<Vantle::Parameter>(SecuredDouble(0.0))),
      reducerHandler_(IParameter::ChangedEvent::Handler::FromCallable([this](IParameter*) { TriggerChanged(); })) {}

Upgradable::~Upgradable() {
  // The handler captures this and the reducer may outlive the upgrade, so it has to be taken off
  // here.
  if (_costReduceParameter) _costReduceParameter->Changed().Remove(reducerHandler_);
}

void Upgradable::Wakeup() {
  currentLevel = 1;
  ListenToReducer();
}

void Upgradable::ListenToReducer() {
  if (!_costReduceParameter) return;
  // Removing first keeps the handler single when Wakeup runs again; a second copy would raise
  // OnChanged twice per change.
  _costReduceParameter->Changed().Remove(reducerHandler_);
  _costReduceParameter->Changed().Add(reducerHandler_);
}

SecuredDouble Upgradable::GetEffectiveCost(int n) {
  const double reduction = _costReduceParameter ? _costReduceParameter->Value().Value() : 0.0;
  // A cost of 200 with a reduction of 0.25 gives 150; no reducer means the full cost.
  return GetCost(n).Value() * (1.0 - reduction);
}

SecuredDouble Upgradable::GetCost() { return MaxUpgraded() ? SecuredDouble(0.0) : GetCost(currentLevel.Value()); }

SecuredDouble Upgradable::GetEffectiveCost() {
  return MaxUpgraded() ? SecuredDouble(0.0) : GetEffectiveCost(currentLevel.Value());
}

bool Upgradable::CanUpgrade(SecuredDouble money) { return !MaxUpgraded() && money >= Price(); }

SecuredDouble Upgradable::Upgrade() {
  if (MaxUpgraded()) return 0.0;
  // Read before the level goes up, since Price depends on currentLevel.
  const SecuredDouble price = Price();
  ++currentLevel;
  BindParameter();
  OnUpgraded.Invoke(this);
  OnChanged.Invoke(this);
  return price;
}

void Upgradable::Reset() {
  currentLevel = 0;
  BindParameter();
  OnChanged.Invoke(this);
}

void Upgradable::Prestige() {
  currentLevel = 1;
  BindParameter();
  OnChanged.Invoke(this);
}

void Upgradable::BindParameter() {
  if (Parameter) Parameter->SetValue(Value());
}

std::shared_ptr<AbstractPersistentData> Upgradable::GetPersistentData() const {
  return std::make_shared<PersistentData>(currentLevel);
}

bool Upgradable::BindPersistentData(const AbstractPersistentData& record) {
  const auto* data = dynamic_cast<const PersistentData*>(&record);
  if (!data) return false;
  // A stored level of 150 with maxLevel 100 becomes 100. The inner max keeps the upper bound from
  // falling below 0, which std::clamp does not allow. Neither the parameter nor the listeners hear
  // of the loaded level here.
  currentLevel = std::clamp(data->currentLevel.Value(), 0, std::max(0, maxLevel.Value()));
  return true;
}

void Upgradable::SetCostReduceParameter(std::shared_ptr<IParameter> reducer) {
  if (_costReduceParameter) _costReduceParameter->Changed().Remove(reducerHandler_);
  _costReduceParameter = std::move(reducer);
  ListenToReducer();
  TriggerChanged();
}

void ReadUpgradableFields(engine::JsonReader& in, Upgradable& out) {
  in.Field("id", out.id);
  in.Optional("name", out.name);
  in.Optional("analyticsName", out.analyticsName);
  int maxLevel = out.maxLevel.Value();
  in.Optional("maxLevel", maxLevel);
  out.maxLevel = maxLevel;
}

}  // namespace Vantle
