/*
 * Starts the ad SDK and stands between it and the base class for three ad units. Initialize stores
 * the ready callback, installs the SDK callbacks and only then starts the SDK; its answer arrives
 * in OnInitialized, which hands the stored callback to the main thread. Load, show and
 * availability calls go straight to the SDK, and what becomes of interstitials and rewarded ads
 * comes back through the installed callbacks. Impressions take a static path of their own: the
 * JSON is read, sent as an analytics event and passed on unread to the attribution SDK.
 */
#include "services/ads/MopubAds.h"

#include <array>
#include <exception>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Mathf.h"
#include "engine/resources/JsonReader.h"
#include "foundation/logging/Logger.h"
#include "platform/analytics/AttributionSdk.h"
#include "platform/analytics/MobileAnalyticsSdk.h"
#include "services/analytics/Analytics.h"

namespace {

// A string_view does not convert to std::string by itself, so the unit constants are copied here
// for each SDK call.
std::string Unit(std::string_view unit) { return std::string(unit); }

}  // namespace

// Each key is optional, so an impression that lacks some of them still reads. The revenue stays
// text as well, which avoids rounding it on the way to analytics.
void ReadAsset(engine::JsonReader& in, MopubAds::ImpressionObject& out) {
  in.ExpectObject();
  in.Optional("adunit", out.adunit);
  in.Optional("adunit_name", out.adunit_name);
  in.Optional("adunit_format", out.adunit_format);
  in.Optional("id", out.id);
  in.Optional("currency", out.currency);
  in.Optional("publisher_revenue", out.publisher_revenue);
  in.Optional("network_name", out.network_name);
  in.Optional("network_placement_id", out.network_placement_id);
  in.Optional("adgroup_id", out.adgroup_id);
  in.Optional("adgroup_name", out.adgroup_name);
  in.Optional("adgroup_type", out.adgroup_type);
  in.Optional("adgroup_priority", out.adgroup_priority);
  in.Optional("country", out.country);
  in.Optional("precision", out.precision);
}

// A null sdk is stored as null and looked up on each use by Sdk(), so building the back-end does
// not touch the current SDK.
MopubAds::MopubAds(platform::AdSdk* sdk) : sdk_(sdk) {}

// A back-end that was never initialised leaves the SDK's callbacks alone, because it installed
// none.
MopubAds::~MopubAds() {
  // The callbacks point at this object; an SDK that outlives it must not call them.
  if (subscribed_) Sdk().ClearCallbacks();
}

platform::AdSdk& MopubAds::Sdk() const { return sdk_ ? *sdk_ : platform::AdSdk::Current(); }

// Only Granted counts as consent. False therefore covers every other status and does not prove
// that the user refused.
bool MopubAds::HasUserConsent() const {
  return Sdk().CurrentConsentStatus() == platform::AdConsentStatus::Granted;
}

void MopubAds::SetHasUserConsent(bool value) {
  if (value) {
    Sdk().GrantConsent();
  } else {
    Sdk().RevokeConsent();
  }
}

void MopubAds::GrantGdpr() { Sdk().GrantConsent(); }

void MopubAds::RevokeGdpr() { Sdk().RevokeConsent(); }

// The callback has to be stored before Subscribe and the SDK start: the answer can come on another
// thread at once, and would find nothing to run if the callback were stored later. A second call
// before the answer replaces the first callback, which then never runs.
void MopubAds::Initialize(std::function<void()> callback) {
  Log("Initialize", "MAX starts initializing");
  {
    // The lock is released before the SDK is called. The mutex is not recursive, so an SDK that
    // answered inside Initialize on this thread would otherwise deadlock in OnInitialized.
    std::lock_guard lock(initMutex_);
    initCallback = std::move(callback);
  }
  Subscribe();

  platform::AdSdkConfiguration configuration;
  configuration.adUnitId = Unit(RewardedVideoAdUnit);
  configuration.mediatedNetworks = {std::string(RewardedAdapterConfiguration),
                                    std::string(InterstitialAdapterConfiguration)};
  Sdk().Initialize(configuration);

  Sdk().LoadPluginsForAdUnits({Unit(BannerAdUnit)});
  Sdk().LoadPluginsForAdUnits({Unit(InterstitialAdUnit)});
  Sdk().LoadPluginsForAdUnits({Unit(RewardedVideoAdUnit)});
}

