#pragma once
// The hand-over queue behind MainThreadExecutor: any thread appends an
// action; the main thread takes the oldest one out under the lock and runs
// it after releasing the lock. Running outside the lock is what lets an
// action queue another without deadlocking (the lock is not re-entrant)
// and keeps a slow action from blocking the threads that queue. An action
// that throws is contained: RunOne reports it and the queue goes on.
//
// Kept free of the engine so that a ThreadSanitizer build can test it alone.

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

class ActionQueue {
 public:
  using Action = std::function<void()>;

  struct RunResult {
    bool ran = false;   // an action was taken out and run
    std::string error;  // what it threw; empty when it returned
  };

  // Any thread. An empty action is queued too and runs as nothing.
  void Queue(Action action);
  // Main thread: runs the oldest action, if any.
  RunResult RunOne();

  std::size_t Count() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::deque<Action> actions_;
};
