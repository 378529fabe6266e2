/*
 * Holds the queue's lock only while the deque is touched; actions run, and dropped ones are
 * destroyed, after it is released.
 */
#include "framework/executors/ActionQueue.h"

#include <exception>
#include <utility>

void ActionQueue::Queue(Action action) {
  const std::lock_guard<std::mutex> lock(mutex_);
  actions_.push_back(std::move(action));
}

ActionQueue::RunResult ActionQueue::RunOne() {
  Action action;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (actions_.empty()) return {};
    action = std::move(actions_.front());
    actions_.pop_front();
  }
  RunResult result{true, {}};
  try {
    // Calling an empty std::function would throw and be reported as an error.
    if (action) action();
  } catch (const std::exception& e) {
    result.error = e.what();
    // An empty error means success, so a blank message needs a substitute.
    if (result.error.empty()) result.error = "exception without a message";
  } catch (...) {
    result.error = "unknown exception";
  }
  return result;
}

std::size_t ActionQueue::Count() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return actions_.size();
}

void ActionQueue::Clear() {
  // Destroyed outside the lock: a captured object's destructor may queue.
  std::deque<Action> dropped;
  // Declared after dropped, hence destroyed first: the lock goes before the actions do.
  const std::lock_guard<std::mutex> lock(mutex_);
  dropped.swap(actions_);
}
