#include "platform/ads/DesktopAdOverlay.h"

#include <algorithm>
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
#include "engine/ui/Mask.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiKitArt.h"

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

// ---- drawing: shapes of the kit, tinted ------------------------------------

using engine::kit::Theme;

Color Rgb(unsigned hex, float alpha = 1) {
  return Color(static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
               static_cast<float>(hex & 0xFF) / 255.0f, alpha);
}

// Decoration shows and takes no hits: a press on it reaches the card under it.
engine::Image* Decor(engine::Image* image) {
  image->raycastTarget = false;
  return image;
}

// A rounded rectangle with corners of `radius` reference units.
engine::Image* Rounded(RectTransform* rect, Color color, float radius) {
  return Decor(engine::AddImage(rect, color, engine::UiKitArt::Current().Rounded(radius), engine::Image::Type::Sliced));
}

// A disc of `side` centred at `position`. Past the largest sliced radius
// the kit's rounded square is drawn whole, which is a disc at any size.
engine::Image* Disc(const std::string& name, RectTransform* parent, Vector2 position, float side, Color color) {
  RectTransform* rect = engine::Centred(name, parent, position, {side, side});
  if (side / 2 <= engine::UiTheme::kLargestShape) return Rounded(rect, color, side / 2);
  return Decor(engine::AddImage(rect, color, engine::UiKitArt::Current().Rounded(engine::UiTheme::kLargestShape)));
}

// The kit's soft shadow under a rounded rectangle, as its first child.
void AddShadow(RectTransform* rect, float radius) {
  const engine::UiTheme& theme = Theme();
  RectTransform* shadow = engine::Filling("Shadow", rect);
  shadow->SetOffsetMin({-theme.shadowBlur, -theme.shadowBlur - theme.shadowOffset});
  shadow->SetOffsetMax({theme.shadowBlur, theme.shadowBlur - theme.shadowOffset});
  Decor(engine::AddImage(shadow, theme.colors.shadow, engine::UiKitArt::Current().Shadow(radius),
                         engine::Image::Type::Sliced));
}

// A rounded face over its soft shadow, both children of rect (so whatever
// is added to rect later is drawn over them).
engine::Image* AddCard(RectTransform* rect, Color color, float radius) {
  AddShadow(rect, radius);
  return Rounded(engine::Filling("Face", rect), color, radius);
}

engine::Text* AddText(RectTransform* rect, const std::string& text, int size, Color color,
                      engine::FontFace face = engine::FontFace::Bold,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  engine::Text* label = engine::AddLabel(rect, text, size, color, face);
  label->supportRichText = false;
  label->alignment = alignment;
  // A long line shrinks to fit, never below the theme's smallest text.
  label->resizeTextForBestFit = true;
  label->resizeTextMaxSize = size;
  label->resizeTextMinSize = std::min(size, Theme().minTextSize);
  return label;
}

// ---- the invented products --------------------------------------------------

struct AdLook {
  const char* title;
  const char* tagline;
  const char* action;
  unsigned skyTop, skyMiddle, skyLow, sun;
  unsigned hillBack, hillFront, ground, stem;
  unsigned heads[3];
  unsigned headCentre;
  unsigned iconFill;
  bool berries;  // the icon: a bunch of berries, or else a flower
};

constexpr AdLook kGarden{"Tiny Garden",
                         "Grow a cosy garden, one seed at a time",
                         "PLAY NOW",
                         0x8ED2F2,
                         0xA9DDF3,
                         0xC9EBF3,
                         0xFFD45C,
                         0x8CCB6A,
                         0x5DB35A,
                         0x4E9F4C,
                         0x3C7F3A,
                         {0xFF8FA3, 0xFFFFFF, 0xFFB347},
                         0xFFD45C,
                         0x7CC86A,
                         false};

constexpr AdLook kFarm{"Berry Hill Farm",
                       "Pick berries, bake pies, make friends",
                       "PLAY FREE",
                       0xFFAE85,
                       0xFFC79A,
                       0xFFDDB0,
                       0xFFF1C2,
                       0xA9C76C,
                       0x80AE56,
                       0x6C9A48,
                       0x4F7A35,
                       {0xD6336C, 0x8E3BB8, 0xE8495F},
                       0xFFE3EC,
                       0xF5A3B8,
                       true};

