/*
 * Keeps the slot behind the current attribution port and turns the port's enums into text. The
 * static methods and the destructor all go through that one slot.
 */
#include "platform/analytics/AttributionSdk.h"

#include "platform/analytics/DesktopAttributionSdk.h"
#include "platform/PortSlot.h"

namespace platform {

namespace {

// Constant-initialised, so static constructors in other source files can't reach it before it is
// set up.
constinit PortSlot<AttributionSdk, DesktopAttributionSdk> slot;

}  // namespace

std::string_view AttributionEnvironmentName(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

std::string_view AttributionLogLevelName(AttributionLogLevel level) {
  switch (level) {
    case AttributionLogLevel::Verbose: return "Verbose";
    case AttributionLogLevel::Debug: return "Debug";
    case AttributionLogLevel::Info: return "Info";
    case AttributionLogLevel::Warn: return "Warn";
    case AttributionLogLevel::Error: return "Error";
    case AttributionLogLevel::Assert: return "Assert";
    case AttributionLogLevel::Suppress: return "Suppress";
  }
  // Reached only by a value outside the enumerators; it gets the same level as the default in
  // AttributionConfig.
  return "Info";
}

AttributionSdk::~AttributionSdk() { slot.Release(this); }

AttributionSdk& AttributionSdk::Current() { return slot.Current(); }

void AttributionSdk::Install(AttributionSdk* sdk) { slot.Install(sdk); }

bool AttributionSdk::IsInstalled(const AttributionSdk* sdk) { return slot.IsInstalled(sdk); }

}  // namespace platform
