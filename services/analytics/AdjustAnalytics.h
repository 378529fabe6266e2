#pragma once
// The attribution client: events are tracked by their token (the hub
// passes the token as the name; value and data are not sent). Revoked
// consent makes the SDK forget the user; granted consent changes nothing.

#include <string_view>

#include "platform/analytics/AttributionSdk.h"
#include "services/analytics/AbstractAnalytics.h"

namespace Vantle {

class AdjustAnalytics final : public AbstractAnalytics {
 public:
  static constexpr const char* FullTypeName = "Vantle.AdjustAnalytics";
  static constexpr std::string_view Token = "k2m4p6r8t0vx";
  static constexpr platform::AttributionEnvironment Environment = platform::AttributionEnvironment::Production;
  static constexpr platform::AttributionLogLevel LogLevel = platform::AttributionLogLevel::Warn;

  using AbstractAnalytics::LogEvent;

  bool Ready() const override { return true; }
  std::string Name() const override { return "AdjustAnalytics"; }
  void Initialize(OnComplete onComplete) override;
  void LogEvent(std::string_view name, std::optional<float> value, const std::optional<EventData>& data) override;
  void OnApplicationResume() override {}
  void GrantGdpr() override {}
  void RevokeGdpr() override;
};

}  // namespace Vantle
