#include "platform/ads/DesktopAdOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"

namespace platform {

// --- the channel -----------------------------------------------------------

void DesktopAdChannel::Post(DesktopAdRequest request) {
  std::lock_guard lock(requestMutex_);
  requests_.push_back(std::move(request));
}

std::vector<DesktopAdRequest> DesktopAdChannel::TakeRequests() {
  std::lock_guard lock(requestMutex_);
  std::vector<DesktopAdRequest> taken(std::make_move_iterator(requests_.begin()),
                                      std::make_move_iterator(requests_.end()));
  requests_.clear();
  return taken;
}

std::size_t DesktopAdChannel::PendingCount() const {
  std::lock_guard lock(requestMutex_);
  return requests_.size();
}

void DesktopAdChannel::SetReceiver(Receiver receiver) {
  std::lock_guard lock(receiverMutex_);
  receiver_ = std::move(receiver);
}

void DesktopAdChannel::Report(const DesktopAdReport& report) const {
  // Held while the receiver runs, so a stand-in clearing it on its way out
  // waits for a report in flight.
  std::lock_guard lock(receiverMutex_);
  if (receiver_) receiver_(report);
}

// --- the overlay -------------------------------------------------------------

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Forwards a click to the overlay.
class DesktopAdClick final : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  enum class Target { Close, Ad };
  DesktopAdClick(DesktopAdOverlay* overlay, Target target) : overlay_(overlay), target_(target) {}
  void OnPointerClick(const engine::PointerEventData& /*eventData*/) override {
    DesktopAdOverlay* overlay = overlay_.get();
    if (!overlay) return;
    if (target_ == Target::Close) {
      overlay->PressClose();
    } else {
      overlay->PressAd();
    }
  }

 private:
  engine::Ref<DesktopAdOverlay> overlay_;
  Target target_;
};

using engine::NewRect;
// Placed with the pivot at the anchor, a banner or button at a corner or an
// edge lies inside the screen there.
using engine::PlaceWithPivot;
using engine::Stretch;

engine::Text* AddText(RectTransform* rect, const std::string& text, int size, Color color) {
  engine::Text* label = engine::AddLabel(rect, text, size, color, engine::FontFace::Bold);
  label->supportRichText = false;
  return label;
}

Vector2 AnchorOf(AdBannerPosition position) {
  switch (position) {
    case AdBannerPosition::TopLeft: return {0, 1};
    case AdBannerPosition::TopCenter: return {0.5f, 1};
    case AdBannerPosition::TopRight: return {1, 1};
    case AdBannerPosition::Centered: return {0.5f, 0.5f};
    case AdBannerPosition::BottomLeft: return {0, 0};
    case AdBannerPosition::BottomCenter: return {0.5f, 0};
    case AdBannerPosition::BottomRight: return {1, 0};
  }
  return {0.5f, 0};
}

std::string WholeSeconds(double seconds) { return std::to_string(engine::Mathf::SaturatingToInt(std::ceil(seconds))); }

}  // namespace

DesktopAdOverlay* DesktopAdOverlay::Open(std::shared_ptr<DesktopAdChannel> channel) {
  engine::BuildScope scope;
  engine::Canvas* canvas = engine::NewOverlayCanvas("DesktopAdOverlay", kSortingOrder);
  auto* overlay = canvas->gameObject()->AddComponent<DesktopAdOverlay>();
  overlay->channel_ = std::move(channel);
  overlay->Build();
  canvas->UpdateRootTransform();
  return overlay;
}

void DesktopAdOverlay::Build() {
  // No graphic on the layer itself: between banners the game stays pressable.
  bannerLayer_ = Stretch(NewRect("Banners", transform()))->gameObject();

  RectTransform* shade = Stretch(NewRect("FullScreenAd", transform()));
  shade_ = shade->gameObject();
  // The shade takes every hit, so nothing of the game under the ad is pressed.
  shade->gameObject()->AddComponent<engine::Image>()->color = Color(0.05f, 0.05f, 0.08f, 0.94f);

  RectTransform* body = PlaceWithPivot(NewRect("Ad", shade), {0.5f, 0.5f}, {0, 0}, {900, 1300});
  body_ = body->gameObject();
  body->gameObject()->AddComponent<engine::Image>()->color = Color(0.22f, 0.45f, 0.70f, 1);
  body->gameObject()->AddComponent<DesktopAdClick>(this, DesktopAdClick::Target::Ad);
  titleText_ =
      AddText(PlaceWithPivot(NewRect("Title", body), {0.5f, 0.5f}, {0, 120}, {820, 200}), "", 64, Color::white);
  countdownText_ =
      AddText(PlaceWithPivot(NewRect("Countdown", body), {0.5f, 0.5f}, {0, -120}, {820, 160}), "", 52, Color::white);

  RectTransform* close = PlaceWithPivot(NewRect("Close", shade), {1, 1}, {-40, -40}, {150, 150});
  closeButton_ = close->gameObject();
  close->gameObject()->AddComponent<engine::Image>()->color = Color(0.9f, 0.9f, 0.9f, 1);
  close->gameObject()->AddComponent<DesktopAdClick>(this, DesktopAdClick::Target::Close);
  AddText(Stretch(NewRect("Label", close)), "X", 72, Color(0.1f, 0.1f, 0.1f, 1));

  shade->gameObject()->SetActive(false);
}

