/*
 * Filters the input layer's global finger events down to one finger's press. Enabling subscribes
 * three handlers; the down handler claims a finger only when none is held, and the set and up
 * handlers drop events from any other record or index. Disabling unsubscribes and forgets the
 * finger.
 */
#include "workpiece/input/InputCatcher.h"

using engine::Finger;
using engine::FingerInput;

const Finger* InputCatcher::currentFinger() const {
  if (!currentIndex_) return nullptr;
  // Read back from the input layer, so a record it has dropped is never handed out.
  const Finger* live = FingerInput::FindFinger(*currentIndex_);
  return live == currentRecord_ ? live : nullptr;
}

void InputCatcher::OnEnable() {
  // Removing first keeps a repeated enable from delivering each event twice.
  Unregister();
  FingerInput::onFingerDown().Add(FingerEvent::Handler(this, &InputCatcher::HandleFingerDown));
  FingerInput::onFingerSet().Add(FingerEvent::Handler(this, &InputCatcher::HandleFingerSet));
  FingerInput::onFingerUp().Add(FingerEvent::Handler(this, &InputCatcher::HandleFingerUp));
}

void InputCatcher::OnDisable() {
  Unregister();
  // A press cut off here gets no OnMouseUp, and its later steps are ignored even after enabling
  // again.
  currentRecord_ = nullptr;
  currentIndex_.reset();
}

void InputCatcher::Unregister() {
  FingerInput::onFingerDown().Remove(FingerEvent::Handler(this, &InputCatcher::HandleFingerDown));
  FingerInput::onFingerSet().Remove(FingerEvent::Handler(this, &InputCatcher::HandleFingerSet));
  FingerInput::onFingerUp().Remove(FingerEvent::Handler(this, &InputCatcher::HandleFingerUp));
}

bool InputCatcher::IsCurrent(const Finger& finger) const {
  return currentIndex_ && *currentIndex_ == finger.index && currentRecord_ == &finger;
}

void InputCatcher::HandleFingerDown(const Finger& finger) {
  if (currentIndex_ || finger.startedOverGui) return;
  // Stored before the event goes out, so listeners can already read currentFinger().
  currentRecord_ = &finger;
  currentIndex_ = finger.index;
  OnMouseDown.Invoke(finger);
}

void InputCatcher::HandleFingerSet(const Finger& finger) {
  if (IsCurrent(finger)) OnMouseSet.Invoke(finger);
}

void InputCatcher::HandleFingerUp(const Finger& finger) {
  if (!IsCurrent(finger)) return;
  OnMouseUp.Invoke(finger);
  currentRecord_ = nullptr;
  currentIndex_.reset();
}
