/*
 * Works as an ad test panel: its buttons drive the back-end from Mediation::Client() directly,
 * past the facade's pacing, counters and reward callbacks, while availability is still asked of
 * the facade. A load call sets a loading flag, and the back-end's later events clear it and fill
 * or empty the shared Error text. State changes end in Raise, which tells bound views to read the
 * popup again. The back-end's events are heard only between OnBeginShow and OnBeginDismiss.
 */
#include "services/ads/MediationPopup.h"

#include "services/ads/IMediation.h"
#include "services/ads/Mediation.h"

namespace {

constexpr std::uint32_t kAllFilters = 255;

using UnitHandler = IMediation::UnitEvent::Handler;
using UnitErrorHandler = IMediation::UnitErrorEvent::Handler;

}  // namespace

// Empty when there is no back-end, so a bound view can read it at any time.
std::string MediationPopup::Name() const {
  const IMediation* client = Mediation::Client();
  return client ? client->Name() : std::string();
}

bool MediationPopup::InterstitialAvailable() const { return Mediation::IsInterstitialAvaliable(); }

bool MediationPopup::RewardedAvailable() const { return Mediation::IsRewardedAvailable(); }

// Loading comes first because it carries the position; the show call takes none. Going to the
// back-end directly also avoids Mediation::LoadBanner, which passes on only its first call, so the
// banner can be loaded again after HideBanner.
void MediationPopup::ShowBanner() {
  if (IMediation* client = Mediation::Client()) {
    client->LoadBanner(Mediation::BannerPosition::BottomCenter);
    client->ShowBanner();
  }
}

// Destroys the banner rather than hiding it, so the next ShowBanner has to load a new one, as it
// does.
void MediationPopup::HideBanner() {
  if (IMediation* client = Mediation::Client()) client->DestroyBanner();
}

// Without a back-end nothing changes, since no event would ever come to clear the loading flag.
// Error is shared by both ad kinds, so starting this load also wipes a rewarded failure message.
void MediationPopup::LoadInterstitial() {
  IMediation* client = Mediation::Client();
  if (!client) return;
  Error.clear();
  client->LoadInterstitial();
  InterstitalLoading = true;
  Raise();
}

void MediationPopup::ShowInterstitial() {
  if (IMediation* client = Mediation::Client()) client->ShowInterstitial();
}

void MediationPopup::LoadRewarded() {
  IMediation* client = Mediation::Client();
  if (!client) return;
  Error.clear();
  client->LoadRewarded();
  RewardedLoading = true;
  Raise();
}

// Skips the facade's rewarded flow: no VideoHandler is passed and OnAdShown is not raised from
// here.
void MediationPopup::ShowRewarded() {
  if (IMediation* client = Mediation::Client()) client->ShowRewarded();
}

void MediationPopup::ShowTestSuite() {
  if (IMediation* client = Mediation::Client()) client->ShowTestSuite();
}

// If no back-end exists yet, nothing is subscribed until the next show. The closing Raise lets
// views pick up the current state.
void MediationPopup::OnBeginShow(const std::any& data, bool animated) {
  Popup::OnBeginShow(data, animated);
  if (IMediation* client = Mediation::Client()) Subscribe(*client);
  Raise();
}

// The handlers are bound to this object, so they must be removed before it goes away.
void MediationPopup::OnBeginDismiss(bool animated, float duration) {
  Popup::OnBeginDismiss(animated, duration);
  if (IMediation* client = Mediation::Client()) Unsubscribe(*client);
}

void MediationPopup::Subscribe(IMediation& client) {
  // Removed first, so a popup shown twice without a dismissal listens once.
  Unsubscribe(client);
  client.OnInterstitialLoadedEvent().Add(UnitHandler(this, &MediationPopup::OnInterstitialLoaded));
  client.OnInterstitialLoadFailedEvent().Add(UnitErrorHandler(this, &MediationPopup::OnInterstitialLoadFailed));
  client.OnInterstitialDismissedEvent().Add(UnitHandler(this, &MediationPopup::OnInterstitialDismissed));
  client.OnRewardedAdLoadedEvent().Add(UnitHandler(this, &MediationPopup::OnRewardedLoaded));
  client.OnRewardedAdLoadFailedEvent().Add(UnitErrorHandler(this, &MediationPopup::OnRewardedLoadFailed));
  client.OnRewardedAdDismissedEvent().Add(UnitHandler(this, &MediationPopup::OnRewardedDismissed));
}

