#pragma once
// IMediation: the contract of an ad back-end, the object through which the
// ad facade talks to one ad-mediation SDK. Events are reached through their
// accessors (add and remove on the returned event); the facade subscribes
// once, right after creating the back-end. Unit and error are texts: the
// ad-unit id an event is about and the SDK's error description.

#include <functional>
#include <optional>
#include <string>

#include "services/ads/ConcurrentEvent.h"
#include "services/ads/Mediation.h"

class IMediation {
 public:
  using UnitEvent = ConcurrentEvent<const std::string&>;
  using UnitErrorEvent = ConcurrentEvent<const std::string&, const std::string&>;
  using RewardEvent = ConcurrentEvent<const std::string&, const Mediation::Reward&>;

  virtual ~IMediation() = default;

  virtual std::string Name() const = 0;
  // callback runs once the SDK is ready.
  virtual void Initialize(std::function<void()> callback) = 0;
  virtual std::optional<bool> IsGdprApplicable() const = 0;
  virtual bool HasUserConsent() const = 0;
  virtual void SetHasUserConsent(bool value) = 0;

  virtual void LoadBanner(Mediation::BannerPosition position) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;

  virtual bool IsInterstitialAvailable() const = 0;
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual UnitEvent& OnInterstitialLoadedEvent() = 0;
  virtual UnitErrorEvent& OnInterstitialLoadFailedEvent() = 0;
  virtual UnitEvent& OnInterstitialDisplayedEvent() = 0;
  virtual UnitErrorEvent& OnInterstitialDisplayFailedEvent() = 0;
  virtual UnitEvent& OnInterstitialClickedEvent() = 0;
  virtual UnitEvent& OnInterstitialDismissedEvent() = 0;
  virtual UnitEvent& OnInterstitialExpiredEvent() = 0;

  virtual bool IsRewardedAvailable() const = 0;
  virtual void LoadRewarded() = 0;
  virtual void ShowRewarded() = 0;
  virtual UnitEvent& OnRewardedAdLoadedEvent() = 0;
  virtual UnitErrorEvent& OnRewardedAdLoadFailedEvent() = 0;
  virtual UnitEvent& OnRewardedAdDisplayedEvent() = 0;
  virtual UnitErrorEvent& OnRewardedAdDisplayFailedEvent() = 0;
  virtual UnitEvent& OnRewardedAdClickedEvent() = 0;
  virtual UnitEvent& OnRewardedAdDismissedEvent() = 0;
  virtual RewardEvent& OnRewardedAdReceivedRewardEvent() = 0;
  virtual UnitEvent& OnRewardedAdExpiredEvent() = 0;

  virtual void ShowTestSuite() = 0;
};
