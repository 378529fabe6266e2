#include "platform/analytics/GameAnalyticsSdk.h"

#include <atomic>

#include "platform/analytics/DesktopGameAnalyticsSdk.h"

namespace platform {

namespace {

// Atomic: callback threads look the port up while tests install fakes.
std::atomic<GameAnalyticsSdk*> installed{nullptr};

GameAnalyticsSdk& PrivateStandIn() {
  static DesktopGameAnalyticsSdk standIn;
  return standIn;
}

}  // namespace

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Undefined: return "Undefined";
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  return "Undefined";
}

std::string_view ResourceFlowTypeName(ResourceFlowType flow) {
  switch (flow) {
    case ResourceFlowType::Undefined: return "Undefined";
    case ResourceFlowType::Source: return "Source";
    case ResourceFlowType::Sink: return "Sink";
  }
  return "Undefined";
}

GameAnalyticsSdk::~GameAnalyticsSdk() {
  GameAnalyticsSdk* self = this;
  installed.compare_exchange_strong(self, nullptr);
}

GameAnalyticsSdk& GameAnalyticsSdk::Current() {
  GameAnalyticsSdk* sdk = installed.load();
  return sdk ? *sdk : PrivateStandIn();
}

void GameAnalyticsSdk::Install(GameAnalyticsSdk* sdk) { installed.store(sdk); }

}  // namespace platform
