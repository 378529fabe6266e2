/*
 * Writes mobile analytics events to the journal while consent holds, and answers dependency checks
 * from a thread. One worker is kept at a time, and its mutex guards starting and joining it.
 */
#include "platform/analytics/DesktopMobileAnalyticsSdk.h"

namespace platform {

DesktopMobileAnalyticsSdk::~DesktopMobileAnalyticsSdk() { WaitForCheck(); }

void DesktopMobileAnalyticsSdk::CheckAndFixDependencies(CheckCallback onResult) {
  std::lock_guard lock(workerMutex_);
  // Assigning to a std::thread that is still joinable ends the process, so the previous check is
  // joined first.
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([callback = std::move(onResult)] {
    if (callback) callback(DependencyStatus::Available);
  });
}

void DesktopMobileAnalyticsSdk::WaitForCheck() {
  std::lock_guard lock(workerMutex_);
  if (worker_.joinable()) worker_.join();
}

void DesktopMobileAnalyticsSdk::LogEvent(std::string_view name) { LogEvent(name, {}); }

void DesktopMobileAnalyticsSdk::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  if (!collecting_.load()) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const AnalyticsParameter& parameter : parameters) {
    // If two parameters share a name, the later value replaces the earlier one in its place.
    std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
  }
  journal_.Append(JournalName, name, std::move(params));
}

}  // namespace platform