// Each handler is rebuilt from the same object and method to match the one added; a new Add in
// Subscribe needs its Remove here.
void MediationPopup::Unsubscribe(IMediation& client) {
  client.OnInterstitialLoadedEvent().Remove(UnitHandler(this, &MediationPopup::OnInterstitialLoaded));
  client.OnInterstitialLoadFailedEvent().Remove(UnitErrorHandler(this, &MediationPopup::OnInterstitialLoadFailed));
  client.OnInterstitialDismissedEvent().Remove(UnitHandler(this, &MediationPopup::OnInterstitialDismissed));
  client.OnRewardedAdLoadedEvent().Remove(UnitHandler(this, &MediationPopup::OnRewardedLoaded));
  client.OnRewardedAdLoadFailedEvent().Remove(UnitErrorHandler(this, &MediationPopup::OnRewardedLoadFailed));
  client.OnRewardedAdDismissedEvent().Remove(UnitHandler(this, &MediationPopup::OnRewardedDismissed));
}

// Reports the whole popup as changed, not a single field, so call it after the state is updated.
void MediationPopup::Raise() { onDataChangedEvent.Invoke(this, kAllFilters, BindingRegistry::Reference(this)); }

void MediationPopup::OnInterstitialLoaded(const std::string& /*unit*/) {
  InterstitalLoading = false;
  Error.clear();
  Raise();
}

void MediationPopup::OnInterstitialLoadFailed(const std::string& /*unit*/, const std::string& error) {
  Error = "Error load Interstitial " + error;
  InterstitalLoading = false;
  Raise();
}

// Error is kept. The notice matters even if the flag was already false, because availability is
// computed on reading and may differ once the ad has closed.
void MediationPopup::OnInterstitialDismissed(const std::string& /*unit*/) {
  InterstitalLoading = false;
  Raise();
}

// Success clears Error whichever kind set it: after "Error load Interstitial timeout", a loaded
// rewarded video leaves the text empty.
void MediationPopup::OnRewardedLoaded(const std::string& /*unit*/) {
  RewardedLoading = false;
  Error.clear();
  Raise();
}

void MediationPopup::OnRewardedLoadFailed(const std::string& /*unit*/, const std::string& error) {
  Error = "Error load Rewarded " + error;
  RewardedLoading = false;
  Raise();
}

void MediationPopup::OnRewardedDismissed(const std::string& /*unit*/) {
  RewardedLoading = false;
  Raise();
}

// Stored members are bound as fields and getters as properties. The strings are the names bindings
// look up, so keep their spelling, "Shoudl" included, in step with the views.
void MediationPopup::DescribeBinding(BindingTypeBuilder<MediationPopup>& type) {
  type.Base<engine::Behaviour>()
      .Property("Name", &MediationPopup::Name)
      .Field("Error", &MediationPopup::Error)
      .Field("InterstitalLoading", &MediationPopup::InterstitalLoading)
      .Field("RewardedLoading", &MediationPopup::RewardedLoading)
      .Property("InterstitialAvailable", &MediationPopup::InterstitialAvailable)
      .Property("ShoudlShowInterstitial", &MediationPopup::ShoudlShowInterstitial)
      .Property("ShoudlLoadInterstitial", &MediationPopup::ShoudlLoadInterstitial)
      .Property("ShoudlShowInterstitialLoading", &MediationPopup::ShoudlShowInterstitialLoading)
      .Property("RewardedAvailable", &MediationPopup::RewardedAvailable)
      .Property("ShoudlShowRewarded", &MediationPopup::ShoudlShowRewarded)
      .Property("ShoudlLoadRewarded", &MediationPopup::ShoudlLoadRewarded)
      .Property("ShoudlShowRewardedLoading", &MediationPopup::ShoudlShowRewardedLoading)
      .Method("ShowBanner", &MediationPopup::ShowBanner)
      .Method("HideBanner", &MediationPopup::HideBanner)
      .Method("LoadInterstitial", &MediationPopup::LoadInterstitial)
      .Method("ShowInterstitial", &MediationPopup::ShowInterstitial)
      .Method("LoadRewarded", &MediationPopup::LoadRewarded)
      .Method("ShowRewarded", &MediationPopup::ShowRewarded)
      .Method("ShowTestSuite", &MediationPopup::ShowTestSuite);
}
