#pragma once
// TransitionOverlay: the base of a full-screen transition (a fade, a wipe)
// that covers the screen, runs some work behind the cover, and uncovers
// it. There is one for the whole run: the first becomes Current and
// survives scene loads; a later one logs and destroys itself.
//
// Transition runs, as one routine of the overlay: TransitionIn, a pause of
// preWait, the routine that func returns (when given), a pause of
// postWait, then TransitionOut, with OnStartTransition before and
// OnEndTransition after. The overlay's object is on only meanwhile.

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace TarsinExtra {

class TransitionOverlay : public engine::Behaviour {
 public:
  using RoutineFactory = std::function<std::unique_ptr<engine::Routine>()>;

  static TransitionOverlay* Current() { return current_.get(); }
  static void ResetForTests() { current_.Reset(); }

  bool Transitioning = false;

  void Transition(RoutineFactory func, float inTime, float outTime, float preWait, float postWait, bool realtime);

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void Setup() {}
  virtual void OnStartTransition() {}
  // Each a routine that covers (In) or uncovers (Out) the screen over `time`.
  virtual std::unique_ptr<engine::Routine> TransitionIn(float time, bool realtime) = 0;
  virtual std::unique_ptr<engine::Routine> TransitionOut(float time, bool realtime) = 0;
  virtual void OnEndTransition() {}

 private:
  inline static engine::Ref<TransitionOverlay> current_;
};

}  // namespace TarsinExtra
