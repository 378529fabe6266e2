/*
 * Builds the sale card at the bottom centre of its parent and wires it to a SoldView. The view is
 * added before the contents because its fields take the picture, the price and the second button
 * as they are made, and both buttons call its methods. The card ends switched off, so it shows
 * only once something activates it.
 */
#include "game/scenes/screens/SoldViewTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/localization/LocalizedLabel.h"
#include "game/sale/SoldView.h"
#include "game/scenes/screens/ScreenKit.h"

namespace SoldViewTemplate {
namespace {

using engine::Centred;
using engine::MakeRect;
using engine::RectTransform;
namespace kit = engine::kit;

// Measured down from the card's top, the picture covers 100 to 580, the price 625 to 775, the
// video button 845 to 1015 and the last button 1050 to 1170 of 1220.
const engine::Vector2 kCardSize(900, 1220);
constexpr float kCardY = 700;  // centre above the screen's bottom edge
constexpr float kPicture = 480;
constexpr float kPictureY = -340;  // below the card's top
constexpr float kPriceY = -700;
const engine::Vector2 kVideoSize(600, 170);
constexpr float kVideoY = 290;  // above the card's bottom edge
const engine::Vector2 kNoThanksSize(480, 120);
constexpr float kNoThanksY = 110;

}  // namespace

SoldView* Build(engine::Transform* parent) {
  engine::BuildScope scope;
  const engine::UiTheme::Palette& colors = kit::Theme().colors;
  RectTransform* card = MakeRect("Sold View", parent, {0.5f, 0}, {0.5f, 0}, {0, kCardY}, kCardSize);
  kit::AddPanel(card, colors.card);
  auto* view = card->gameObject()->AddComponent<SoldView>();

  // AddRibbon sets plain text only, so the translation is attached here.
  LocalizeLabel(ScreenKit::AddRibbon(card, "SOLD!"), "Sale/Sold");

  RectTransform* tile = MakeRect("Picture", card, {0.5f, 1}, {0.5f, 1}, {0, kPictureY}, {kPicture, kPicture});
  kit::AddPanel(tile, colors.panel, kit::Shape::Rounded, false).face->raycastTarget = false;
  // The picture starts empty. The cast selects AddIcon's sprite overload, which a bare nullptr
  // would not settle.
  view->product = kit::AddIcon(Centred("Product", tile, {0, 0}, {kPicture - 40, kPicture - 40}),
                               static_cast<engine::Sprite*>(nullptr));
  view->costView = ScreenKit::AddPrice(card, kPriceY);

  ScreenKit::AddButton(MakeRect("Video", card, {0.5f, 0}, {0.5f, 0}, {0, kVideoY}, kVideoSize), "Sale/Double",
                       "\xE2\x96\xB6 x2", kit::ButtonStyle::Reward)  // U+25B6
      .button->onClick.Add(view, &SoldView::OnVideoClicked);
  const KitButton noThanks = ScreenKit::AddButton(
      MakeRect("No Thanks", card, {0.5f, 0}, {0.5f, 0}, {0, kNoThanksY}, kNoThanksSize), "Common/NoThanks",
      "No, thanks", kit::ButtonStyle::Quiet);
  noThanks.button->onClick.Add(view, &SoldView::NoThanks);
  view->nothankView = noThanks.button->gameObject();

  card->gameObject()->SetActive(false);
  return view;
}

}  // namespace SoldViewTemplate