constexpr float kPictureRadius = 44;

// Sky bands from the top colour down to the horizon, a sun, clouds, two
// hills and a strip of ground with flowers (or berry bushes) on it.
void BuildPicture(RectTransform* picture, const AdLook& look) {
  Rounded(engine::Filling("Sky", picture), Rgb(look.skyTop), kPictureRadius);
  // Whatever reaches beyond the picture's edge is clipped; the clip stops
  // above the rounded bottom corners, which the ground covers.
  RectTransform* land = engine::Filling("Land", picture);
  land->SetOffsetMin({0, kPictureRadius});
  land->gameObject()->AddComponent<engine::RectMask2D>();
  Decor(engine::AddImage(engine::MakeRect("Haze", land, {0, 0}, {1, 0}, {0, 210}, {0, 420}), Rgb(look.skyMiddle)));
  Decor(engine::AddImage(engine::MakeRect("Horizon", land, {0, 0}, {1, 0}, {0, 130}, {0, 260}), Rgb(look.skyLow)));

  Disc("SunGlow", land, {-215, 150}, 330, Color(1, 1, 0.92f, 0.4f));
  Disc("Sun", land, {-215, 150}, 200, Rgb(look.sun));

  const Color cloud = Color::white;
  Rounded(engine::Centred("Cloud", land, {190, 200}, {300, 84}), cloud, 42);
  Disc("Puff", land, {150, 230}, 130, cloud);
  Disc("Puff", land, {225, 245}, 160, cloud);
  Rounded(engine::Centred("Cloud", land, {-10, 300}, {170, 52}), cloud, 26);
  Disc("Puff", land, {10, 320}, 84, cloud);

  Disc("HillBack", land, {-250, -480}, 920, Rgb(look.hillBack));
  Disc("HillFront", land, {320, -580}, 1040, Rgb(look.hillFront));

  RectTransform* ground = engine::MakeRect("Ground", picture, {0, 0}, {1, 0}, {0, 110}, {0, 220});
  Rounded(ground, Rgb(look.ground), kPictureRadius);

  struct Bloom {
    Vector2 at;
    float size;
  };
  constexpr Bloom blooms[] = {{{-340, -210}, 62}, {{-215, -265}, 74}, {{-80, -200}, 58},
                              {{70, -260}, 78},   {{215, -205}, 60},  {{345, -265}, 70}};
  int index = 0;
  for (const Bloom& bloom : blooms) {
    const Color head = Rgb(look.heads[index++ % 3]);
    Decor(engine::AddImage(engine::Centred("Stem", picture, {bloom.at.x, bloom.at.y - bloom.size * 0.7f},
                                           {12, bloom.size * 1.2f}),
                           Rgb(look.stem)));
    Disc("Leaf", picture, {bloom.at.x + 16, bloom.at.y - bloom.size * 0.9f}, bloom.size * 0.42f, Rgb(look.stem));
    Disc("Bloom", picture, bloom.at, bloom.size, head);
    const float centre = bloom.size * (look.berries ? 0.24f : 0.42f);
    const Vector2 offset = look.berries ? Vector2{-bloom.size * 0.16f, bloom.size * 0.16f} : Vector2{0, 0};
    Disc("Centre", picture, bloom.at + offset, centre, Rgb(look.headCentre));
  }
}

// The invented app's icon: a rounded square with a flower or a bunch of berries.
void BuildIcon(RectTransform* icon, const AdLook& look) {
  const float side = icon->rect().width();
  Rounded(engine::Filling("Fill", icon), Rgb(look.iconFill), side * 0.24f);
  if (look.berries) {
    Disc("Leaf", icon, {side * 0.12f, side * 0.26f}, side * 0.28f, Rgb(look.stem));
    for (const Vector2 at : {Vector2{-0.15f, 0.02f}, Vector2{0.15f, 0.02f}, Vector2{0, -0.2f}}) {
      Disc("Berry", icon, at * side, side * 0.36f, Rgb(look.heads[0]));
      Disc("Shine", icon, at * side + Vector2{-0.06f, 0.06f} * side, side * 0.09f, Rgb(look.headCentre));
    }
    return;
  }
  for (int petal = 0; petal < 5; ++petal) {
    const float angle = static_cast<float>(petal) * 2.0f * engine::Mathf::PI / 5.0f;
    Disc("Petal", icon, Vector2{std::sin(angle), std::cos(angle)} * (side * 0.2f), side * 0.32f, Color::white);
  }
  Disc("Centre", icon, {0, 0}, side * 0.26f, Rgb(look.headCentre));
}

