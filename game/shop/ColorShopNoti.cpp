#include "game/shop/ColorShopNoti.h"

#include "game/colors/ColorResources.h"

void ColorShopNoti::RegisterListeners() {
  GlobalController* global = GlobalController::Current();
  if (!global) return;
  global->onDisplayCashChanged.Add(this, &ColorShopNoti::UpdateNoti);
  listened_ = global;
}

void ColorShopNoti::UnregisterListeners() {
  if (GlobalController* global = listened_.get()) global->onDisplayCashChanged.Remove(this);
  listened_.Reset();
}

bool ColorShopNoti::ShouldShowNoti() const {
  const ColorResources* colors = ColorResources::TryInstance();
  if (!colors) return false;
  const double gold = GlobalController::cash().Value();
  // Strictly less: a set that takes the last coin is not advertised. The
  // default set is never for sale, even without its ownership entry.
  for (const ColorSet& set : colors->colorSets)
    if (!set.CanUse() && set.cost.Value() < gold) return true;
  return false;
}
