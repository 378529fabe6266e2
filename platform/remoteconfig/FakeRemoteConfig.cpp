/*
 * Simulates a fetch from scripted settings. Fetch fixes the outcome and the way of delivery when
 * called, while Complete copies the values only when the delivery happens, stages them in store_
 * and then runs the completion. mutex_ guards the script, the counters and the pending lists, and
 * is not held around a completion, which may therefore call back in.
 */
#include "platform/remoteconfig/FakeRemoteConfig.h"

namespace platform {

FakeRemoteConfig::FakeRemoteConfig(RemoteValues values) : values_(std::move(values)) {}

FakeRemoteConfig::~FakeRemoteConfig() { WaitForDeliveries(); }

void FakeRemoteConfig::SetValues(RemoteValues values) {
  std::lock_guard lock(mutex_);
  values_ = std::move(values);
}

void FakeRemoteConfig::SetOutcome(Outcome outcome) {
  std::lock_guard lock(mutex_);
  outcome_ = outcome;
}

void FakeRemoteConfig::SetDelivery(Delivery delivery, std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  delivery_ = delivery;
  delay_ = delay;
}

int FakeRemoteConfig::fetchCount() const {
  std::lock_guard lock(mutex_);
  return fetchCount_;
}

int FakeRemoteConfig::activateCount() const {
  std::lock_guard lock(mutex_);
  return activateCount_;
}

void FakeRemoteConfig::Fetch(FetchCompletion completion) {
  std::unique_lock lock(mutex_);
  ++fetchCount_;
  const Outcome outcome = outcome_;
  switch (delivery_) {
    case Delivery::Inline:
      // Complete locks mutex_ itself and std::mutex is not recursive, so it must be released here.
      lock.unlock();
      Complete(completion, outcome);
      return;
    case Delivery::Held:
      held_.emplace_back(std::move(completion), outcome);
      return;
    case Delivery::WorkerThread:
      // The delay is copied under the lock, so a later SetDelivery does not affect a fetch already
      // started.
      workers_.emplace_back([this, delay = delay_, outcome, completion = std::move(completion)] {
        if (delay.count() > 0) std::this_thread::sleep_for(delay);
        Complete(completion, outcome);
      });
      return;
  }
}

std::size_t FakeRemoteConfig::DeliverHeld() {
  std::vector<std::pair<FetchCompletion, Outcome>> held;
  {
    std::lock_guard lock(mutex_);
    // Swapping first means a fetch held by one of these completions waits for the next call and is
    // not counted in this one.
    held.swap(held_);
  }
  for (const auto& [completion, outcome] : held) Complete(completion, outcome);
  return held.size();
}

void FakeRemoteConfig::WaitForDeliveries() {
  // A completion may fetch again and so start another worker: repeat until none is left.
  for (;;) {
    std::vector<std::thread> workers;
    {
      std::lock_guard lock(mutex_);
      workers.swap(workers_);
    }
    if (workers.empty()) return;
    // Joined without the lock, since a worker needs mutex_ to complete.
    for (std::thread& worker : workers) worker.join();
  }
}

bool FakeRemoteConfig::Activate() {
  {
    std::lock_guard lock(mutex_);
    ++activateCount_;
  }
  return store_.Activate();
}

void FakeRemoteConfig::Complete(const FetchCompletion& completion, Outcome outcome) {
  const bool success = outcome == Outcome::Succeed;
  if (success) {
    RemoteValues values;
    {
      std::lock_guard lock(mutex_);
      values = values_;
    }
    store_.Stage(std::move(values));
  }
  if (completion) completion(success);
}

}  // namespace platform
