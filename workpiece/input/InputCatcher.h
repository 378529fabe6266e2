#pragma once
// InputCatcher: the single-finger gate between the screen's fingers and the
// level. It follows one finger at a time, never one that went down over the
// user interface, and passes that finger's down, held and up steps on as its
// own three events. A finger that goes down while another is followed is
// never followed, not even after the first one lifts.

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/input/Fingers.h"

class InputCatcher : public engine::Behaviour {
 public:
  using FingerEvent = engine::Event<const engine::Finger&>;

  FingerEvent OnMouseDown;
  FingerEvent OnMouseSet;
  FingerEvent OnMouseUp;

  // The finger being followed, or null when idle. During OnMouseUp it is
  // still the finger that went up.
  const engine::Finger* currentFinger() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void HandleFingerDown(const engine::Finger& finger);
  void HandleFingerSet(const engine::Finger& finger);
  void HandleFingerUp(const engine::Finger& finger);
  bool IsCurrent(const engine::Finger& finger) const;
  void Unregister();

  // A record keeps its address from its down to the step after its up, and
  // its index only while held: both together name one finger's life, so a
  // later finger that reuses either is not mistaken for the followed one.
  const engine::Finger* currentRecord_ = nullptr;
  std::optional<int> currentIndex_;
};