// A small dark "Ad" mark, as ad networks put on their cards.
void BuildAdBadge(RectTransform* badge) {
  Rounded(badge, Rgb(0x2E1C12, 0.55f), badge->rect().height() * 0.3f);
  const int size = std::max(engine::Mathf::SaturatingToInt(badge->rect().height() * 0.6f), Theme().minTextSize);
  AddText(engine::Filling("Label", badge), "Ad", size, Color::white);
}

// The card's face for one product: picture, icon, title, tagline and the
// call to action; every press on it reaches the card's click.
void BuildFace(RectTransform* face, const AdLook& look, bool rewarded) {
  const engine::UiTheme::Palette& colors = Theme().colors;
  RectTransform* picture = PlaceWithPivot(NewRect("Picture", face), {0.5f, 1}, {0, -30}, {860, 780});
  BuildPicture(picture, look);
  BuildAdBadge(PlaceWithPivot(NewRect("AdBadge", picture), {0, 1}, {26, -26}, {104, 60}));
  if (rewarded) {
    RectTransform* mark = PlaceWithPivot(NewRect("RewardMark", picture), {1, 1}, {-26, -26}, {250, 68});
    AddCard(mark, colors.reward, 34);
    // A small gift: a gold box with a ribbon.
    RectTransform* gift = engine::Centred("Gift", mark, {-82, 0}, {40, 40});
    Rounded(gift, colors.gold, 8);
    Decor(engine::AddImage(engine::Centred("Ribbon", gift, {0, 0}, {8, 40}), colors.reward));
    Decor(engine::AddImage(engine::Centred("Ribbon", gift, {0, 0}, {40, 8}), colors.reward));
    AddText(engine::Centred("Label", mark, {24, 0}, {170, 60}), "REWARD", 32, colors.textOnColor);
  }

  RectTransform* iconFrame = engine::Centred("Icon", face, {0, -110}, {200, 200});
  engine::kit::AddPanel(iconFrame, colors.card).face->raycastTarget = false;
  BuildIcon(engine::Centred("Art", iconFrame, {0, 0}, {168, 168}), look);

  AddText(engine::Centred("Title", face, {0, -275}, {820, 100}), look.title, Theme().title.size, colors.text);
  AddText(engine::Centred("Tagline", face, {0, -370}, {820, 80}), look.tagline, Theme().body.size,
          Color(colors.text.r, colors.text.g, colors.text.b, 0.8f), engine::FontFace::Regular);
  engine::kit::AddButtonFace(engine::Centred("Action", face, {0, -535}, {640, 170}), look.action,
                             engine::kit::ButtonStyle::Main, engine::kit::Shape::Round);
}

// A banner strip: icon, title and tagline, a small "PLAY" pill and an "Ad"
// mark, all in proportion to the strip's height.
void BuildBanner(RectTransform* strip, Vector2 size) {
  const engine::UiTheme::Palette& colors = Theme().colors;
  const float h = size.y;
  const float radius = h * 0.2f;
  // The face takes hits: a press on the banner lands on it, not the game.
  AddCard(strip, colors.card, radius)->raycastTarget = true;

  const float iconSide = h * 0.7f;
  RectTransform* icon = PlaceWithPivot(NewRect("Icon", strip), {0, 0.5f}, {h * 0.15f, 0}, {iconSide, iconSide});
  BuildIcon(icon, kGarden);

  const Vector2 pillSize{h * 1.5f, h * 0.56f};
  RectTransform* pill = PlaceWithPivot(NewRect("Open", strip), {1, 0.5f}, {-h * 0.16f, 0}, pillSize);
  Rounded(pill, colors.accent, pillSize.y / 2);
  AddText(engine::Filling("Label", pill), "PLAY", engine::Mathf::SaturatingToInt(h * 0.3f), colors.textOnColor);

  const float textLeft = h * 0.3f + iconSide;
  const float textWidth = std::max(size.x - textLeft - pillSize.x - h * 0.3f, 1.0f);
  AddText(PlaceWithPivot(NewRect("Title", strip), {0, 0.5f}, {textLeft, h * 0.02f}, {textWidth, h * 0.4f}),
          kGarden.title, engine::Mathf::SaturatingToInt(h * 0.3f), colors.text, engine::FontFace::Bold,
          engine::TextAnchor::LowerLeft);
  AddText(PlaceWithPivot(NewRect("Tagline", strip), {0, 0.5f}, {textLeft, -h * 0.36f}, {textWidth, h * 0.34f}),
          "Grow a cosy garden", engine::Mathf::SaturatingToInt(h * 0.2f),
          Color(colors.text.r, colors.text.g, colors.text.b, 0.75f), engine::FontFace::Regular,
          engine::TextAnchor::UpperLeft);

  // Over the icon's corner.
  BuildAdBadge(PlaceWithPivot(NewRect("AdBadge", strip), {0, 1}, {h * 0.05f, -h * 0.04f}, {h * 0.42f, h * 0.28f}));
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
  BuildFullScreen();
}

