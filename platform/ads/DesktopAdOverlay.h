#pragma once
// The imitation ads of the desktop ad stand-in, drawn in the window on
// their own canvas above the game (below system alerts): banner strips at
// their positions, and one full-screen ad at a time whose shade takes every
// hit, so nothing of the game under it can be pressed.
//
// The ads are made up: invented products drawn as a casual player expects
// an ad to look (a card with a picture of simple shapes, a title and a
// tagline, a call to action, the countdown on a pill and a round close
// button), in the kit's theme. Everything is built in code from the kit's
// shapes, so the overlay needs no picture asset.
//
// The stand-in talks to the overlay through a DesktopAdChannel: requests go
// in from any thread and are carried out on the main thread in the
// overlay's Update; what the user does comes back through the channel's
// receiver, on the main thread. Countdowns run on unscaled time, so an ad
// plays on while the game is paused at time scale 0.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "platform/ads/AdSdk.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace platform {

struct DesktopAdRequest {
  enum class Kind { PlaceBanner, SetBannerVisible, RemoveBanner, OpenInterstitial, OpenRewarded };
  Kind kind = Kind::PlaceBanner;
  std::string unit;
  AdBannerPosition position = AdBannerPosition::BottomCenter;
  AdSize size;
  bool visible = true;
  double countdown = 5.0;  // full-screen ads: seconds of the countdown
};

struct DesktopAdReport {
  enum class Kind { InterstitialShown, InterstitialClicked, InterstitialClosed, RewardedShown, RewardedClicked, RewardedClosed };
  Kind kind = Kind::InterstitialShown;
  std::string unit;
  bool watched = false;  // RewardedClosed: the video ran to its end
};

class DesktopAdChannel {
 public:
  using Receiver = std::function<void(const DesktopAdReport& report)>;

  // Any thread.
  void Post(DesktopAdRequest request);
  std::vector<DesktopAdRequest> TakeRequests();
  std::size_t PendingCount() const;

  // The receiver is called on the overlay's thread (the main thread); a
  // stand-in that goes away clears it first.
  void SetReceiver(Receiver receiver);
  void Report(const DesktopAdReport& report) const;

 private:
  // Two locks: the stand-in posts while holding its own lock, and its
  // receiver takes that lock, so reporting must not hold the request lock.
  mutable std::mutex requestMutex_;
  std::deque<DesktopAdRequest> requests_;
  mutable std::mutex receiverMutex_;
  Receiver receiver_;
};

class DesktopAdOverlay final : public engine::Behaviour {
 public:
  static constexpr int kSortingOrder = 31000;  // under the system alert's canvas
  // A phone screen is this many points wide; banner sizes are in points.
  static constexpr float kScreenPoints = 360.0f;

  // Builds the overlay in the current engine, kept across scene loads.
  static DesktopAdOverlay* Open(std::shared_ptr<DesktopAdChannel> channel);

  void Update() override;

  // What is on screen, for tests and the stand-in's checks.
  engine::GameObject* BannerObject(const std::string& unit) const;
  bool IsFullScreenOpen() const;
  bool IsRewardedOpen() const { return IsFullScreenOpen() && rewarded_; }
  const std::string& fullScreenUnit() const { return unit_; }
  double RemainingSeconds() const;
  bool IsCloseButtonShown() const;
  engine::GameObject* CloseButton() const { return closeButton_.get(); }
  engine::GameObject* AdBody() const { return body_.get(); }
  engine::GameObject* Shade() const { return shade_.get(); }

  // What a click does; a hidden close button does nothing.
  void PressClose();
  void PressAd();

 private:
  void Build();
  void BuildFullScreen();
  void Apply(const DesktopAdRequest& request);
  void PlaceBanner(const DesktopAdRequest& request);
  void OpenFullScreen(const DesktopAdRequest& request, bool rewarded);
  void CloseFullScreen();
  void RefreshCountdown();
  float PointScale() const;

  std::shared_ptr<DesktopAdChannel> channel_;
  engine::Ref<engine::GameObject> bannerLayer_;
  std::map<std::string, engine::Ref<engine::GameObject>> banners_;
  engine::Ref<engine::GameObject> shade_;
  engine::Ref<engine::GameObject> body_;
  engine::Ref<engine::GameObject> closeButton_;
  // The card's face for each kind: one shows at a time.
  engine::Ref<engine::GameObject> interstitialFace_;
  engine::Ref<engine::GameObject> rewardedFace_;
  engine::Ref<engine::GameObject> countdownPill_;
  engine::Ref<engine::Image> countdownFill_;
  engine::Ref<engine::Text> countdownText_;
  std::string unit_;
  bool rewarded_ = false;
  double remaining_ = 0;
  bool watched_ = false;
};

}  // namespace platform
