#pragma once
// The mobile analytics SDK on a desktop: every event goes to the analytics
// journal as {"sdk": "mobile", "event": name, "params": {...}}. The
// dependency check always finds what it needs and answers on a worker
// thread of its own, as the phone SDK does. While consent is withdrawn no
// event is written.

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/analytics/AnalyticsJournal.h"
#include "platform/analytics/MobileAnalyticsSdk.h"

namespace platform {

class DesktopMobileAnalyticsSdk final : public MobileAnalyticsSdk {
 public:
  static constexpr std::string_view JournalName = "mobile";

  explicit DesktopMobileAnalyticsSdk(AnalyticsJournal& journal = AnalyticsJournal::Shared()) : journal_(journal) {}
  ~DesktopMobileAnalyticsSdk() override;

  void CheckAndFixDependencies(CheckCallback onResult) override;
  void FetchDefaultApp() override { MarkReady(); }
  void LogEvent(std::string_view name) override;
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
  void SetConsent(bool granted) override { collecting_.store(granted); }

  // Joins the worker of the last check.
  void WaitForCheck();

 private:
  AnalyticsJournal& journal_;
  std::atomic<bool> collecting_{true};
  std::mutex workerMutex_;
  std::thread worker_;
};

}  // namespace platform