void DesktopAdOverlay::BuildFullScreen() {
  const engine::UiTheme::Palette& colors = Theme().colors;
  RectTransform* shade = Stretch(NewRect("FullScreenAd", transform()));
  shade_ = shade->gameObject();
  // The shade takes every hit, so nothing of the game under the ad is pressed.
  shade->gameObject()->AddComponent<engine::Image>()->color = Rgb(0x1E120B, 0.88f);

  RectTransform* body = PlaceWithPivot(NewRect("Ad", shade), {0.5f, 0.5f}, {0, -30}, {920, 1400});
  body_ = body->gameObject();
  // The card's face takes the presses on the card and everything on it.
  engine::kit::AddPanel(body, colors.card);
  body->gameObject()->AddComponent<DesktopAdClick>(this, DesktopAdClick::Target::Ad);
  RectTransform* interstitial = engine::Filling("Interstitial", body);
  BuildFace(interstitial, kGarden, false);
  interstitialFace_ = interstitial->gameObject();
  RectTransform* rewarded = engine::Filling("Rewarded", body);
  BuildFace(rewarded, kFarm, true);
  rewardedFace_ = rewarded->gameObject();

  RectTransform* pill = PlaceWithPivot(NewRect("CountdownPill", shade), {0, 1}, {40, -55}, {420, 120});
  countdownPill_ = pill->gameObject();
  countdownFill_ = engine::kit::AddPanel(pill, colors.panel, engine::kit::Shape::Round).face;
  countdownText_ = AddText(engine::Filling("Countdown", pill), "", 48, colors.text);

  // Round and large: an easy target at the top right, as players look for it.
  RectTransform* close = PlaceWithPivot(NewRect("Close", shade), {1, 1}, {-40, -40}, {150, 150});
  closeButton_ = close->gameObject();
  engine::kit::AddPanel(close, colors.card, engine::kit::Shape::Round);
  close->gameObject()->AddComponent<DesktopAdClick>(this, DesktopAdClick::Target::Close);
  engine::kit::AddGlyph(engine::Centred("Label", close, {0, 4}, {120, 120}), "\xC3\x97", colors.text);  // U+00D7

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
  BuildBanner(strip, size);
  strip->gameObject()->SetActive(request.visible);
  banners_[request.unit] = strip->gameObject();
}

void DesktopAdOverlay::OpenFullScreen(const DesktopAdRequest& request, bool rewarded) {
  if (IsFullScreenOpen()) return;  // the stand-in shows one at a time
  unit_ = request.unit;
  rewarded_ = rewarded;
  remaining_ = request.countdown > 0 ? request.countdown : 0;
  watched_ = rewarded && remaining_ <= 0;
  if (GameObject* face = interstitialFace_.get()) face->SetActive(!rewarded);
  if (GameObject* face = rewardedFace_.get()) face->SetActive(rewarded);
  if (engine::Image* fill = countdownFill_.get()) fill->color = rewarded ? Theme().colors.reward : Theme().colors.panel;
  if (engine::Text* countdown = countdownText_.get())
    countdown->color = rewarded ? Theme().colors.textOnColor : Theme().colors.text;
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
  // An empty pill is not left standing once the close button has come.
  if (GameObject* pill = countdownPill_.get()) pill->SetActive(!countdown->text.empty());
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
