#pragma once
// GoldView: the gold a shop popup shows in its header, the global
// controller's displayed cash (gold less the coins still flying) in the
// money text form. Switched on, it follows the displayed cash (once) and
// shows it at once; switched off, it stops.
//
// Each update re-fits the layout group on its own object over two frames:
// the group goes off, the rectangle is laid out at once, and one frame
// later the group is on again, so the pill grows with the number.

#include <any>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventType.h"
#include "game/flow/GlobalController.h"

class GoldView : public engine::Behaviour {
 public:
  engine::Text* textView = nullptr;

  void UpdateView();
  // A handler of the framework dispatcher's form; nothing registers it.
  void OnGoldChanged(Vantle::EventType type, std::any data);
  // Whether the two-frame re-fit is still waiting for its frame.
  bool Refitting() const { return refit_.IsRunning(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopListening();
  void Refit();

  engine::Ref<GlobalController> listened_;
  engine::RoutineHandle refit_;
};
