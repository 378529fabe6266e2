/*
 * Lays out one customer's offer as a card anchored to the bottom of the screen and connects its
 * parts to the view component. Build makes the card and the component first, because the helpers
 * need both: the card as parent, the view as the holder of pointers and the target of clicks. The
 * texts here are placeholders or empty, to be filled through those pointers. The card is switched
 * off as the last step, once everything is wired.
 */
#include "game/scenes/screens/ClientViewTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/uikit/AbstractTextSetter.h"
#include "game/sale/ClientView.h"
#include "game/scenes/screens/ScreenKit.h"

namespace ClientViewTemplate {
namespace {

using engine::Centred;
using engine::MakeRect;
using engine::RectTransform;
using engine::TextRole;
namespace kit = engine::kit;

const engine::Vector2 kCardSize(960, 1000);
// With a height of 1000 the card reaches from 70 to 1070 above the screen's bottom edge.
constexpr float kCardY = 570;  // centre above the screen's bottom edge
constexpr float kPortrait = 280;
constexpr float kTop = -250;  // the portrait row's centre below the card's top
const engine::Vector2 kBubbleSize(560, 220);
constexpr float kPriceY = -520;
constexpr float kMarketY = -650;
constexpr float kButtonsY = 120;  // above the card's bottom edge
const engine::Vector2 kButtonSize(430, 160);
constexpr float kButtonX = 225;

void BuildCustomer(ClientView* view, RectTransform* card) {
  const engine::UiTheme::Palette& colors = kit::Theme().colors;
  // Portrait and bubble hang from opposite top corners at the same height. The portrait covers x
  // 50 to 330 and the bubble 350 to 910 on the 960 wide card, so 20 stays between them; widening
  // either needs a matching change.
  RectTransform* portrait =
      MakeRect("Portrait", card, {0, 1}, {0, 1}, {kPortrait * 0.5f + 50, kTop}, {kPortrait, kPortrait});
  kit::AddPanel(portrait, colors.panel, kit::Shape::Round, false).face->raycastTarget = false;
  // The cast picks the sprite form of AddIcon, as a bare nullptr would not tell it from the
  // texture form used elsewhere.
  engine::Image* icon = kit::AddIcon(Centred("Face", portrait, {0, 0}, {kPortrait - 20, kPortrait - 20}),
                                     static_cast<engine::Sprite*>(nullptr));
  view->clientIcon = icon;

  RectTransform* bubble = MakeRect("Review", card, {1, 1}, {1, 1}, {-kBubbleSize.x * 0.5f - 50, kTop}, kBubbleSize);
  kit::AddPanel(bubble, colors.panel, kit::Shape::Rounded, false).face->raycastTarget = false;
  // The anchors stretch with the bubble, so the negative size is a margin: 560 by 220 less 60 and
  // 40 leaves 500 by 180 for the text.
  engine::Text* review = kit::AddLabel(MakeRect("Text", bubble, {0, 0}, {1, 1}, {0, 0}, {-60, -40}), "",
                                       TextRole::Body);
  view->review = review;
}

void BuildButtons(ClientView* view, RectTransform* card) {
  // Buttons 430 wide, centred 225 to either side of the middle, leave a gap of 20 between them and
  // 40 to the card's edges.
  const auto bottom = [card](const char* name, float x) {
    return MakeRect(name, card, {0.5f, 0}, {0.5f, 0}, {x, kButtonsY}, kButtonSize);
  };
  ScreenKit::AddButton(bottom("Accept", -kButtonX), "Sale/Accept", "SELL")
      .button->onClick.Add(view, &ClientView::Accept);
  const KitButton next = ScreenKit::AddButton(bottom("Next Offer", kButtonX), "Sale/NextOffer", "NEXT OFFER",
                                              kit::ButtonStyle::Quiet);
  next.button->onClick.Add(view, &ClientView::NextOfferClicked);
  view->nextOfferButton = next.button->gameObject();
  // Shares its place with "Next Offer" and starts hidden, so a new card offers the plain button;
  // the view swaps them through the two stored objects.
  const KitButton best = ScreenKit::AddButton(bottom("Best Offer", kButtonX), "Sale/BestOffer",
                                              "\xE2\x96\xB6 BEST OFFER", kit::ButtonStyle::Reward);  // U+25B6
  best.button->onClick.Add(view, &ClientView::BestOfferClicked);
  best.button->gameObject()->SetActive(false);
  view->bestOfferButton = best.button->gameObject();
}

}  // namespace

ClientView* Build(engine::Transform* parent) {
  engine::BuildScope scope;
  RectTransform* card = MakeRect("Client View", parent, {0.5f, 0}, {0.5f, 0}, {0, kCardY}, kCardSize);
  kit::AddPanel(card, kit::Theme().colors.card);
  auto* view = card->gameObject()->AddComponent<ClientView>();

  view->clientOrder = ScreenKit::AddRibbon(card, "CLIENT 1/3");
  BuildCustomer(view, card);
  view->costView = ScreenKit::AddPrice(card, kPriceY);

  ScreenKit::AddText(MakeRect("Market Caption", card, {0, 1}, {1, 1}, {0, kMarketY}, {-120, 60}),
                     "Sale/MarketPrice", "Market price", TextRole::Caption);
  RectTransform* market = MakeRect("Market Price", card, {0, 1}, {1, 1}, {0, kMarketY - 60}, {-120, 70});
  kit::AddLabel(market, "", TextRole::Body);
  auto* setter = market->gameObject()->AddComponent<TarsinExtra::TextSetter>();
  // The dollar signs are literal text and the braces are the slots: 20 and 35 give "$20 - $35".
  setter->replaceTemplate = "${0} - ${1}";
  view->marketPriceView = setter;

  BuildButtons(view, card);
  card->gameObject()->SetActive(false);
  return view;
}

}  // namespace ClientViewTemplate
