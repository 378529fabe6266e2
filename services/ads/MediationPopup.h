#pragma once
// MediationPopup: the debug popup that shows the ad back-end's state and
// lets a tester load and show ads. Its buttons call the back-end directly,
// past the facade's pacing, events and rewarded flow. While it is open it
// follows the back-end's loaded, load-failed and dismissed events of
// interstitials and rewarded videos; every change raises its change event
// with (the popup, 255, the popup) for the bindings of its layout.
//
// Main thread only. Without a back-end the values read as nothing loaded
// and the buttons do nothing.

#include <any>
#include <array>
#include <span>
#include <string>

#include "framework/binding/BindingRegistry.h"
#include "framework/binding/IDataProvider.h"
#include "framework/popups/Popup.h"

class IMediation;

class MediationPopup : public Vantle::Popup, public IDataProvider {
 public:
  static constexpr const char* FullTypeName = "MediationPopup";
  static inline const std::array<std::string, 1> _bindingFilters{"default"};

  DataChangedEvent onDataChangedEvent;
  std::string Error;
  bool InterstitalLoading = false;
  bool RewardedLoading = false;

  // The back-end's name; empty without one.
  std::string Name() const;
  bool InterstitialAvailable() const;
  bool ShoudlShowInterstitial() const { return InterstitialAvailable(); }
  bool ShoudlLoadInterstitial() const { return !InterstitialAvailable() && !InterstitalLoading; }
  bool ShoudlShowInterstitialLoading() const { return !InterstitialAvailable() && InterstitalLoading; }
  bool RewardedAvailable() const;
  bool ShoudlShowRewarded() const { return RewardedAvailable(); }
  bool ShoudlLoadRewarded() const { return !RewardedAvailable() && !RewardedLoading; }
  bool ShoudlShowRewardedLoading() const { return !RewardedAvailable() && RewardedLoading; }

  // Buttons.
  void ShowBanner();
  void HideBanner();
  void LoadInterstitial();
  void ShowInterstitial();
  void LoadRewarded();
  void ShowRewarded();
  void ShowTestSuite();

  DataChangedEvent& OnDataChangedEvent() override { return onDataChangedEvent; }
  const BindingType* GetDataType() override { return &BindingRegistry::Of<MediationPopup>(); }
  BindingValue GetData() override { return BindingRegistry::Reference(this); }
  std::span<const std::string> BindingFilters() override { return _bindingFilters; }

  void OnBeginShow(const std::any& data, bool animated) override;
  void OnBeginDismiss(bool animated, float duration) override;

  static void DescribeBinding(BindingTypeBuilder<MediationPopup>& type);

 private:
  void Raise();
  void Subscribe(IMediation& client);
  void Unsubscribe(IMediation& client);

  void OnInterstitialLoaded(const std::string& unit);
  void OnInterstitialLoadFailed(const std::string& unit, const std::string& error);
  void OnInterstitialDismissed(const std::string& unit);
  void OnRewardedLoaded(const std::string& unit);
  void OnRewardedLoadFailed(const std::string& unit, const std::string& error);
  void OnRewardedDismissed(const std::string& unit);
};
