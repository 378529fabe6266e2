#pragma once
// Executor: timed routines started on the executor component they are called
// on, so they stop when its object is switched off or destroyed. "Scaled"
// waits follow the game's time scale and stand still at scale 0; "real"
// ones do not. Instance is the first executor created. Main thread only.

#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Executor : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "Executor";

  using Callback = std::function<void()>;
  using FloatCallback = std::function<void(float)>;
  using Condition = std::function<bool()>;

  static Executor* Instance() { return instance.get(); }

  void Awake() override;

  // Waits delay seconds, then calls callback once.
  engine::RoutineHandle Delay(float delay, Callback callback, bool realtime = false);
  // The routine of Delay, not started.
  static std::unique_ptr<engine::Routine> DoDelay(float delay, Callback callback, bool realtime = false);

  // call(period) at once, then after every period, without end.
  engine::RoutineHandle ScheduleRepeat(FloatCallback call, float period, bool realtime = false);
  // With elapsed from 0: while elapsed is not above duration, call(period),
  // wait one period, add it to elapsed; then completion.
  engine::RoutineHandle ScheduleRepeat(FloatCallback call, float period, float duration, bool realtime,
                                       Callback completion);
  // call(), then wait delay seconds of scaled time, without end.
  engine::RoutineHandle RunUpdate(Callback call, float delay);
  // Wait delay seconds of scaled time and the end of that frame, call(), without end.
  engine::RoutineHandle RunLateUpdate(Callback call, float delay);
  // Each frame, with elapsed from 0: while elapsed is not above duration,
  // call(elapsed / duration) and add the frame's time step; then completion.
  // With a duration of 0 or less, call(1) once.
  engine::RoutineHandle Run(FloatCallback call, float duration, bool realtime, Callback completion);
  // call() once, at the end of the current frame.
  engine::RoutineHandle ExecuteOnEndFrame(Callback call);
  // Tests condition each frame; callback() once when it holds.
  engine::RoutineHandle WaitUntil(Condition condition, Callback callback);

  // Waits delay seconds of scaled time, then runs as Run over duration in
  // scaled time, then completion; not started.
  static std::unique_ptr<engine::Routine> DoRunAfterDelay(float delay, FloatCallback call, float duration,
                                                          Callback completion);

  static void ResetForTests() { instance.Reset(); }

 private:
  static inline engine::Ref<Executor> instance;
};
