/*
 * Builds a JSON object for each kind of game event and passes it to Write, the single way to the
 * journal. Write applies the initialised and consent gates and adds the current dimensions, so the
 * event methods needn't check either.
 */
#include "platform/analytics/DesktopGameAnalyticsSdk.h"

#include "engine/core/Debug.h"

namespace platform {

void DesktopGameAnalyticsSdk::Initialize() {
  // Set before the Write below, which would otherwise drop the line. With consent withdrawn the
  // SDK still becomes initialised, but no line is written.
  initialized_ = true;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  params["builds"] = builds_;
  Write("initialize", std::move(params));
}

void DesktopGameAnalyticsSdk::NewDesignEvent(std::string_view eventName, std::optional<float> value) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  params["kind"] = "design";
  // Without a value the key is left out, so 0 differs from none. The float is widened to double:
  // 0.1f appears as 0.10000000149011612.
  if (value) params["value"] = *value;
  Write(eventName, std::move(params));
}

void DesktopGameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, std::span<const std::string> levels,
                                                  std::optional<int> score) {
  // Checked ahead of the gates in Write, so a wrong count logs an error even before Initialize.
  if (levels.empty() || levels.size() > 3) {
    engine::Debug::LogError("DesktopGameAnalyticsSdk: a progression event needs one to three levels, not " +
                            std::to_string(levels.size()));
    return;
  }
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  params["kind"] = "progression";
  params["status"] = ProgressionStatusName(status);
  params["levels"] = std::vector<std::string>(levels.begin(), levels.end());
  if (score) params["score"] = *score;
  Write("progression", std::move(params));
}

void DesktopGameAnalyticsSdk::NewResourceEvent(ResourceFlowType flow, std::string_view currency, float amount,
                                               std::string_view itemType, std::string_view itemId) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  params["kind"] = "resource";
  params["flow"] = ResourceFlowTypeName(flow);
  params["currency"] = currency;
  params["amount"] = amount;
  params["itemType"] = itemType;
  params["itemId"] = itemId;
  Write("resource", std::move(params));
}

void DesktopGameAnalyticsSdk::Write(std::string_view event, nlohmann::ordered_json params) {
  if (!initialized_ || !submitting_) return;
  // An unset dimension adds no key; setting an empty one removes it from later events.
  if (!dimension01_.empty()) params["dimension01"] = dimension01_;
  if (!dimension02_.empty()) params["dimension02"] = dimension02_;
  journal_.Append(JournalName, event, std::move(params));
}

}  // namespace platform
