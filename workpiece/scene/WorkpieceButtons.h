#pragma once
// The two on-screen buttons of the workpiece scene, driven by the pointer
// events of the user interface:
//   WorkpieceHoldButton  pressed while at least one finger that went down on
//                        it is held (wherever that finger has moved since)
//   WorkpieceNextButton  raises onClick for a press released over it
// Either sits on a rectangle with a kit button face (engine/ui/UiKit.h):
// the face, a child, takes the hits and its presses reach the button.

#include <set>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

class WorkpieceHoldButton : public engine::Behaviour,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
 public:
  bool isPressed() const { return !pressing_.empty(); }

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  // A hidden button lets go: its up events no longer reach it.
  void OnDisable() override;

 private:
  std::set<int> pressing_;  // finger ids
};

class WorkpieceNextButton : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::Event<> onClick;

  void OnPointerClick(const engine::PointerEventData& eventData) override;
};
