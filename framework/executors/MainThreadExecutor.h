#pragma once
// MainThreadExecutor: where callbacks that outside SDKs deliver on their own
// threads are handed to the main thread. Any thread may Queue an action;
// each frame the executor runs at most one, the oldest, so a burst of
// callbacks is spread over as many frames. The queue is one for the process
// and outlives every executor; Instance is the first executor created (a
// later one leaves it as it was) until that one is destroyed.
//
// An action runs after the queue's lock has been released, so it may queue
// another (which runs on a later frame). One that throws is logged as
// "MainThreadExecutor: action failed: <what>" and the next frame runs the
// next action.

#include <atomic>

#include "engine/core/Behaviour.h"
#include "framework/executors/ActionQueue.h"

class MainThreadExecutor : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "MainThreadExecutor";

  // Any thread; never runs the action itself.
  static void Queue(ActionQueue::Action action) { queue().Queue(std::move(action)); }
  static std::size_t QueuedCount() { return queue().Count(); }

  // Main thread.
  static MainThreadExecutor* Instance() { return instance.load(); }
  // Any thread: whether an executor is there to run what is queued.
  static bool HasInstance() { return instance.load() != nullptr; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Empties the queue and forgets the instance.
  static void ResetForTests();

 private:
  static ActionQueue& queue();
  static inline std::atomic<MainThreadExecutor*> instance{nullptr};
};
