/*
 * Turns attribution calls into journal lines, gated by two flags that are raised and never
 * lowered. Start raises one and ForgetUser the other; events and ad revenue are written only
 * between the two.
 */
#include "platform/analytics/DesktopAttributionSdk.h"

namespace platform {

void DesktopAttributionSdk::Start(const AttributionConfig& config) {
  started_.store(true);
  // Once the user is forgotten, a new start neither writes a line nor reports an attribution.
  if (forgotten_.load()) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // The app token identifies the account: it stays out of the journal.
  params["environment"] = AttributionEnvironmentName(config.environment);
  params["logLevel"] = AttributionLogLevelName(config.logLevel);
  params["eventBuffering"] = config.eventBufferingEnabled;
  journal_.Append(JournalName, "start", std::move(params));
  if (config.attributionChangedDelegate) config.attributionChangedDelegate("organic");
}

void DesktopAttributionSdk::TrackEvent(std::string_view eventToken) {
  if (!Tracking()) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  params["token"] = eventToken;
  journal_.Append(JournalName, "event", std::move(params));
}

void DesktopAttributionSdk::TrackAdRevenue(std::string_view source, std::string_view json) {
  if (!Tracking()) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  params["source"] = source;
  // The impression as the mediation SDK gave it, parsed when it is JSON.
  nlohmann::ordered_json payload = nlohmann::ordered_json::parse(json, nullptr, false);
  // Parsing runs with exceptions off, so bad text yields a discarded value: {"a":1} is stored as
  // an object, the cut-off {"a": as a plain string.
  if (payload.is_discarded()) {
    params["payload"] = json;
  } else {
    params["payload"] = std::move(payload);
  }
  journal_.Append(JournalName, "ad_revenue", std::move(params));
}

void DesktopAttributionSdk::ForgetUser() {
  // exchange returns the old flag, so even with concurrent calls only one writes the line. It
  // doesn't need an earlier Start.
  if (forgotten_.exchange(true)) return;
  journal_.Append(JournalName, "forget_user", nlohmann::ordered_json::object());
}

}  // namespace platform
