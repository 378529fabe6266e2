#pragma once
// The game-analytics client: custom dimension 01 tells new players from
// returning ones, events become design events (their data is not sent),
// levels become progression events of one to three levels, currencies
// resource events.

#include <string_view>

#include "services/analytics/AbstractAnalytics.h"

namespace Vantle {

class GAAnalytics final : public AbstractAnalytics {
 public:
  static constexpr const char* FullTypeName = "Vantle.GAAnalytics";
  static constexpr std::string_view KeyHasPlayed = "__ga_has_played__";

  using AbstractAnalytics::LogEvent;

  // True while the preference store has no played marker; setting it (to
  // any value) writes the marker.
  static bool FirstLaunch();
  static void SetFirstLaunch(bool value);

  bool Ready() const override { return true; }
  std::string Name() const override { return "GAAnalytics"; }
  void Initialize(OnComplete onComplete) override;
  void LogEvent(std::string_view name, std::optional<float> value, const std::optional<EventData>& data) override;
  void LogProgress(Analytics::ProgressStatus status, const Analytics::IProgress& progress,
                   std::optional<int> score) override;
  void LogEarnCurrency(std::string_view currency, int amount, std::string_view type, std::string_view id) override;
  void LogSpendCurrency(std::string_view currency, int amount, std::string_view type, std::string_view id) override;
  // Event submission follows the consent answer.
  void GrantGdpr() override;
  void RevokeGdpr() override;
};

}  // namespace Vantle