// Fills one callback set and installs it in a single call, so the SDK does not see a half-filled
// set. The lambdas capture this, which ties them to the object's lifetime. Banner results are only
// logged; the interstitial and rewarded ones go on to handlers.
void MopubAds::Subscribe() {
  platform::AdSdkCallbacks callbacks;
  callbacks.initialised = [this](std::optional<bool> applicable) { OnInitialized(applicable); };
  callbacks.bannerLoaded = [this](const std::string& unit, float /*height*/) {
    Log("OnBannerAdLoadedEvent", "{0}", unit);
  };
  callbacks.bannerFailed = [this](const std::string& unit, const std::string& reason) {
    Log("OnBannerAdLoadFailedEvent", "{0} (reason={1})", unit, reason);
  };
  callbacks.interstitialLoaded = [this](const std::string& unit) { OnInterstitialLoaded(unit); };
  callbacks.interstitialFailed = [this](const std::string& unit, const std::string& error) {
    OnInterstitialLoadFailed(unit, error);
  };
  callbacks.interstitialDismissed = [this](const std::string& unit) { OnInterstitialDismissed(unit); };
  callbacks.interstitialExpired = [this](const std::string& unit) { OnInterstitialExpired(unit); };
  callbacks.interstitialShown = [this](const std::string& unit) { OnInterstitialDisplayed(unit); };
  callbacks.rewardedLoaded = [this](const std::string& unit) { OnRewardedAdLoaded(unit); };
  callbacks.rewardedFailedToLoad = [this](const std::string& unit, const std::string& error) {
    OnRewardedAdLoadFailed(unit, error);
  };
  callbacks.rewardedFailedToPlay = [this](const std::string& unit, const std::string& error) {
    OnRewardedAdDisplayFailed(unit, error);
  };
  callbacks.rewardedShown = [this](const std::string& unit) { OnRewardedAdDisplayed(unit); };
  callbacks.rewardedClosed = [this](const std::string& unit) { OnRewardedAdDismissed(unit); };
  callbacks.rewardedExpired = [this](const std::string& unit) { OnRewardedAdExpired(unit); };
  // The label passes unchanged, while the amount becomes a whole number: 2.9 is granted as 2 and
  // 0.9 as 0.
  callbacks.rewardReceived = [this](const std::string& unit, const std::string& label, float amount) {
    // The SDK's amount is outside input: NaN gives 0, huge values clamp, the
    // rest is truncated toward zero.
    OnRewardedAdReceivedReward(unit, Mediation::Reward(label, engine::Mathf::SaturatingToInt(amount)));
  };
  // This handler is static and captures no object, so it must not come to depend on members of the
  // back-end.
  callbacks.impressionTracked = &MopubAds::OnImpressionTrackedEvent;
  // The click callbacks stay unset: this back-end never raises the clicked events.
  Sdk().SetCallbacks(std::move(callbacks));
  // From here on the SDK holds pointers to this object, and the destructor has to take them back.
  subscribed_ = true;
}

// The consent answer is passed to the base class before the ready callback is queued, so the ready
// step can rely on it. An empty optional is passed on as it is, keeping "unknown" apart from "no".
void MopubAds::OnInitialized(std::optional<bool> consentApplicable) {
  Log("OnInitialized", "MopubAds initialized, IsGdprApplicable? {0}", consentApplicable);
  SetIsGdprApplicable(consentApplicable);
  std::function<void()> callback;
  {
    std::lock_guard lock(initMutex_);
    // Taking the callback out and leaving null behind makes it run at most once for each
    // Initialize, even if the SDK reports ready twice. It is queued after the lock is released, so
    // no foreign code runs under the mutex.
    callback = std::exchange(initCallback, nullptr);
  }
  // The ready step dispatches a framework event and requests ads, so it
  // runs on the main thread like every other ad event.
  if (callback) DispatchMainThread(std::move(callback));
}

// The facade's enum is converted by its number alone. Reordering its values would silently move
// the banner.
platform::AdBannerPosition MopubAds::ToSdkPosition(Mediation::BannerPosition position) {
  return platform::AdBannerPositionFromInt(static_cast<int>(position));
}

void MopubAds::LoadBanner(Mediation::BannerPosition position) {
  Sdk().CreateBanner(Unit(BannerAdUnit), ToSdkPosition(position), platform::AdSize{BannerWidth, BannerHeight});
}

