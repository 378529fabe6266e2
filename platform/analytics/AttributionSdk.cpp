#include "platform/analytics/AttributionSdk.h"

#include <atomic>

#include "platform/analytics/DesktopAttributionSdk.h"

namespace platform {

namespace {

// Atomic: callback threads look the port up while tests install fakes.
std::atomic<AttributionSdk*> installed{nullptr};

AttributionSdk& PrivateStandIn() {
  static DesktopAttributionSdk standIn;
  return standIn;
}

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
  return "Info";
}

AttributionSdk::~AttributionSdk() {
  AttributionSdk* self = this;
  installed.compare_exchange_strong(self, nullptr);
}

AttributionSdk& AttributionSdk::Current() {
  AttributionSdk* sdk = installed.load();
  return sdk ? *sdk : PrivateStandIn();
}

void AttributionSdk::Install(AttributionSdk* sdk) { installed.store(sdk); }

}  // namespace platform