float DesktopAdOverlay::PointScale() const {
  const float width = static_cast<const RectTransform*>(transform())->rect().width();
  return width > 0 ? width / kScreenPoints : 3.0f;
}

void DesktopAdOverlay::Update() {
  // The countdown steps before new requests are carried out, so the frame
  // that opens an ad does not count towards it.
  if (IsFullScreenOpen() && remaining_ > 0) {
    remaining_ -= static_cast<double>(engine::Time::unscaledDeltaTime());
    if (remaining_ <= 0) {
      remaining_ = 0;
      watched_ = rewarded_;
    }
    RefreshCountdown();
  }
  for (const DesktopAdRequest& request : channel_->TakeRequests()) Apply(request);
}

void DesktopAdOverlay::Apply(const DesktopAdRequest& request) {
  using Kind = DesktopAdRequest::Kind;
  switch (request.kind) {
    case Kind::PlaceBanner:
      PlaceBanner(request);
      break;
    case Kind::SetBannerVisible:
      if (GameObject* banner = BannerObject(request.unit)) banner->SetActive(request.visible);
      break;
    case Kind::RemoveBanner:
      if (GameObject* banner = BannerObject(request.unit)) engine::Destroy(banner);
      banners_.erase(request.unit);
      break;
    case Kind::OpenInterstitial:
      OpenFullScreen(request, false);
      break;
    case Kind::OpenRewarded:
      OpenFullScreen(request, true);
      break;
  }
}

void DesktopAdOverlay::PlaceBanner(const DesktopAdRequest& request) {
  if (GameObject* old = BannerObject(request.unit)) engine::Destroy(old);
  const float scale = PointScale();
  const Vector2 size{static_cast<float>(request.size.width) * scale, static_cast<float>(request.size.height) * scale};
  engine::BuildScope scope;
  RectTransform* strip = PlaceWithPivot(NewRect("Banner " + request.unit, bannerLayer_->transform()),
                                        AnchorOf(request.position), {0, 0}, size);
  strip->gameObject()->AddComponent<engine::Image>()->color = Color(0.18f, 0.36f, 0.22f, 1);
  AddText(Stretch(NewRect("Label", strip)), "Test banner", engine::Mathf::SaturatingToInt(size.y * 0.4f),
          Color::white);
  strip->gameObject()->SetActive(request.visible);
  banners_[request.unit] = strip->gameObject();
}

void DesktopAdOverlay::OpenFullScreen(const DesktopAdRequest& request, bool rewarded) {
  if (IsFullScreenOpen()) return;  // the stand-in shows one at a time
  unit_ = request.unit;
  rewarded_ = rewarded;
  remaining_ = request.countdown > 0 ? request.countdown : 0;
  watched_ = rewarded && remaining_ <= 0;
  if (engine::Text* title = titleText_.get()) title->text = rewarded ? "Test rewarded video" : "Test interstitial";
  shade_->SetActive(true);
  RefreshCountdown();
  channel_->Report({rewarded ? DesktopAdReport::Kind::RewardedShown : DesktopAdReport::Kind::InterstitialShown, unit_});
}

void DesktopAdOverlay::RefreshCountdown() {
  // The interstitial's close button waits for the countdown; the rewarded
  // video's is there from the start, closing early forfeits the reward.
  if (GameObject* close = closeButton_.get()) close->SetActive(rewarded_ || remaining_ <= 0);
  engine::Text* countdown = countdownText_.get();
  if (!countdown) return;
  if (rewarded_) {
    countdown->text = watched_ ? "Reward earned" : "Reward in " + WholeSeconds(remaining_);
  } else {
    countdown->text = remaining_ > 0 ? "Close in " + WholeSeconds(remaining_) : "";
  }
}

void DesktopAdOverlay::CloseFullScreen() {
  if (GameObject* shade = shade_.get()) shade->SetActive(false);
  DesktopAdReport report;
  report.kind = rewarded_ ? DesktopAdReport::Kind::RewardedClosed : DesktopAdReport::Kind::InterstitialClosed;
  report.unit = unit_;
  report.watched = watched_;
  unit_.clear();
  rewarded_ = false;
  watched_ = false;
  remaining_ = 0;
  channel_->Report(report);
}

GameObject* DesktopAdOverlay::BannerObject(const std::string& unit) const {
  auto found = banners_.find(unit);
  return found == banners_.end() ? nullptr : found->second.get();
}

bool DesktopAdOverlay::IsFullScreenOpen() const {
  GameObject* shade = shade_.get();
  return shade && shade->activeSelf();
}

double DesktopAdOverlay::RemainingSeconds() const { return IsFullScreenOpen() ? remaining_ : 0; }

bool DesktopAdOverlay::IsCloseButtonShown() const {
  GameObject* close = closeButton_.get();
  return IsFullScreenOpen() && close && close->activeSelf();
}

void DesktopAdOverlay::PressClose() {
  if (!IsCloseButtonShown()) return;
  CloseFullScreen();
}

void DesktopAdOverlay::PressAd() {
  if (!IsFullScreenOpen()) return;
  channel_->Report({rewarded_ ? DesktopAdReport::Kind::RewardedClicked : DesktopAdReport::Kind::InterstitialClicked, unit_});
}

}  // namespace platform
