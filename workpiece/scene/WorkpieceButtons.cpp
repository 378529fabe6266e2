/*
 * Turns pointer events into button state, keyed by pointer id so that lifting one finger leaves
 * the others' hold in place.
 */
#include "workpiece/scene/WorkpieceButtons.h"

void WorkpieceHoldButton::OnPointerDown(const engine::PointerEventData& eventData) {
  pressing_.insert(eventData.pointerId);
}

void WorkpieceHoldButton::OnPointerUp(const engine::PointerEventData& eventData) {
  pressing_.erase(eventData.pointerId);
}

void WorkpieceHoldButton::OnDisable() { pressing_.clear(); }

void WorkpieceNextButton::OnPointerClick(const engine::PointerEventData&) { onClick.Invoke(); }
