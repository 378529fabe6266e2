#pragma once
// The game-analytics SDK on a desktop: design, progression and resource
// events go to the analytics journal under "sdk": "game", each with the
// custom dimensions set at the time; nothing is written before Initialize
// (the SDK drops early events) or while consent is withdrawn. Main thread.

#include <string>
#include <vector>

#include "platform/analytics/AnalyticsJournal.h"
#include "platform/analytics/GameAnalyticsSdk.h"

namespace platform {

class DesktopGameAnalyticsSdk final : public GameAnalyticsSdk {
 public:
  static constexpr std::string_view JournalName = "game";

  explicit DesktopGameAnalyticsSdk(AnalyticsJournal& journal = AnalyticsJournal::Shared()) : journal_(journal) {}

  std::vector<std::string> Builds() const override { return builds_; }
  void SetBuilds(std::vector<std::string> builds) override { builds_ = std::move(builds); }
  void Initialize() override;
  void SetCustomDimension01(std::string_view dimension) override { dimension01_ = dimension; }
  void SetCustomDimension02(std::string_view dimension) override { dimension02_ = dimension; }
  void NewDesignEvent(std::string_view eventName, std::optional<float> value) override;
  void NewProgressionEvent(ProgressionStatus status, std::span<const std::string> levels,
                           std::optional<int> score) override;
  void NewResourceEvent(ResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                        std::string_view itemId) override;
  void SetConsent(bool granted) override { submitting_ = granted; }

  bool IsInitialized() const { return initialized_; }

 private:
  void Write(std::string_view event, nlohmann::ordered_json params);

  AnalyticsJournal& journal_;
  std::vector<std::string> builds_{"0.1"};
  std::string dimension01_;
  std::string dimension02_;
  bool initialized_ = false;
  bool submitting_ = true;
};

}  // namespace platform