// Showing and hiding are the same SDK call with a different flag, so a hidden banner can be shown
// again without LoadBanner; DestroyBanner is the call that gives it up.
void MopubAds::ShowBanner() { Sdk().ShowBanner(Unit(BannerAdUnit), true); }

void MopubAds::HideBanner() { Sdk().ShowBanner(Unit(BannerAdUnit), false); }

void MopubAds::DestroyBanner() { Sdk().DestroyBanner(Unit(BannerAdUnit)); }

bool MopubAds::IsInterstitialAvailable() const { return Sdk().IsInterstitialReady(Unit(InterstitialAdUnit)); }

void MopubAds::LoadInterstitial() { Sdk().RequestInterstitial(Unit(InterstitialAdUnit), "", ""); }

void MopubAds::ShowInterstitial() { Sdk().ShowInterstitial(Unit(InterstitialAdUnit)); }

bool MopubAds::IsRewardedAvailable() const { return Sdk().HasRewarded(Unit(RewardedVideoAdUnit)); }

// Both coordinates are set to the port's no-location value, so the request carries no position of
// the player.
void MopubAds::LoadRewarded() {
  platform::AdRewardedRequest request;
  request.latitude = platform::kAdNoLocation;
  request.longitude = platform::kAdNoLocation;
  Sdk().RequestRewarded(Unit(RewardedVideoAdUnit), request);
}

void MopubAds::ShowRewarded() { Sdk().ShowRewarded(Unit(RewardedVideoAdUnit), ""); }

// Malformed text throws in parse and a wrong shape throws in the reader, so the caller gets a
// complete record or an exception, never a half-read one.
MopubAds::ImpressionObject MopubAds::ReadImpression(const std::string& impressionJson) {
  const nlohmann::json document = nlohmann::json::parse(impressionJson);
  const std::string source = "impression";
  engine::JsonReader reader(document, source);
  ImpressionObject impression;
  ReadAsset(reader, impression);
  return impression;
}

// Empty or unreadable data returns before either SDK is reached, so both receive only impressions
// that could be read.
void MopubAds::OnImpressionTrackedEvent(const std::string& /*unit*/, const std::string& impressionJson) {
  Logger::Log<MopubAds>("OnImpressionTrackedEvent");
  if (impressionJson.empty()) return;

  ImpressionObject impression;
  try {
    impression = ReadImpression(impressionJson);
  } catch (const std::exception& e) {
    // On the SDK's thread nothing above would catch it.
    Logger::Error<MopubAds>("Impression skipped, its data does not read: {0}", std::string(e.what()));
    return;
  }

  // Readiness gates the analytics event alone; when the client is not ready the event is dropped,
  // not kept for later.
  if (Analytics::IsClientReady(Analytics::ClientFlags::Firebase)) {
    using platform::AnalyticsParameter;
    // A field absent from the JSON is still sent, as an empty text, so the event has the same
    // parameters each time. The id is read but is not among them.
    const std::vector<AnalyticsParameter> parameters{
        AnalyticsParameter::Text("adunit", impression.adunit),
        AnalyticsParameter::Text("adunit_name", impression.adunit_name),
        AnalyticsParameter::Text("adunit_format", impression.adunit_format),
        AnalyticsParameter::Text("currency", impression.currency),
        AnalyticsParameter::Text("publisher_revenue", impression.publisher_revenue),
        AnalyticsParameter::Text("network_name", impression.network_name),
        AnalyticsParameter::Text("network_placement_id", impression.network_placement_id),
        AnalyticsParameter::Text("adgroup_id", impression.adgroup_id),
        AnalyticsParameter::Text("adgroup_name", impression.adgroup_name),
        AnalyticsParameter::Text("adgroup_type", impression.adgroup_type),
        AnalyticsParameter::Text("adgroup_priority", impression.adgroup_priority),
        AnalyticsParameter::Text("country", impression.country),
        AnalyticsParameter::Text("precision", impression.precision),
    };
    platform::MobileAnalyticsSdk::Current().LogEvent("ad_impression_shown", parameters);
  } else {
    Logger::Error<MopubAds>("ad_impression_shown not sent: the mobile analytics client is not ready");
  }
  // Runs whether or not the analytics event was sent. It passes the original text, so keys that
  // ImpressionObject does not hold are kept.
  platform::AttributionSdk::Current().TrackAdRevenue(platform::AttributionSdk::AdRevenueSourceMopub, impressionJson);
}
