/*
 * Builds the consent screen's object tree from code and returns the parts a caller needs. A
 * full-size holder carries the GDPRScreen component, and the page under it holds the visuals. The
 * component is created first, because the page is stored in its screenRoot and both buttons are
 * wired to its handlers.
 */
#include "services/consent/GDPRScreenTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/uikit/KitButton.h"
#include "services/consent/GDPRScreen.h"

namespace {

using engine::Centred;
using engine::Filling;
using engine::TextRole;
namespace kit = engine::kit;

RippleButton* Button(const std::string& name, engine::Transform* card, float y, engine::Vector2 size,
                     kit::ButtonStyle style, const std::string& key) {
  // Made with an empty text, since LocalizeLabel ties the label to its key; the wording stays out
  // of the layout.
  KitButton button = MakeKitButton(Centred(name, card, {0, y}, size), "", style);
  LocalizeLabel(button.face.label, key);
  return button.button;
}

}  // namespace

GDPRScreenParts BuildGDPRScreen(engine::Transform* canvas) {
  engine::BuildScope scope;
  const engine::UiTheme& theme = kit::Theme();
  GDPRScreenParts parts;

  engine::RectTransform* holder = Filling("GDPRScreen", canvas);
  parts.screen = holder->gameObject()->AddComponent<GDPRScreen>();

  // The page: a plain cream image over the whole canvas takes every touch.
  engine::RectTransform* page = Filling("Page", holder);
  engine::AddImage(page, theme.colors.page);
  parts.screen->screenRoot = page->gameObject();

  engine::RectTransform* card = Centred("Card", page, {0, 60}, {920, 1320});
  kit::AddPanel(card, theme.colors.card);

  // A badge of the accent colour with a tick, above the title.
  engine::RectTransform* badge = Centred("Badge", card, {0, 470}, {220, 220});
  // The badge is decoration, so its face is kept out of touch picking.
  kit::AddPanel(badge, theme.colors.accent, kit::Shape::Round).face->raycastTarget = false;
  kit::AddGlyph(Centred("Tick", badge, {0, 0}, {150, 150}), "\xE2\x9C\x93", theme.colors.textOnColor);  // U+2713

  LocalizeLabel(kit::AddLabel(Centred("Title", card, {0, 270}, {800, 120}), "", TextRole::Title), "Consent/Title");
  engine::Text* message = kit::AddLabel(Centred("Message", card, {0, 20}, {780, 340}), "", TextRole::Body);
  message->lineSpacing = 1.15f;
  LocalizeLabel(message, "Consent/Message");

  // Offsets are from the card's centre with y pointing up. Accept spans -375 to -205 and Deny -565
  // to -415, which leaves 40 units between them and 95 down to the card's lower edge at -660.
  // Changing a height means checking these gaps again.
  parts.accept = Button("Accept", card, -290, {760, 170}, kit::ButtonStyle::Main, "Consent/Accept");
  parts.accept->onClick.Add(parts.screen, &GDPRScreen::OnAcceptPressed);
  parts.deny = Button("Deny", card, -490, {760, 150}, kit::ButtonStyle::Quiet, "Consent/Deny");
  parts.deny->onClick.Add(parts.screen, &GDPRScreen::OnDenyPressed);

  // Card, badge, texts and buttons all hang under the page, so this one switch hides them
  // together.
  page->gameObject()->SetActive(false);
  return parts;
}
