#include "platform/ads/AdSdk.h"

#include "platform/ads/DesktopAdSdk.h"

namespace platform {

namespace {

AdSdk* installed = nullptr;

AdSdk& PrivateStandIn() {
  static DesktopAdSdk standIn;
  return standIn;
}

}  // namespace

AdBannerPosition AdBannerPositionFromInt(int value) {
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
  return "BottomCenter";
}

AdSdk::~AdSdk() {
  if (installed == this) installed = nullptr;
}

void AdSdk::SetCallbacks(AdSdkCallbacks callbacks) {
  auto set = std::make_shared<const AdSdkCallbacks>(std::move(callbacks));
  std::lock_guard lock(callbacksMutex_);
  callbacks_ = std::move(set);
}

std::shared_ptr<const AdSdkCallbacks> AdSdk::Snapshot() const {
  std::lock_guard lock(callbacksMutex_);
  return callbacks_;
}

AdSdk& AdSdk::Current() { return installed ? *installed : PrivateStandIn(); }

void AdSdk::Install(AdSdk* sdk) { installed = sdk; }

bool AdSdk::IsInstalled(const AdSdk* sdk) { return sdk && installed == sdk; }

}  // namespace platform
