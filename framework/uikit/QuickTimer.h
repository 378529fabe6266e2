#pragma once
// QuickTimer: each time it is switched on it waits `delay`, raises onStart,
// waits `time`, then raises onComplete. A run in progress is not stopped by
// another switch-on (the runs overlap); with playOnce only the first run
// ever completes and later switch-ons do nothing. The runs are routines of
// the timer, so switching its object off ends them.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace TarsinExtra {

class QuickTimer : public engine::Behaviour {
 public:
  enum class WaitType {
    EndOfFrame = 0,       // until the end of the current frame
    FixedStep = 1,        // until the next fixed step; the engine steps with its frames
    NextFrame = 2,        // one frame
    NextFrames = 3,       // ceil(f) frames; none for f <= 0
    Seconds = 4,          // f seconds of game time (at least one frame)
    SecondsRealtime = 5,  // f seconds of unscaled time
  };

  bool playOnce = false;
  WaitType delayType = WaitType::Seconds;
  WaitType timerType = WaitType::Seconds;
  float delay = 0;
  float time = 1;
  engine::Event<> onStart;
  engine::Event<> onComplete;
  bool blocked = false;

  void OnEnable() override;
};

}  // namespace TarsinExtra
