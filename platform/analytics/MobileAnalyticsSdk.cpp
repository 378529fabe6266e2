#include "platform/analytics/MobileAnalyticsSdk.h"

#include "platform/analytics/DesktopMobileAnalyticsSdk.h"
#include "platform/PortSlot.h"

namespace platform {

namespace {

constinit PortSlot<MobileAnalyticsSdk, DesktopMobileAnalyticsSdk> slot;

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
  // A number cast to the enum without a matching enumerator lands here and reads as the catch-all
  // status.
  return "UnavailableOther";
}

// Sits in the base class so that an implementation is released from the slot without code of its
// own.
MobileAnalyticsSdk::~MobileAnalyticsSdk() { slot.Release(this); }

MobileAnalyticsSdk& MobileAnalyticsSdk::Current() { return slot.Current(); }

void MobileAnalyticsSdk::Install(MobileAnalyticsSdk* sdk) { slot.Install(sdk); }

bool MobileAnalyticsSdk::IsInstalled(const MobileAnalyticsSdk* sdk) { return slot.IsInstalled(sdk); }

}  // namespace platform
