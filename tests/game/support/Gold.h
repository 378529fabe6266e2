#pragma once
// Puts the gold at a whole value through the settings store's own add and
// spend, as play would (the store keeps its setter to itself).

#include "framework/settings/Settings.h"

namespace gametest {

inline void SetGoldTo(double value) {
  const double gold = Vantle::Settings::Gold().Value();
  if (value > gold) Vantle::Settings::AddGold(value - gold);
  if (value < gold) Vantle::Settings::SpendGold(gold - value);
}

}  // namespace gametest
