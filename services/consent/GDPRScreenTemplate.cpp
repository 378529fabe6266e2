#include "services/consent/GDPRScreenTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/binding/BindingRegistry.h"
#include "framework/localization/Localizable.h"
#include "framework/uikit/RippleBase.h"
#include "services/consent/GDPRScreen.h"

namespace {

using engine::Color;
using engine::Vector2;

const Color kCream(1.0f, 0.96f, 0.88f);
const Color kAccent(0.95f, 0.55f, 0.20f);
const Color kBrown(0.36f, 0.22f, 0.13f);
const Color kShadow(0.36f, 0.22f, 0.13f, 0.18f);

constexpr int kRoundSize = 128;
constexpr float kRoundRadius = 60;

// The screen's own picture: a white rounded square drawn nine-sliced for
// the card and the pill buttons.
class GDPRScreenArt : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Texture2D> texture;
  std::unique_ptr<engine::Sprite> round;
};

std::unique_ptr<engine::Texture2D> MakeRoundTexture() {
  auto texture = std::make_unique<engine::Texture2D>(kRoundSize, kRoundSize);
  texture->SetName("Consent rounded square");
  const float half = kRoundSize / 2.0f;
  for (int y = 0; y < kRoundSize; ++y) {
    for (int x = 0; x < kRoundSize; ++x) {
      // Signed distance to the rounded square's edge, one pixel of anti-aliasing.
      const float px = std::abs(static_cast<float>(x) + 0.5f - half) - (half - kRoundRadius);
      const float py = std::abs(static_cast<float>(y) + 0.5f - half) - (half - kRoundRadius);
      const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f)) + std::min(std::max(px, py), 0.0f);
      texture->SetPixel(x, y, Color(1, 1, 1, std::clamp(kRoundRadius - outside + 0.5f, 0.0f, 1.0f)));
    }
  }
  texture->Apply();
  return texture;
}

engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, Vector2 anchorMin,
                                Vector2 anchorMax, Vector2 position, Vector2 size) {
  auto* rect = static_cast<engine::RectTransform*>(
      engine::GameObject::CreateWith<engine::RectTransform>(name, parent)->transform());
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetAnchoredPosition(position);
  rect->SetSizeDelta(size);
  return rect;
}

engine::RectTransform* Centred(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
  return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::RectTransform* Filling(const std::string& name, engine::Transform* parent) {
  return MakeRect(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

engine::Image* Rounded(engine::RectTransform* rect, engine::Sprite* round, Color color) {
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->sprite = round;
  image->type = engine::Image::Type::Sliced;
  image->color = color;
  return image;
}

engine::Text* Label(engine::RectTransform* rect, const std::string& key, int size, Color color, bool bold) {
  auto* label = rect->gameObject()->AddComponent<engine::Text>();
  label->fontSize = size;
  label->font = bold ? engine::FontFace::Bold : engine::FontFace::Regular;
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->color = color;
  label->raycastTarget = false;
  // Long translations shrink to fit, never below the readable size.
  label->resizeTextForBestFit = true;
  label->resizeTextMaxSize = size;
  label->resizeTextMinSize = 28;
  auto* localizable = label->gameObject()->AddComponent<Localizable>();
  Localizable::Target target;
  target.key = key;
  target.target = DataBinder::Member(BindingRegistry::Reference(label), "text");
  localizable->targets.push_back(std::move(target));
  return label;
}

RippleButton* Button(const std::string& name, engine::Transform* card, float y, Vector2 size, engine::Sprite* round,
                     Color fill, const std::string& key, int textSize, Color textColor) {
  Rounded(Centred(name + " shadow", card, {0, y - 10}, size), round, kShadow)->raycastTarget = false;
  engine::RectTransform* rect = Centred(name, card, {0, y}, size);
  Rounded(rect, round, fill);
  Label(Filling("Text", rect), key, textSize, textColor, true);
  return rect->gameObject()->AddComponent<RippleButton>();
}

}  // namespace

GDPRScreenParts BuildGDPRScreen(engine::Transform* canvas) {
  engine::BuildScope scope;
  GDPRScreenParts parts;

  engine::RectTransform* holder = Filling("GDPRScreen", canvas);
  auto* art = holder->gameObject()->AddComponent<GDPRScreenArt>();
  art->texture = MakeRoundTexture();
  art->round = engine::Sprite::Create(art->texture.get(), engine::Rect(0, 0, kRoundSize, kRoundSize), {0.5f, 0.5f},
                                      100.0f, engine::Vector4(kRoundRadius, kRoundRadius, kRoundRadius, kRoundRadius));
  engine::Sprite* round = art->round.get();
  parts.screen = holder->gameObject()->AddComponent<GDPRScreen>();

  // The page: a plain cream image over the whole canvas takes every touch.
  engine::RectTransform* page = Filling("Page", holder);
  page->gameObject()->AddComponent<engine::Image>()->color = kCream;
  parts.screen->screenRoot = page->gameObject();

  Rounded(Centred("Card shadow", page, {0, 36}, {920, 1320}), round, kShadow)->raycastTarget = false;
  engine::RectTransform* card = Centred("Card", page, {0, 60}, {920, 1320});
  Rounded(card, round, Color::white);

  // A badge of the accent colour with a tick, above the title.
  engine::RectTransform* badge = Centred("Badge", card, {0, 470}, {220, 220});
  engine::Image* disc = Rounded(badge, round, kAccent);
  disc->type = engine::Image::Type::Simple;
  disc->raycastTarget = false;
  auto* tick = Filling("Tick", badge)->gameObject()->AddComponent<engine::Text>();
  tick->text = "\xE2\x9C\x93";  // U+2713
  tick->fontSize = 130;
  tick->font = engine::FontFace::Bold;
  tick->alignment = engine::TextAnchor::MiddleCenter;
  tick->color = Color::white;
  tick->raycastTarget = false;

  Label(Centred("Title", card, {0, 270}, {800, 120}), "Consent/Title", 72, kBrown, true);
  engine::Text* message = Label(Centred("Message", card, {0, 20}, {780, 340}), "Consent/Message", 44, kBrown, false);
  message->lineSpacing = 1.15f;

  parts.accept = Button("Accept", card, -290, {760, 170}, round, kAccent, "Consent/Accept", 64, Color::white);
  parts.accept->onClick.Add(engine::Delegate<void()>(parts.screen, &GDPRScreen::OnAcceptPressed));
  parts.deny = Button("Deny", card, -490, {760, 150}, round, kCream, "Consent/Deny", 52, kBrown);
  parts.deny->onClick.Add(engine::Delegate<void()>(parts.screen, &GDPRScreen::OnDenyPressed));

  page->gameObject()->SetActive(false);
  return parts;
}
