#pragma once
// Frame-driven waits started on a scene component. Each runs as a routine of
// that component, so it dies with the component's object: a switched-off or
// destroyed object never completes its wait.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace TarsinExtra {

// Yields one instruction, then calls onComplete.
class WaitRoutine final : public engine::Routine {
 public:
  WaitRoutine(engine::WaitInstruction instruction, std::function<void()> onComplete)
      : instruction_(std::move(instruction)), onComplete_(std::move(onComplete)) {}
  engine::WaitInstruction Step() override;

 private:
  engine::WaitInstruction instruction_;
  std::function<void()> onComplete_;
  int state_ = 0;
};

// call(t) each frame while t < time (t counts frame durations, never past
// time), then doneCall; there is no call with t equal to time.
class RepeatCallRoutine final : public engine::Routine {
 public:
  RepeatCallRoutine(std::function<void(float)> call, float time, bool realtime, std::function<void()> doneCall)
      : call(std::move(call)), time(time), realtime(realtime), doneCall(std::move(doneCall)) {}
  engine::WaitInstruction Step() override;

  std::function<void(float)> call;
  float time;
  bool realtime;
  std::function<void()> doneCall;
  float t = 0;

 private:
  bool started_ = false;
};

// call(t) every frame, for good.
class RepeatCallRoutineInfinite final : public engine::Routine {
 public:
  RepeatCallRoutineInfinite(std::function<void(float)> call, bool realtime)
      : call(std::move(call)), realtime(realtime) {}
  engine::WaitInstruction Step() override;

  std::function<void(float)> call;
  bool realtime;
  float t = 0;

 private:
  bool started_ = false;
};

namespace ObjectExtensions {

engine::RoutineHandle BRIXWait(engine::Behaviour* c, engine::WaitInstruction instruction,
                               std::function<void()> onComplete = {});
engine::RoutineHandle BRIXWait(engine::Behaviour* c, float time, bool realtime, std::function<void()> onComplete = {});
// With time >= 0 a finite repeat; with a negative time it never ends and
// doneCall is never used.
engine::RoutineHandle BRIXRepeatCall(engine::Behaviour* c, std::function<void(float)> call, float time,
                                     bool realtime = false, std::function<void()> doneCall = {});

}  // namespace ObjectExtensions
}  // namespace TarsinExtra
