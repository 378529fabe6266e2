#pragma once
// WorkshopConfig: the asset "WorkshopConfig", the rule for what a workshop
// upgrade would cost at each level. Upgrades are free today
// (WorkshopController::IsFree), so nothing in the game reads it; it is kept
// for a paid workshop.
//
// Field "upgradeCostIncr" (an IncrementValue).

#include "foundation/ranges/IncrementValue.h"
#include "framework/secured/SecuredDouble.h"

namespace engine {
class JsonReader;
}

class WorkshopConfig {
 public:
  static constexpr const char* AssetName = "WorkshopConfig";

  TarsinExtra::IncrementValue upgradeCostIncr;

  // Loaded by name on first use; null (after Resources logged the file and
  // the field) when the asset is missing or bad.
  static const WorkshopConfig* Instance();

  SecuredDouble GetUpgradeCost(int level) const;
};

void ReadAsset(engine::JsonReader& in, WorkshopConfig& out);
