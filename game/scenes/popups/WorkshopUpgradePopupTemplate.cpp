/*
 * Assembles the decoration offer inside the shared popup frame and hands the popup component the
 * icons, groups and buttons it switches later. The frame comes first, since the component sits on
 * its root and the content hangs in its panel. Two reward buttons share one place and the second
 * card overlaps the first, so the popup's state decides what is seen. Clicks go straight to the
 * popup's methods.
 */
#include "game/scenes/popups/WorkshopUpgradePopupTemplate.h"

#include "engine/core/Engine.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/localization/LocalizedLabel.h"
#include "game/scenes/popups/PopupFrame.h"
#include "game/workshop/WorkshopUpgradePopup.h"

namespace {

using engine::Centred;
using engine::TextRole;
namespace kit = engine::kit;

const engine::Vector2 kPanelSize(880, 1240);
const engine::Vector2 kCardSize(400, 400);
const engine::Vector2 kSmallCardSize(300, 300);
const engine::Vector2 kNormalCardAt(0, 200);
// The second card spans x 120 to 420 and the first -200 to 200, so they overlap by 80; the second
// is built later and lies in front, ending 20 inside the panel's edge at 440.
const engine::Vector2 kAdsCardAt(270, 60);
const engine::Vector2 kRewardAt(0, -250);
const engine::Vector2 kRewardSize(720, 170);
const engine::Vector2 kClaimAt(0, -440);
const engine::Vector2 kClaimSize(520, 130);

// The picture is left empty for the popup to fill. It takes 0.8 of the card, 320 on a 400 card,
// and keeps its proportions within that square.
engine::Image* AddIconCard(const char* name, engine::RectTransform* parent, engine::Vector2 at, engine::Vector2 size) {
  engine::RectTransform* card = Centred(name, parent, at, size);
  kit::AddPanel(card, kit::Theme().colors.card, kit::Shape::Round);
  engine::Image* icon =
      kit::AddIcon(Centred("Icon", card, {0, 0}, size * 0.8f), static_cast<engine::Texture2D*>(nullptr));
  icon->preserveAspect = true;
  return icon;
}

}  // namespace

WorkshopUpgradePopup* BuildWorkshopUpgradePopup(engine::Transform* container) {
  engine::BuildScope scope;
  const PopupFrame::Frame frame = PopupFrame::Build("WorkshopUpgradePopup", container, kPanelSize, "Workshop/Title");
  auto* popup = frame.root->gameObject()->AddComponent<WorkshopUpgradePopup>();
  PopupFrame::AddCloseCross(frame, popup);

  popup->objNormalIcon = AddIconCard("Next", frame.panel, kNormalCardAt, kCardSize);
  // Card and plus sign share this group, so switching the one object shows or hides both.
  engine::RectTransform* adsGroup = Centred("Ads Object", frame.panel, kAdsCardAt, kSmallCardSize);
  popup->objAdsIcon = AddIconCard("Card", adsGroup, {0, 0}, kSmallCardSize);
  kit::AddGlyph(Centred("Plus", adsGroup, {-kSmallCardSize.x * 0.5f, kSmallCardSize.y * 0.5f}, {80, 80}), "+",
                kit::Theme().colors.reward);
  popup->adsObjGroup = adsGroup->gameObject();

  engine::Text* message = kit::AddLabel(Centred("Message", frame.panel, {0, -80}, {760, 120}), "", TextRole::Body);
  LocalizeLabel(message, "Workshop/Message");

  const KitButton more =
      PopupFrame::AddButton(frame.panel, "ClaimMore", kRewardAt, kRewardSize, "Workshop/ClaimMore", kit::ButtonStyle::Reward);
  PopupFrame::AddVideoMark(more);
  more.button->onClick.Add(popup, &WorkshopUpgradePopup::OnAdsButtonClicked);
  popup->adsButtonGroup = more.button->gameObject();

  // Takes the same rectangle as "ClaimMore" and would cover it; the popup must keep only one of
  // the two groups active.
  const KitButton both =
      PopupFrame::AddButton(frame.panel, "ClaimBoth", kRewardAt, kRewardSize, "Workshop/ClaimBoth", kit::ButtonStyle::Reward);
  // "ClaimBoth" and the plain "Claim" call the same handler, so what is granted has to follow from
  // the popup's state, not from the button pressed.
  both.button->onClick.Add(popup, &WorkshopUpgradePopup::OnClaimClicked);
  popup->claim2Group = both.button->gameObject();

  PopupFrame::AddButton(frame.panel, "Claim", kClaimAt, kClaimSize, "Workshop/Claim", kit::ButtonStyle::Main)
      .button->onClick.Add(popup, &WorkshopUpgradePopup::OnClaimClicked);

  PopupFrame::Finish(frame, popup);
  return popup;
}
