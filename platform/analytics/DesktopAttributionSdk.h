#pragma once
// The attribution SDK on a desktop: tracked tokens and ad revenue go to the
// analytics journal under "sdk": "attribution". Nothing is written before
// Start; after ForgetUser one "forget_user" line is written and then
// nothing more, for the life of the process. A start reports its
// attribution ("organic") through the attribution-changed callback.

#include <atomic>
#include <mutex>

#include "platform/analytics/AnalyticsJournal.h"
#include "platform/analytics/AttributionSdk.h"

namespace platform {

class DesktopAttributionSdk final : public AttributionSdk {
 public:
  static constexpr std::string_view JournalName = "attribution";

  explicit DesktopAttributionSdk(AnalyticsJournal& journal = AnalyticsJournal::Shared()) : journal_(journal) {}

  void Start(const AttributionConfig& config) override;
  void TrackEvent(std::string_view eventToken) override;
  void TrackAdRevenue(std::string_view source, std::string_view json) override;
  void ForgetUser() override;

  bool IsForgotten() const { return forgotten_.load(); }

 private:
  bool Tracking() const { return started_.load() && !forgotten_.load(); }

  AnalyticsJournal& journal_;
  std::atomic<bool> started_{false};
  std::atomic<bool> forgotten_{false};
};

}  // namespace platform
