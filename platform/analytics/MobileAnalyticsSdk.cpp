#include "platform/analytics/MobileAnalyticsSdk.h"

#include <atomic>

#include "platform/analytics/DesktopMobileAnalyticsSdk.h"

namespace platform {

namespace {

// Atomic: callback threads look the port up while tests install fakes.
std::atomic<MobileAnalyticsSdk*> installed{nullptr};

MobileAnalyticsSdk& PrivateStandIn() {
  static DesktopMobileAnalyticsSdk standIn;
  return standIn;
}

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "UnavailableOther";
}

MobileAnalyticsSdk::~MobileAnalyticsSdk() {
  MobileAnalyticsSdk* self = this;
  installed.compare_exchange_strong(self, nullptr);
}

MobileAnalyticsSdk& MobileAnalyticsSdk::Current() {
  MobileAnalyticsSdk* sdk = installed.load();
  return sdk ? *sdk : PrivateStandIn();
}

void MobileAnalyticsSdk::Install(MobileAnalyticsSdk* sdk) { installed.store(sdk); }

}  // namespace platform
