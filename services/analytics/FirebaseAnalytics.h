#pragma once
// The mobile analytics client. On Android it is not ready until the SDK's
// dependency check has succeeded; the result arrives on a worker thread,
// which writes `ready` and reports the start there. Elsewhere it is ready
// as soon as Initialize returns. Event names lose their blanks ("_") and
// their capitals; the value goes first, then the data in its order.

#include <atomic>

#include "platform/analytics/MobileAnalyticsSdk.h"
#include "services/analytics/AbstractAnalytics.h"

namespace Vantle {

class FirebaseAnalytics final : public AbstractAnalytics {
 public:
  static constexpr const char* FullTypeName = "Vantle.FirebaseAnalytics";

  using AbstractAnalytics::LogEvent;

  bool Ready() const override { return ready.load(std::memory_order_acquire); }
  std::string Name() const override { return "FirebaseAnalytics"; }
  void Initialize(OnComplete onComplete) override;
  void LogEvent(std::string_view name, std::optional<float> value, const std::optional<EventData>& data) override;
  // Collection follows the consent answer.
  void GrantGdpr() override;
  void RevokeGdpr() override;

  // "Video Expired" -> "video_expired".
  static std::string EventName(std::string_view name);

 private:
  void OnDependencyCheck(platform::DependencyStatus status, const OnComplete& onComplete);

  std::atomic<bool> ready{false};
};

}  // namespace Vantle
