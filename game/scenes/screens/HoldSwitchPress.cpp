/*
 * Merges two holds, a finger's and a key's, into one on/off state: each handler changes finger_ or
 * keyHeld_, then Apply hands the combined isHeld() to the target.
 */
#include "game/scenes/screens/HoldSwitchPress.h"

void HoldSwitchPress::OnPointerDown(const engine::PointerEventData& eventData) {
  if (finger_ >= 0) return;  // one finger holds it at a time
  finger_ = eventData.pointerId;
  Apply();
}

void HoldSwitchPress::OnPointerUp(const engine::PointerEventData& eventData) {
  if (eventData.pointerId != finger_) return;
  finger_ = -1;
  Apply();
}

void HoldSwitchPress::Update() {
  if (key == engine::KeyCode::None) return;
  if (!keyHeld_ && engine::Keyboard::GetKeyDown(key)) {
    keyHeld_ = true;
    Apply();
  } else if (keyHeld_ && !engine::Keyboard::GetKey(key)) {
    keyHeld_ = false;
    Apply();
  }
}

void HoldSwitchPress::OnDisable() {
  // Without a hold there is nothing to release, so the target gets no extra call.
  if (!isHeld()) return;
  finger_ = -1;
  keyHeld_ = false;
  Apply();
}

void HoldSwitchPress::Apply() {
  if (target) target->Switch(isHeld());
}
