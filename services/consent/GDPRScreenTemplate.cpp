#include "services/consent/GDPRScreenTemplate.h"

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
#include "engine/ui/UiBuilders.h"
#include "framework/localization/LocalizedLabel.h"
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

using engine::Centred;
using engine::Filling;

// The screen's own picture: a white rounded square drawn nine-sliced for
// the card and the pill buttons.
class GDPRScreenArt : public engine::Behaviour {
 public:
  engine::RoundedSquare round;
};

engine::Image* Rounded(engine::RectTransform* rect, engine::Sprite* round, Color color) {
  return engine::AddImage(rect, color, round, engine::Image::Type::Sliced);
}

engine::Text* Label(engine::RectTransform* rect, const std::string& key, int size, Color color, bool bold) {
  engine::Text* label =
      engine::AddLabel(rect, "", size, color, bold ? engine::FontFace::Bold : engine::FontFace::Regular);
  // Long translations shrink to fit, never below the readable size.
  label->resizeTextForBestFit = true;
  label->resizeTextMaxSize = size;
  label->resizeTextMinSize = 28;
  return LocalizeLabel(label, key);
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
  art->round = engine::MakeRoundedSquare("Consent rounded square", kRoundSize, kRoundRadius);
  engine::Sprite* round = art->round.sprite.get();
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
  engine::AddImage(badge, kAccent, round)->raycastTarget = false;  // drawn whole: a disc
  engine::AddLabel(Filling("Tick", badge), "\xE2\x9C\x93", 130, Color::white, engine::FontFace::Bold);  // U+2713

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
