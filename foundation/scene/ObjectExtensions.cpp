/*
 * Turns waits and per-frame calls into routines that a component steps. The BRIX functions choose
 * a routine class, move the callbacks into it and give it to the component's StartRoutine. Each
 * Step then does one turn of work and returns what to wait for next, until a Finish instruction
 * ends the routine. A null component starts nothing and gives an empty handle.
 */
#include "foundation/scene/ObjectExtensions.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace TarsinExtra {
namespace {

float FrameDuration(bool realtime) {
  return realtime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}

}  // namespace

engine::WaitInstruction WaitRoutine::Step() {
  // The first step hands out the instruction; the next one, after the wait, completes.
  if (state_++ == 0) return instruction_;
  if (onComplete_) onComplete_();
  return engine::WaitInstruction::Finish();
}

engine::WaitInstruction RepeatCallRoutine::Step() {
  // The first step adds no frame time, so even a time of 0 gets one call(0), with doneCall a step
  // later.
  if (!started_) {
    started_ = true;
    t = 0;
    if (call) call(0);
    return engine::WaitInstruction::NextFrame();
  }
  // Adding at most what is left keeps t within time: at 0.9 of 1, a 0.25 frame adds only 0.1.
  t += std::min(time - t, FrameDuration(realtime));
  if (t >= time) {
    if (doneCall) doneCall();
    return engine::WaitInstruction::Finish();
  }
  if (call) call(t);
  return engine::WaitInstruction::NextFrame();
}

engine::WaitInstruction RepeatCallRoutineInfinite::Step() {
  if (started_) {
    t += FrameDuration(realtime);
  } else {
    started_ = true;
    t = 0;
  }
  if (call) call(t);
  return engine::WaitInstruction::NextFrame();
}

namespace ObjectExtensions {

engine::RoutineHandle BRIXWait(engine::Behaviour* c, engine::WaitInstruction instruction,
                               std::function<void()> onComplete) {
  if (!c) return {};
  return c->StartRoutine(std::make_unique<WaitRoutine>(std::move(instruction), std::move(onComplete)));
}

engine::RoutineHandle BRIXWait(engine::Behaviour* c, float time, bool realtime, std::function<void()> onComplete) {
  return BRIXWait(c, realtime ? engine::WaitInstruction::RealtimeSeconds(time) : engine::WaitInstruction::Seconds(time),
                  std::move(onComplete));
}

engine::RoutineHandle BRIXRepeatCall(engine::Behaviour* c, std::function<void(float)> call, float time, bool realtime,
                                     std::function<void()> doneCall) {
  if (!c) return {};
  if (time >= 0)
    return c->StartRoutine(
        std::make_unique<RepeatCallRoutine>(std::move(call), time, realtime, std::move(doneCall)));
  return c->StartRoutine(std::make_unique<RepeatCallRoutineInfinite>(std::move(call), realtime));
}

}  // namespace ObjectExtensions
}  // namespace TarsinExtra
