#pragma once
// Routines: frame-driven waits owned by a behaviour. A routine is stepped;
// each step says what to wait for before the next one.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;

class WaitInstruction {
 public:
  enum class Kind { NextFrame, Seconds, RealtimeSeconds, Until, EndOfFrame, Finish };

  static WaitInstruction NextFrame() { return WaitInstruction(Kind::NextFrame); }
  // Scaled time: stands still while the time scale is 0.
  static WaitInstruction Seconds(float seconds) { return WaitInstruction(Kind::Seconds, seconds); }
  static WaitInstruction RealtimeSeconds(float seconds) { return WaitInstruction(Kind::RealtimeSeconds, seconds); }
  // Polled once per frame, after the frame's updates; the routine resumes in
  // the first frame the condition is seen to hold.
  static WaitInstruction Until(std::function<bool()> condition) {
    WaitInstruction w(Kind::Until);
    w.condition_ = std::move(condition);
    return w;
  }
  // Resumes after the frame has been rendered.
  static WaitInstruction EndOfFrame() { return WaitInstruction(Kind::EndOfFrame); }
  // Ends the routine.
  static WaitInstruction Finish() { return WaitInstruction(Kind::Finish); }

  Kind kind() const { return kind_; }
  float seconds() const { return seconds_; }
  const std::function<bool()>& condition() const { return condition_; }

 private:
  explicit WaitInstruction(Kind kind, float seconds = 0) : kind_(kind), seconds_(seconds) {}
  Kind kind_;
  float seconds_;
  std::function<bool()> condition_;
};

class Routine {
 public:
  virtual ~Routine() = default;
  virtual WaitInstruction Step() = 0;
};

// A routine made of one step function, called until it returns Finish.
class FunctionRoutine final : public Routine {
 public:
  explicit FunctionRoutine(std::function<WaitInstruction()> step) : step_(std::move(step)) {}
  WaitInstruction Step() override { return step_ ? step_() : WaitInstruction::Finish(); }

 private:
  std::function<WaitInstruction()> step_;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  std::uint64_t id() const { return id_; }
  bool valid() const { return id_ != 0; }
  // True while the routine has not finished or been stopped.
  bool IsRunning() const;

 private:
  friend class RoutineRunner;
  explicit RoutineHandle(std::uint64_t id) : id_(id) {}
  std::uint64_t id_ = 0;
};

// Steps every routine of the engine. Owned by the engine context.
class RoutineRunner {
 public:
  RoutineHandle Start(Behaviour* owner, std::unique_ptr<Routine> routine);
  void Stop(const RoutineHandle& handle);
  void StopAllOwnedBy(const Behaviour* owner);
  bool IsRunning(std::uint64_t id) const;

  // The main phase: after Update; resumes NextFrame, timed and condition waits
  // that were yielded in an earlier frame.
  void StepMain(std::uint64_t frame, double scaledTime, double realTime);
  // After rendering: resumes EndOfFrame waits.
  void StepEndOfFrame(std::uint64_t frame, double scaledTime, double realTime);

  std::size_t Count() const;
  void Clear();

 private:
  struct Entry {
    std::uint64_t id;
    Ref<Behaviour> owner;
    std::unique_ptr<Routine> routine;
    WaitInstruction wait = WaitInstruction::NextFrame();
    std::uint64_t yieldFrame = 0;
    double waitStart = 0;
    bool dead = false;
  };

  void Advance(Entry& entry, std::uint64_t frame, double scaledTime, double realTime);
  bool Ready(const Entry& entry, std::uint64_t frame, double scaledTime, double realTime) const;
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  int stepping_ = 0;
};

}  // namespace engine
