#pragma once
// HoldSwitchPress: turns a button's pointer down and up into a Switcher's
// state, for a button that acts while it is held (the cut button). The
// finger that pressed it owns the press: its up releases the switch
// wherever it is lifted (the event system sends the up to the object that
// took the press), other fingers' ups do not. A button switched off while
// held lets go, since its up would no longer reach it.
//
// The key (Space unless set otherwise; None for none) holds the switch the
// same way while the button is shown: pressed then, it holds until it comes
// up. A key already held when the button appears counts only from its next
// press, as a finger already down does. The switch is on while the finger
// or the key holds it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/PointerEvents.h"
#include "framework/uikit/Switcher.h"

class HoldSwitchPress : public engine::Behaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
 public:
  engine::Ref<Switcher> target;
  engine::KeyCode key = engine::KeyCode::Space;

  bool isHeld() const { return finger_ >= 0 || keyHeld_; }

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  void Update() override;
  void OnDisable() override;

 private:
  void Apply();
  int finger_ = -1;
  bool keyHeld_ = false;
};
