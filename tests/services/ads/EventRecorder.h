/*
 * Turns the events of an ad back-end into lines of text in one list, so a test can check names,
 * arguments and order with a single comparison. The constructor subscribes one handler per event,
 * and each handler appends to the list when its event is invoked. The handlers hold the recorder's
 * address, so it must stay in place for as long as the back-end can still deliver events.
 */
#pragma once
// Records every event of an ad back-end as "<event>(<args>)", in the order
// the handlers ran.

#include <string>
#include <vector>

#include "services/ads/AbstractMediation.h"

namespace adstest {

class EventRecorder {
 public:
  explicit EventRecorder(AbstractMediation& m) {
    Unit(m.OnInterstitialLoadedEvent(), "InterstitialLoaded");
    UnitError(m.OnInterstitialLoadFailedEvent(), "InterstitialLoadFailed");
    Unit(m.OnInterstitialDisplayedEvent(), "InterstitialDisplayed");
    UnitError(m.OnInterstitialDisplayFailedEvent(), "InterstitialDisplayFailed");
    Unit(m.OnInterstitialClickedEvent(), "InterstitialClicked");
    Unit(m.OnInterstitialDismissedEvent(), "InterstitialDismissed");
    Unit(m.OnInterstitialExpiredEvent(), "InterstitialExpired");
    Unit(m.OnRewardedAdLoadedEvent(), "RewardedLoaded");
    UnitError(m.OnRewardedAdLoadFailedEvent(), "RewardedLoadFailed");
    Unit(m.OnRewardedAdDisplayedEvent(), "RewardedDisplayed");
    UnitError(m.OnRewardedAdDisplayFailedEvent(), "RewardedDisplayFailed");
    Unit(m.OnRewardedAdClickedEvent(), "RewardedClicked");
    Unit(m.OnRewardedAdDismissedEvent(), "RewardedDismissed");
    // Subscribed in place because its second argument is a Reward, which neither helper takes. A
    // reward of 2 coins for unit a is recorded as "RewardReceived(a, Reward(coins, 2))".
    m.OnRewardedAdReceivedRewardEvent().Add(IMediation::RewardEvent::Handler::FromCallable(
        [this](const std::string& unit, const Mediation::Reward& reward) {
          seen.push_back("RewardReceived(" + unit + ", " + reward.ToString() + ")");
        }));
    Unit(m.OnRewardedAdExpiredEvent(), "RewardedExpired");
  }

  // Appended to without a lock, on whichever thread invokes the event.
  std::vector<std::string> seen;

 private:
  // The handler keeps its own copy of name, since the parameter is gone by the time an event
  // arrives.
  void Unit(IMediation::UnitEvent& event, std::string name) {
    event.Add(IMediation::UnitEvent::Handler::FromCallable(
        [this, name](const std::string& unit) { seen.push_back(name + "(" + unit + ")"); }));
  }
  void UnitError(IMediation::UnitErrorEvent& event, std::string name) {
    event.Add(IMediation::UnitErrorEvent::Handler::FromCallable(
        [this, name](const std::string& unit, const std::string& error) {
          seen.push_back(name + "(" + unit + ", " + error + ")");
        }));
  }
};

}  // namespace adstest
