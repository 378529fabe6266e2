/*
 * Builds each timed routine from a step function that returns what to wait for next, or Finish.
 * Whatever must survive between steps, such as a flag or the elapsed time, is captured by value in
 * a mutable lambda, so each routine has its own copy. Most methods start the routine on this
 * component, while the two static Do methods hand it back for the caller to start.
 */
#include "framework/executors/Executor.h"

#include "engine/core/Time.h"

namespace {

using engine::WaitInstruction;

WaitInstruction Wait(float seconds, bool realtime) {
  return realtime ? WaitInstruction::RealtimeSeconds(seconds) : WaitInstruction::Seconds(seconds);
}

// One step of a frame-by-frame run: call with the progress, then count the frame.
struct FrameRun {
  Executor::FloatCallback call;
  float duration = 0;
  bool realtime = false;
  Executor::Callback completion;
  float elapsed = 0;

  WaitInstruction Step() {
    // Progress need not reach 1: with duration 1 and frames of 0.4 s the calls get 0, 0.4 and 0.8,
    // then elapsed is 1.2 and completion runs. An exact end state therefore belongs in completion.
    if (elapsed <= duration) {
      // A run of no duration is complete at once rather than 0 / 0 of the way.
      if (call) call(duration > 0 ? elapsed / duration : 1.0f);
      // Added after the call, so the first call of a run with a positive duration gets progress 0.
      elapsed += realtime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
      return WaitInstruction::NextFrame();
    }
    if (completion) completion();
    return WaitInstruction::Finish();
  }
};

std::unique_ptr<engine::Routine> MakeRoutine(std::function<WaitInstruction()> step) {
  return std::make_unique<engine::FunctionRoutine>(std::move(step));
}

}  // namespace

void Executor::Awake() {
  if (!instance) instance = this;
}

std::unique_ptr<engine::Routine> Executor::DoDelay(float delay, Callback callback, bool realtime) {
  bool waited = false;
  return MakeRoutine([delay, callback = std::move(callback), realtime, waited]() mutable {
    // The first step only returns the wait; the callback belongs to the second step, which comes
    // once that wait is over.
    if (!waited) {
      waited = true;
      return Wait(delay, realtime);
    }
    if (callback) callback();
    return WaitInstruction::Finish();
  });
}

engine::RoutineHandle Executor::Delay(float delay, Callback callback, bool realtime) {
  return StartRoutine(DoDelay(delay, std::move(callback), realtime));
}

engine::RoutineHandle Executor::ScheduleRepeat(FloatCallback call, float period, bool realtime) {
  // Needs no state between steps: each one calls and then asks for the same wait again.
  return StartRoutine(MakeRoutine([call = std::move(call), period, realtime]() {
    if (call) call(period);
    return Wait(period, realtime);
  }));
}

engine::RoutineHandle Executor::ScheduleRepeat(FloatCallback call, float period, float duration, bool realtime,
                                               Callback completion) {
  float elapsed = 0;
  return StartRoutine(MakeRoutine(
      [call = std::move(call), period, duration, realtime, completion = std::move(completion), elapsed]() mutable {
        if (elapsed <= duration) {
          if (call) call(period);
          // Counts nominal periods, not measured time. With period 0.5 and duration 1, call runs
          // at elapsed 0, 0.5 and 1; completion follows one period after the third call. The
          // period must be above 0, or elapsed never passes the duration.
          elapsed += period;
          return Wait(period, realtime);
        }
        if (completion) completion();
        return WaitInstruction::Finish();
      }));
}

engine::RoutineHandle Executor::RunUpdate(Callback call, float delay) {
  return StartRoutine(MakeRoutine([call = std::move(call), delay]() {
    if (call) call();
    return WaitInstruction::Seconds(delay);
  }));
}

engine::RoutineHandle Executor::RunLateUpdate(Callback call, float delay) {
  enum class Next { Delay, EndOfFrame, Call };
  Next next = Next::Delay;
  // Cycles through Delay, EndOfFrame and Call. It starts at Delay, so nothing is called before the
  // first wait is over.
  return StartRoutine(MakeRoutine([call = std::move(call), delay, next]() mutable {
    switch (next) {
      case Next::Call:
        if (call) call();
        // The step that makes the call must also return the next wait, so it goes straight on to
        // start the next delay.
        [[fallthrough]];
      case Next::Delay:
        next = Next::EndOfFrame;
        return WaitInstruction::Seconds(delay);
      case Next::EndOfFrame:
        next = Next::Call;
        return WaitInstruction::EndOfFrame();
    }
    return WaitInstruction::Finish();
  }));
}

engine::RoutineHandle Executor::Run(FloatCallback call, float duration, bool realtime, Callback completion) {
  FrameRun run{std::move(call), duration, realtime, std::move(completion)};
  // The lambda owns its copy of run and is mutable because Step advances elapsed.
  return StartRoutine(MakeRoutine([run]() mutable { return run.Step(); }));
}

engine::RoutineHandle Executor::ExecuteOnEndFrame(Callback call) {
  bool waited = false;
  return StartRoutine(MakeRoutine([call = std::move(call), waited]() mutable {
    if (!waited) {
      waited = true;
      return WaitInstruction::EndOfFrame();
    }
    if (call) call();
    return WaitInstruction::Finish();
  }));
}

engine::RoutineHandle Executor::WaitUntil(Condition condition, Callback callback) {
  bool waited = false;
  return StartRoutine(MakeRoutine([condition = std::move(condition), callback = std::move(callback), waited]() mutable {
    if (!waited) {
      waited = true;
      // The first step hands the condition to the engine's wait, so the callback step does not
      // test it again.
      return WaitInstruction::Until(condition);
    }
    if (callback) callback();
    return WaitInstruction::Finish();
  }));
}

std::unique_ptr<engine::Routine> Executor::DoRunAfterDelay(float delay, FloatCallback call, float duration,
                                                           Callback completion) {
  bool waited = false;
  FrameRun run{std::move(call), duration, false, std::move(completion)};
  return MakeRoutine([delay, waited, run]() mutable {
    if (!waited) {
      waited = true;
      return WaitInstruction::Seconds(delay);
    }
    // elapsed is still 0 when the delay ends, so progress starts from 0 however long the delay
    // was.
    return run.Step();
  });
}
