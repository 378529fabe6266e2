/*
 * Holds the one slot for the current ad SDK and the code its implementations share. SetCallbacks
 * swaps in a whole new set under the lock; Notify takes that set through Snapshot and calls it
 * after the lock is released, so a callback may itself replace the set without deadlock.
 */
#include "platform/ads/AdSdk.h"

#include "platform/ads/DesktopAdSdk.h"
#include "platform/PortSlot.h"

namespace platform {

namespace {

constinit PortSlot<AdSdk, DesktopAdSdk> slot;

}  // namespace

AdBannerPosition AdBannerPositionFromInt(int value) {
  // Checking just the two ends works because the enumerators have no gaps; -1 and 7 both fall
  // back.
  if (value < static_cast<int>(AdBannerPosition::TopLeft) || value > static_cast<int>(AdBannerPosition::BottomRight))
    return AdBannerPosition::BottomCenter;
  return static_cast<AdBannerPosition>(value);
}

const char* AdBannerPositionName(AdBannerPosition position) {
  switch (position) {
    case AdBannerPosition::TopLeft: return "TopLeft";
    case AdBannerPosition::TopCenter: return "TopCenter";
    case AdBannerPosition::TopRight: return "TopRight";
    case AdBannerPosition::Centered: return "Centered";
    case AdBannerPosition::BottomLeft: return "BottomLeft";
    case AdBannerPosition::BottomCenter: return "BottomCenter";
    case AdBannerPosition::BottomRight: return "BottomRight";
  }
  // Reached only by a value cast from outside the enumeration.
  return "BottomCenter";
}

AdSdk::~AdSdk() { slot.Release(this); }

void AdSdk::SetCallbacks(AdSdkCallbacks callbacks) {
  auto set = std::make_shared<const AdSdkCallbacks>(std::move(callbacks));
  std::lock_guard lock(callbacksMutex_);
  callbacks_ = std::move(set);
}

std::shared_ptr<const AdSdkCallbacks> AdSdk::Snapshot() const {
  std::lock_guard lock(callbacksMutex_);
  // The copied pointer keeps this set alive for a delivery under way, even if another replaces it
  // meanwhile.
  return callbacks_;
}

AdSdk& AdSdk::Current() { return slot.Current(); }

void AdSdk::Install(AdSdk* sdk) { slot.Install(sdk); }

bool AdSdk::IsInstalled(const AdSdk* sdk) { return slot.IsInstalled(sdk); }

}  // namespace platform
