#pragma once
// An attribution SDK for tests: it records every call. Thread-safe, since
// ad revenue arrives on the ad SDK's callback thread.

#include <mutex>
#include <string>
#include <vector>

#include "platform/analytics/AttributionSdk.h"

namespace platform {

class FakeAttributionSdk final : public AttributionSdk {
 public:
  struct AdRevenue {
    std::string source;
    std::string json;
    bool operator==(const AdRevenue&) const = default;
  };

  void Start(const AttributionConfig& config) override;
  void TrackEvent(std::string_view eventToken) override;
  void TrackAdRevenue(std::string_view source, std::string_view json) override;
  void ForgetUser() override;

  std::vector<AttributionConfig> Starts() const;
  std::vector<std::string> TrackedTokens() const;
  std::vector<AdRevenue> AdRevenues() const;
  int ForgetCount() const;
  void ClearCalls();

 private:
  mutable std::mutex mutex_;
  std::vector<AttributionConfig> starts_;
  std::vector<std::string> tokens_;
  std::vector<AdRevenue> revenues_;
  int forgets_ = 0;
};

}  // namespace platform
