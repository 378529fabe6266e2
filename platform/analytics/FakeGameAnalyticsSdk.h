/*
 * Appends the arguments of game-analytics calls to public lists that a test reads directly. Order
 * is kept within each list, not between lists. There is no lock, so calls and reads belong on one
 * thread.
 */
#pragma once
// A game-analytics SDK for tests: it records every call in order.

#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/GameAnalyticsSdk.h"

namespace platform {

// Nothing is filtered here: events are recorded before Initialize and after consent is withdrawn
// alike.
class FakeGameAnalyticsSdk final : public GameAnalyticsSdk {
 public:
  struct DesignEvent {
    std::string name;
    std::optional<float> value;
    bool operator==(const DesignEvent&) const = default;
  };
  struct ProgressionEvent {
    ProgressionStatus status;
    std::vector<std::string> levels;
    std::optional<int> score;
    bool operator==(const ProgressionEvent&) const = default;
  };
  // Equality compares amount exactly, so an expected value should be a float too: 0.1f, not a sum
  // that rounds differently.
  struct ResourceEvent {
    ResourceFlowType flow;
    std::string currency;
    float amount;
    std::string itemType;
    std::string itemId;
    bool operator==(const ResourceEvent&) const = default;
  };

  std::vector<std::string> Builds() const override { return builds; }
  void SetBuilds(std::vector<std::string> value) override { builds = std::move(value); }
  void Initialize() override { ++initializeCount; }
  // Each call adds an entry, so the last element is the current dimension and the earlier ones
  // show its history.
  void SetCustomDimension01(std::string_view dimension) override { dimension01.emplace_back(dimension); }
  void SetCustomDimension02(std::string_view dimension) override { dimension02.emplace_back(dimension); }
  void NewDesignEvent(std::string_view eventName, std::optional<float> value) override {
    designEvents.push_back({std::string(eventName), value});
  }
  void NewProgressionEvent(ProgressionStatus status, std::span<const std::string> levels,
                           std::optional<int> score) override {
    // Copies the levels out of the caller's span. Their number isn't checked: five levels are
    // recorded as five.
    progressionEvents.push_back({status, {levels.begin(), levels.end()}, score});
  }
  void NewResourceEvent(ResourceFlowType flow, std::string_view currency, float amount, std::string_view itemType,
                        std::string_view itemId) override {
    resourceEvents.push_back(
        {flow, std::string(currency), amount, std::string(itemType), std::string(itemId)});
  }
  void SetConsent(bool granted) override { consent.push_back(granted); }

  // SetBuilds replaces this whole list, so the two starting entries don't survive it.
  std::vector<std::string> builds{"0.1", "0.1"};
  int initializeCount = 0;
  std::vector<std::string> dimension01;
  std::vector<std::string> dimension02;
  std::vector<DesignEvent> designEvents;
  std::vector<ProgressionEvent> progressionEvents;
  std::vector<ResourceEvent> resourceEvents;
  // One entry per SetConsent call, repeats included; empty means that consent was never set.
  std::vector<bool> consent;
};

}  // namespace platform
