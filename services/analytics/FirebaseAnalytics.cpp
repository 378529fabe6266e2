/*
 * Forwards events and consent to the mobile analytics SDK, with a start-up that splits by
 * platform. On Android Initialize hands over to the SDK's dependency check and OnDependencyCheck
 * finishes the start; elsewhere the default app is fetched inline before the completion callback
 * runs. Both paths share the atomic ready flag, which Ready() reads.
 */
#include "services/analytics/FirebaseAnalytics.h"

#include <vector>

#include "engine/core/Application.h"
#include "foundation/logging/Logger.h"

namespace Vantle {

namespace {

platform::MobileAnalyticsSdk& Sdk() { return platform::MobileAnalyticsSdk::Current(); }

}  // namespace

// Only ASCII capitals and the blank change; digits, punctuation and multi-byte UTF-8 bytes pass
// through, so "Level 3-A" becomes "level_3-a".
std::string FirebaseAnalytics::EventName(std::string_view name) {
  std::string result(name);
  for (char& c : result) {
    if (c == ' ') {
      c = '_';
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return result;
}

void FirebaseAnalytics::Initialize(OnComplete onComplete) {
  Logger::Log<FirebaseAnalytics>("Initialize...");
  ready.store(true, std::memory_order_release);
  if (engine::Application::platform() == engine::RuntimePlatform::Android) {
    ready.store(false, std::memory_order_release);
    // The client must outlive the check: the hub keeps its clients for the
    // life of the process.
    Sdk().CheckAndFixDependencies([this, onComplete = std::move(onComplete)](platform::DependencyStatus status) {
      OnDependencyCheck(status, onComplete);
    });
    return;
  }
  Sdk().FetchDefaultApp();
  if (onComplete) onComplete(*this);
}

void FirebaseAnalytics::OnDependencyCheck(platform::DependencyStatus status, const OnComplete& onComplete) {
  if (status == platform::DependencyStatus::Available) {
    Sdk().FetchDefaultApp();
    // The release store follows FetchDefaultApp, so a thread that sees ready as true through the
    // acquire load also sees the effects of that fetch.
    ready.store(true, std::memory_order_release);
    Logger::Log<FirebaseAnalytics>("Dependency check finished");
  } else {
    Logger::Error<FirebaseAnalytics>("Could not resolve all dependencies: {0}",
                                     platform::DependencyStatusName(status));
  }
  // Runs after a failed check too, with ready still false, so the callback must ask Ready()
  // instead of taking the call as success.
  if (onComplete) onComplete(*this);
}

void FirebaseAnalytics::LogEvent(std::string_view name, std::optional<float> value,
                                 const std::optional<EventData>& data) {
  const std::string eventName = EventName(name);
  // An empty data map counts as no data. A value of 0 still counts as a value, because the
  // optional is tested and not the number in it.
  if (!value && (!data || data->empty())) {
    Sdk().LogEvent(eventName);
    return;
  }
  std::vector<platform::AnalyticsParameter> parameters;
  if (value) {
    parameters.push_back(platform::AnalyticsParameter::Number(
        std::string(platform::MobileAnalyticsSdk::ParameterValue), static_cast<double>(*value)));
  }
  if (data) {
    for (const auto& [key, text] : *data) parameters.push_back(platform::AnalyticsParameter::Text(key, text));
  }
  Sdk().LogEvent(eventName, parameters);
}

void FirebaseAnalytics::GrantGdpr() { Sdk().SetConsent(true); }

void FirebaseAnalytics::RevokeGdpr() { Sdk().SetConsent(false); }

}  // namespace Vantle
