/*
 * Names the two analytics enums as text and keeps the current game-analytics port in one slot
 * shared by the whole program. The static calls and the base destructor all work on that slot.
 */
#include "platform/analytics/GameAnalyticsSdk.h"

#include "platform/analytics/DesktopGameAnalyticsSdk.h"
#include "platform/PortSlot.h"

namespace platform {

namespace {

// Initialised at compile time, so code that runs during static construction already finds the slot
// in a valid state.
constinit PortSlot<GameAnalyticsSdk, DesktopGameAnalyticsSdk> slot;

}  // namespace

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Undefined: return "Undefined";
    case ProgressionStatus::Start: return "Start";
    case ProgressionStatus::Complete: return "Complete";
    case ProgressionStatus::Fail: return "Fail";
  }
  // Reached only for a value cast from outside the enumerators.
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

GameAnalyticsSdk::~GameAnalyticsSdk() { slot.Release(this); }

GameAnalyticsSdk& GameAnalyticsSdk::Current() { return slot.Current(); }

void GameAnalyticsSdk::Install(GameAnalyticsSdk* sdk) { slot.Install(sdk); }

bool GameAnalyticsSdk::IsInstalled(const GameAnalyticsSdk* sdk) { return slot.IsInstalled(sdk); }

}  // namespace platform
