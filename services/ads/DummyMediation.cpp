/*
 * Plays a back-end that becomes ready after a fixed wait; without an Executor, callback never
 * runs.
 */
#include "services/ads/DummyMediation.h"

#include "framework/executors/Executor.h"

void DummyMediation::Initialize(std::function<void()> callback) {
  Executor* executor = Executor::Instance();
  if (!executor) {
    Error("Initialize", "No Executor Instance");
    return;
  }
  executor->StartRoutine(Executor::DoDelay(ReadyDelaySeconds, std::move(callback), false));
}
