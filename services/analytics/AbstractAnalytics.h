#pragma once
// Vantle::AbstractAnalytics: one outside analytics service as the hub
// (Analytics) sees it. A client reports its start through the action given
// to Initialize, is asked whether it is Ready before each event, and hears
// the app's pause and resume and the player's consent answer.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/analytics/Analytics.h"
#include "services/analytics/IGdprAware.h"

namespace Vantle {

class AbstractAnalytics : public IGdprAware {
 public:
  using OnComplete = std::function<void(AbstractAnalytics& client)>;
  using EventData = Analytics::EventData;

  ~AbstractAnalytics() override = default;

  virtual bool Ready() const = 0;
  virtual std::string Name() const = 0;
  // onComplete runs once with this client when it has started (also when
  // its start failed), possibly on another thread.
  virtual void Initialize(OnComplete onComplete) = 0;
  virtual void LogEvent(std::string_view name, std::optional<float> value, const std::optional<EventData>& data) = 0;
  virtual void LogEvent(std::string_view name, std::string_view label);
  virtual void LogProgress(Analytics::ProgressStatus status, const Analytics::IProgress& progress,
                           std::optional<int> score);
  // "Earn {0}" with value amount and {"source", "id", "amount"}. Trap: the
  // spend form sends that same "Earn {0}" event; there is no "Spend" event.
  virtual void LogEarnCurrency(std::string_view currency, int amount, std::string_view type, std::string_view id);
  virtual void LogSpendCurrency(std::string_view currency, int amount, std::string_view type, std::string_view id);
  virtual void OnApplicationPause() {}
  virtual void OnApplicationResume() {}
  void GrantGdpr() override {}
  void RevokeGdpr() override {}
};

}  // namespace Vantle
