/*
 * Gives popup templates a shared skeleton in three stages. Build makes the root and the panel and
 * returns them still switched on; the template then adds its popup component to the root and its
 * contents to the panel. Finish comes last: it ties the panel and the opening sound to that
 * component and switches the root off. The button builders wire the click sound themselves, but
 * closing is added only by ClosesPopup, which AddCloseCross calls and which other closing buttons
 * must be passed to.
 */
#include "game/scenes/popups/PopupFrame.h"

#include <algorithm>

#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/popups/Popup.h"
#include "game/scenes/screens/SceneSounds.h"

namespace PopupFrame {
namespace {

using engine::Centred;
using engine::Filling;
using engine::MakeRect;
using engine::TextRole;
namespace kit = engine::kit;

constexpr float kTitleHeight = 130;
constexpr float kTitleTop = 120;  // title centre below the panel's top edge
constexpr float kCrossSize = 120;
constexpr float kRowInset = 60;
constexpr float kRowHeight = 170;
constexpr float kLabelMargin = 40;  // between a text button's label and its ends
constexpr const char* kOpeningClip = "popup";

}  // namespace

Frame Build(const std::string& name, engine::Transform* container, engine::Vector2 panelSize,
            const std::string& titleKey) {
  const engine::UiTheme& theme = kit::Theme();
  Frame frame;
  frame.root = Filling(name, container);
  frame.panel = Centred("Panel", frame.root, {0, 40}, panelSize);
  kit::AddPanel(frame.panel, theme.colors.panel);
  // The title stretches with the panel, less twice the cross size: a panel 880 wide gives 640,
  // leaving 120 free at each side.
  LocalizeLabel(
      kit::AddLabel(MakeRect("Title", frame.panel, {0, 1}, {1, 1}, {0, -kTitleTop}, {-2 * kCrossSize, kTitleHeight}),
                    "", TextRole::Title),
      titleKey);
  return frame;
}

void Finish(const Frame& frame, Vantle::Popup* popup) {
  popup->solidZone = frame.panel;
  // Inset by the corner radius, so the rounded corners stay dimmed.
  const float r = kit::Theme().cornerRadius;
  popup->solidZoneMargin = engine::Vector4(r, r, r, r);
  SceneSounds::PlayOnEnable(frame.root->gameObject(), kOpeningClip, popup);
  frame.root->gameObject()->SetActive(false);
}

// The ActOnce gate belongs to the popup, not to the button, so an OK button and a cross on the
// same popup share it: once one has passed, a tap on the other does nothing more.
void ClosesPopup(const KitButton& button, Vantle::Popup* popup) {
  button.button->onClick.Add(popup, [popup] {
    if (popup->ActOnce()) popup->OnCloseButtonClicked();
  });
}

void AddVideoMark(const KitButton& button) {
  const engine::UiTheme& theme = kit::Theme();
  engine::RectTransform* mark =
      engine::MakeRect("Video", button.face.panel.rect, {0, 0.5f}, {0, 0.5f}, {90, 0}, {96, 96});
  kit::AddPanel(mark, theme.colors.textOnColor, kit::Shape::Round, false).face->raycastTarget = false;
  kit::AddGlyph(Centred("Play", mark, {6, 0}, {56, 56}), "\xE2\x96\xB6", theme.colors.reward);  // U+25B6
}

KitButton AddCloseCross(const Frame& frame, Vantle::Popup* popup) {
  // The centre lies 90 in from the right edge, so the cross, 120 wide, stops 30 short of it, level
  // with the title.
  KitButton cross = MakeKitButton(
      MakeRect("Close", frame.panel, {1, 1}, {1, 1}, {-kCrossSize * 0.75f, -kTitleTop}, {kCrossSize, kCrossSize}),
      "\xC3\x97", kit::ButtonStyle::Quiet, kit::Shape::Round);  // U+00D7
  SceneSounds::PlayOnClick(cross.button);
  ClosesPopup(cross, popup);
  return cross;
}

KitButton AddButton(engine::RectTransform* panel, const std::string& name, engine::Vector2 position,
                    engine::Vector2 size, const std::string& key, kit::ButtonStyle style) {
  KitButton button = MakeKitButton(Centred(name, panel, position, size), "", style);
  LocalizeLabel(button.face.label, key);
  SceneSounds::PlayOnClick(button.button);
  return button;
}

KitButton AddTextButton(engine::RectTransform* panel, const std::string& name, engine::Vector2 position,
                        engine::Vector2 size, const std::string& text, kit::ButtonStyle style) {
  KitButton button = MakeKitButton(Centred(name, panel, position, size), text, style);
  // One line, clear of the rounded ends: a long label shrinks rather than wraps.
  engine::Text* label = button.face.label;
  label->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
  // Narrow buttons give up a tenth of their width instead of the full margin: 300 wide leaves 30
  // at each end, 520 leaves 40.
  const float margin = std::min(kLabelMargin, size.x * 0.1f);
  label->rectTransform()->SetOffsetMin({margin, 0});
  label->rectTransform()->SetOffsetMax({-margin, 0});
  SceneSounds::PlayOnClick(button.button);
  return button;
}

engine::RectTransform* AddRow(engine::RectTransform* panel, const std::string& name, float y, const std::string& key) {
  engine::RectTransform* row = MakeRect(name, panel, {0, 0.5f}, {1, 0.5f}, {0, y}, {-2 * kRowInset, kRowHeight});
  kit::AddPanel(row, kit::Theme().colors.card, kit::Shape::Rounded, false);
  // With a centred pivot these offsets start the label 40 from the card's left edge and end it at
  // 55 percent of the width: on a card 760 wide, from 40 to 418.
  LocalizeLabel(kit::AddLabel(MakeRect("Label", row, {0, 0}, {0.55f, 1}, {20, 0}, {-40, 0}), "", TextRole::Body), key)
      ->alignment = engine::TextAnchor::MiddleLeft;
  return row;
}

}  // namespace PopupFrame
