/*
 * Records mobile analytics calls and plays the dependency check in one of three ways: at once, on
 * a thread, or when the test calls CompleteCheck. One mutex guards the records and settings, and
 * callbacks run with it released.
 */
#include "platform/analytics/FakeMobileAnalyticsSdk.h"

namespace platform {

FakeMobileAnalyticsSdk::~FakeMobileAnalyticsSdk() { WaitForCheck(); }

void FakeMobileAnalyticsSdk::CheckAndFixDependencies(CheckCallback onResult) {
  std::unique_lock lock(mutex_);
  ++checks_;
  // Copied under the lock, so a later SetCheckStatus doesn't alter a check already under way.
  const DependencyStatus status = status_;
  switch (mode_) {
    case CheckMode::Inline:
      // The mutex isn't recursive: a callback that logs an event or fetches the app would lock it
      // again.
      lock.unlock();
      if (onResult) onResult(status);
      return;
    case CheckMode::Worker: {
      // Moved out so that worker_ can take the new thread; joined only after the unlock, because
      // the old callback may itself need the mutex.
      std::thread previous = std::move(worker_);
      worker_ = std::thread([callback = std::move(onResult), status] {
        if (callback) callback(status);
      });
      lock.unlock();
      if (previous.joinable()) previous.join();
      return;
    }
    case CheckMode::Manual:
      // A second manual check replaces a callback still waiting, which then never runs.
      pending_ = std::move(onResult);
      return;
  }
}

void FakeMobileAnalyticsSdk::WaitForCheck() {
  std::thread worker;
  {
    std::lock_guard lock(mutex_);
    // Takes the thread over, so a repeated call finds nothing to join and returns at once.
    worker = std::move(worker_);
  }
  if (worker.joinable()) worker.join();
}

bool FakeMobileAnalyticsSdk::CompleteCheck(DependencyStatus status) {
  CheckCallback callback;
  {
    std::lock_guard lock(mutex_);
    callback = std::move(pending_);
    // A moved-from std::function has an unspecified value; clearing it makes a second
    // CompleteCheck return false.
    pending_ = nullptr;
  }
  if (!callback) return false;
  callback(status);
  return true;
}

void FakeMobileAnalyticsSdk::FetchDefaultApp() {
  {
    std::lock_guard lock(mutex_);
    ++fetches_;
  }
  // Called after the lock is released, so code it may run can use this object.
  MarkReady();
}

void FakeMobileAnalyticsSdk::LogEvent(std::string_view name) {
  std::lock_guard lock(mutex_);
  // The last field tells the overloads apart: false here, true for a call with a parameter list,
  // even an empty one.
  events_.push_back({std::string(name), {}, false});
}

void FakeMobileAnalyticsSdk::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  std::lock_guard lock(mutex_);
  events_.push_back({std::string(name), {parameters.begin(), parameters.end()}, true});
}

void FakeMobileAnalyticsSdk::SetConsent(bool granted) {
  std::lock_guard lock(mutex_);
  consent_.push_back(granted);
}

void FakeMobileAnalyticsSdk::SetCheckStatus(DependencyStatus status) {
  std::lock_guard lock(mutex_);
  status_ = status;
}

void FakeMobileAnalyticsSdk::SetCheckMode(CheckMode mode) {
  std::lock_guard lock(mutex_);
  mode_ = mode;
}

int FakeMobileAnalyticsSdk::CheckCount() const {
  std::lock_guard lock(mutex_);
  return checks_;
}

int FakeMobileAnalyticsSdk::DefaultAppFetches() const {
  std::lock_guard lock(mutex_);
  return fetches_;
}

std::vector<FakeMobileAnalyticsSdk::Event> FakeMobileAnalyticsSdk::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<bool> FakeMobileAnalyticsSdk::ConsentCalls() const {
  std::lock_guard lock(mutex_);
  return consent_;
}

void FakeMobileAnalyticsSdk::ClearEvents() {
  std::lock_guard lock(mutex_);
  events_.clear();
}

}  // namespace platform
