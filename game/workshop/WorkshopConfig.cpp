#include "game/workshop/WorkshopConfig.h"

#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"

// Resources keeps the loaded asset; a pointer of our own would dangle once
// a test clears that cache.
const WorkshopConfig* WorkshopConfig::Instance() { return engine::Resources::Load<WorkshopConfig>(AssetName); }

SecuredDouble WorkshopConfig::GetUpgradeCost(int level) const {
  return static_cast<double>(upgradeCostIncr.GetValue(level));
}

void ReadAsset(engine::JsonReader& in, WorkshopConfig& out) { in.Field("upgradeCostIncr", out.upgradeCostIncr); }
