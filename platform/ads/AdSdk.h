#pragma once
// Port of the ad-mediation SDK the app's ad back-end drives: one
// initialisation, the user's consent, a banner, interstitials and rewarded
// videos per ad unit (a 32-character id), and the callbacks through which
// the SDK reports what happened.
//
// Callbacks arrive on whatever thread the implementation uses (a real SDK
// reports from its own threads): a receiver must hop to the main thread
// before it reaches game code. The callback set is replaced whole and read
// under a lock, so it may be set while an implementation's worker delivers.
//
// Implementations: DesktopAdSdk, the stand-in that shows imitation ads in
// the window, and FakeAdSdk, a recorder with scripted outcomes for tests.
// One SDK is current at a time: the one installed, else a private desktop
// stand-in, so a call never finds no SDK.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Where a banner sits; the numbers are the SDK's own.
enum class AdBannerPosition : int {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  BottomLeft = 4,
  BottomCenter = 5,
  BottomRight = 6,
};

// 0..6 map one to one; anything else is bottom centre.
AdBannerPosition AdBannerPositionFromInt(int value);
const char* AdBannerPositionName(AdBannerPosition position);

struct AdSize {
  int width = 320;
  int height = 50;
  bool operator==(const AdSize&) const = default;
};

// The consent the user gave for personalised ads, as the SDK keeps it.
enum class AdConsentStatus { Unknown, Denied, Granted };

struct AdSdkConfiguration {
  std::string adUnitId;                       // any one unit of the app's account
  std::vector<std::string> mediatedNetworks;  // adapter configuration class names, in order
  bool operator==(const AdSdkConfiguration&) const = default;
};

// The SDK's value for "no location".
inline constexpr double kAdNoLocation = 99999.0;

struct AdRewardedRequest {
  std::vector<std::string> mediationSettings;
  std::string keywords;
  std::string userDataKeywords;
  std::string customerId;
  double latitude = kAdNoLocation;
  double longitude = kAdNoLocation;
  bool operator==(const AdRewardedRequest&) const = default;
};

// Every callback the SDK offers. Empty members are not called. Units and
// errors are texts; heights are in points.
struct AdSdkCallbacks {
  // Initialisation finished; whether consent rules apply to this user, when
  // the SDK could tell.
  std::function<void(std::optional<bool> consentApplicable)> initialised;

  std::function<void(const std::string& unit, float height)> bannerLoaded;
  std::function<void(const std::string& unit, const std::string& reason)> bannerFailed;

  std::function<void(const std::string& unit)> interstitialLoaded;
  std::function<void(const std::string& unit, const std::string& error)> interstitialFailed;
  std::function<void(const std::string& unit)> interstitialDismissed;
  std::function<void(const std::string& unit)> interstitialExpired;
  std::function<void(const std::string& unit)> interstitialShown;
  std::function<void(const std::string& unit)> interstitialClicked;

  std::function<void(const std::string& unit)> rewardedLoaded;
  std::function<void(const std::string& unit, const std::string& error)> rewardedFailedToLoad;
  std::function<void(const std::string& unit, const std::string& error)> rewardedFailedToPlay;
  std::function<void(const std::string& unit)> rewardedShown;
  std::function<void(const std::string& unit)> rewardedClosed;
  std::function<void(const std::string& unit)> rewardedExpired;
  std::function<void(const std::string& unit)> rewardedClicked;
  std::function<void(const std::string& unit, const std::string& label, float amount)> rewardReceived;

  // impressionJson is empty when the SDK has no data for the impression.
  std::function<void(const std::string& unit, const std::string& impressionJson)> impressionTracked;
};

class AdSdk {
 public:
  virtual ~AdSdk();

  // Initialisation; `initialised` follows, on the SDK's thread.
  virtual void Initialize(const AdSdkConfiguration& configuration) = 0;
  // Prepares the SDK's plug-ins for these units (banner, interstitial or
  // rewarded by the unit's use).
  virtual void LoadPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;
  virtual bool IsInitialized() const = 0;
  // Empty until initialisation has finished or when the SDK cannot tell.
  virtual std::optional<bool> IsConsentApplicable() const = 0;

  virtual void GrantConsent() = 0;
  virtual void RevokeConsent() = 0;
  virtual AdConsentStatus CurrentConsentStatus() const = 0;

  virtual void CreateBanner(const std::string& unit, AdBannerPosition position, AdSize size) = 0;
  virtual void ShowBanner(const std::string& unit, bool show) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;

  virtual void RequestInterstitial(const std::string& unit, const std::string& keywords,
                                   const std::string& userDataKeywords) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;

  virtual void RequestRewarded(const std::string& unit, const AdRewardedRequest& request) = 0;
  virtual bool HasRewarded(const std::string& unit) const = 0;
  // customData is passed to the server-side reward check; empty for none.
  virtual void ShowRewarded(const std::string& unit, const std::string& customData) = 0;

  // Replaces the whole callback set.
  void SetCallbacks(AdSdkCallbacks callbacks);
  void ClearCallbacks() { SetCallbacks({}); }

  // The installed SDK, else the private desktop stand-in.
  static AdSdk& Current();
  // Not owned; it must outlive its installation. nullptr goes back to the
  // private stand-in. An SDK uninstalls itself when destroyed.
  static void Install(AdSdk* sdk);
  static bool IsInstalled(const AdSdk* sdk);

 protected:
  // Calls one callback of the current set, when it is set, on the calling
  // thread: Notify(&AdSdkCallbacks::rewardedLoaded, unit).
  template <class Member, class... Args>
  void Notify(Member AdSdkCallbacks::*member, Args&&... args) const {
    std::shared_ptr<const AdSdkCallbacks> set = Snapshot();
    if (set && (*set).*member) ((*set).*member)(std::forward<Args>(args)...);
  }

 private:
  std::shared_ptr<const AdSdkCallbacks> Snapshot() const;

  mutable std::mutex callbacksMutex_;
  std::shared_ptr<const AdSdkCallbacks> callbacks_;
};

}  // namespace platform
