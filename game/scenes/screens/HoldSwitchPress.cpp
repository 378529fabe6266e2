#include "game/scenes/screens/HoldSwitchPress.h"

void HoldSwitchPress::OnPointerDown(const engine::PointerEventData& eventData) {
  if (finger_ >= 0) return;  // one finger holds it at a time
  finger_ = eventData.pointerId;
  if (target) target->Switch(true);
}

void HoldSwitchPress::OnPointerUp(const engine::PointerEventData& eventData) {
  if (eventData.pointerId != finger_) return;
  Release();
}

void HoldSwitchPress::OnDisable() {
  if (finger_ >= 0) Release();
}

void HoldSwitchPress::Release() {
  finger_ = -1;
  if (target) target->Switch(false);
}
