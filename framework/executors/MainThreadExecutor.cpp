/*
 * Connects the shared action queue to the engine's frame loop and logs failed actions.
 */
#include "framework/executors/MainThreadExecutor.h"

#include "engine/core/Debug.h"

ActionQueue& MainThreadExecutor::queue() {
  // Built on first use, so threads may queue before an executor exists.
  static ActionQueue actions;
  return actions;
}

void MainThreadExecutor::Awake() {
  MainThreadExecutor* none = nullptr;
  // Succeeds only while no instance is set.
  instance.compare_exchange_strong(none, this);
}

void MainThreadExecutor::Update() {
  const ActionQueue::RunResult result = queue().RunOne();
  if (!result.error.empty()) engine::Debug::LogError("MainThreadExecutor: action failed: " + result.error, this);
}

void MainThreadExecutor::OnDestroy() {
  MainThreadExecutor* self = this;
  // Clears the pointer only if it is this executor's own.
  instance.compare_exchange_strong(self, nullptr);
}

void MainThreadExecutor::ResetForTests() {
  queue().Clear();
  instance.store(nullptr);
}
