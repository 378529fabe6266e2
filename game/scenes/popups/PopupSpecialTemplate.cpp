/*
 * Builds the offer on the shared frame, stacking its parts at fixed heights from the panel's
 * centre. The popup component goes on the root first, because the icon and both click handlers are
 * attached to it. Neither button goes through ClosesPopup, so a click closes nothing by itself:
 * PressGetIt and PressNoThank decide what follows.
 */
#include "game/scenes/popups/PopupSpecialTemplate.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/localization/LocalizedLabel.h"
#include "game/popups/PopupSpecial.h"
#include "game/scenes/popups/PopupFrame.h"

namespace {

using engine::Centred;
using engine::TextRole;
namespace kit = engine::kit;

}  // namespace

PopupSpecial* BuildPopupSpecial(engine::Transform* container) {
  engine::BuildScope scope;
  const engine::UiTheme& theme = kit::Theme();
  const PopupFrame::Frame frame = PopupFrame::Build("PopupSpecial", container, {880, 1220}, "Special/Title");
  auto* popup = frame.root->gameObject()->AddComponent<PopupSpecial>();

  engine::RectTransform* card = Centred("Avatar card", frame.panel, {0, 190}, {420, 420});
  kit::AddPanel(card, theme.colors.card, kit::Shape::Round);
  // The icon starts without a texture; the popup holds it as its avatar, so a picture can be set
  // later.
  popup->avatar = kit::AddIcon(Centred("Avatar", card, {0, 0}, {300, 300}), static_cast<engine::Texture2D*>(nullptr));

  engine::Text* message = kit::AddLabel(Centred("Message", frame.panel, {0, -115}, {760, 150}), "", TextRole::Body);
  LocalizeLabel(message, "Special/Message");

  // Covers heights -385 to -215, clear of the message, which ends at -190, and of the quiet
  // button, which begins at -420.
  const KitButton getIt =
      PopupFrame::AddButton(frame.panel, "GetIt", {0, -300}, {640, 170}, "Special/GetIt", kit::ButtonStyle::Reward);
  PopupFrame::AddVideoMark(getIt);
  getIt.button->onClick.Add(popup, &PopupSpecial::PressGetIt);
  PopupFrame::AddButton(frame.panel, "NoThanks", {0, -480}, {520, 120}, "Common/NoThanks", kit::ButtonStyle::Quiet)
      .button->onClick.Add(popup, &PopupSpecial::PressNoThank);

  PopupFrame::Finish(frame, popup);
  return popup;
}
