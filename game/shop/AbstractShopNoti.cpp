/*
 * Each update asks the subclass for its answer and copies it to the marker's active state; without
 * a marker nothing happens.
 */
#include "game/shop/AbstractShopNoti.h"

void AbstractShopNoti::UpdateNoti() {
  if (contentRoot) contentRoot->SetActive(ShouldShowNoti());
}

bool AbstractShopNoti::Showing() const { return contentRoot && contentRoot->activeSelf(); }

void AbstractShopNoti::OnEnable() {
  UnregisterListeners();
  RegisterListeners();
  UpdateNoti();
}

void AbstractShopNoti::OnDisable() { UnregisterListeners(); }
