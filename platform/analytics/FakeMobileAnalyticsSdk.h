#pragma once
// A mobile analytics SDK for tests: it records every call and answers the
// dependency check with a scripted status, inline, from a worker thread, or
// when the test says so. Thread-safe.

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics/MobileAnalyticsSdk.h"

namespace platform {

class FakeMobileAnalyticsSdk final : public MobileAnalyticsSdk {
 public:
  enum class CheckMode {
    Inline,  // onResult runs inside CheckAndFixDependencies
    Worker,  // onResult runs on a thread of its own; WaitForCheck joins it
    Manual,  // onResult runs when the test calls CompleteCheck
  };

  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool withParameters = false;  // which of the two LogEvent forms was used
    bool operator==(const Event&) const = default;
  };

  ~FakeMobileAnalyticsSdk() override;

  void CheckAndFixDependencies(CheckCallback onResult) override;
  void FetchDefaultApp() override;
  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
  void SetConsent(bool granted) override;

  void SetCheckStatus(DependencyStatus status);
  void SetCheckMode(CheckMode mode);
  // Joins the worker of the last check (Worker mode).
  void WaitForCheck();
  // Runs the pending callback (Manual mode) with status; false when none waits.
  bool CompleteCheck(DependencyStatus status);

  int CheckCount() const;
  int DefaultAppFetches() const;
  std::vector<Event> Events() const;
  std::vector<bool> ConsentCalls() const;
  void ClearEvents();

 private:
  mutable std::mutex mutex_;
  DependencyStatus status_ = DependencyStatus::Available;
  CheckMode mode_ = CheckMode::Inline;
  CheckCallback pending_;
  std::thread worker_;
  int checks_ = 0;
  int fetches_ = 0;
  std::vector<Event> events_;
  std::vector<bool> consent_;
};

}  // namespace platform
