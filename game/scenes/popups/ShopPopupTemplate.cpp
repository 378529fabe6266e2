/*
 * Assembles the fixed parts of the shop and hands the popup the pieces that are filled at run
 * time. No list row or swatch is made while the popup is built: BuildShopItemView and BuildSwatch
 * are passed on as function pointers, the first to the popup, the second to each row's
 * ColorSetView. The builders store the labels, buttons and marks they make in the fields of the
 * view they serve. The list and the video button lie on the panel, while the gold pill hangs on
 * the popup's root.
 */
#include "game/scenes/popups/ShopPopupTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiKitArt.h"
#include "framework/uikit/KitButton.h"
#include "game/colors/ColorSetView.h"
#include "game/colors/ColorView.h"
#include "game/scenes/popups/PopupFrame.h"
#include "game/scenes/screens/SceneSounds.h"
#include "game/scenes/screens/CommonUITemplate.h"
#include "game/scenes/screens/ScreenKit.h"
#include "game/shop/AbstractShopNoti.h"
#include "game/shop/ButtonWatchAdsToGetGold.h"
#include "game/shop/GoldView.h"
#include "game/shop/ShopItemView.h"
#include "game/shop/ShopPopup.h"

namespace {

using engine::Centred;
using engine::Color;
using engine::Filling;
using engine::MakeRect;
using engine::RectTransform;
using engine::TextRole;
using engine::Transform;
using engine::Vector2;
namespace kit = engine::kit;

// The list's viewport is what the insets leave of this: 960 - 80 = 880 wide and 1500 - 215 - 250 =
// 1035 high.
constexpr Vector2 kPanelSize{960, 1500};
// The list, between the title and the video button.
constexpr float kListTop = 215;
// The video button, 170 high and centred 140 above the panel's bottom edge, reaches up to 225, so
// the list ends 25 above it.
constexpr float kListBottom = 250;
constexpr float kListInset = 40;
// Four whole rows fit the viewport's 1035: 12 of padding, four times 230 and three gaps of 22 make
// 998.
constexpr float kRowHeight = 230;
constexpr float kRowSpacing = 22;
constexpr int kListPadding = 12;
// A row: the name at the top left, the swatches under it, the button or
// the check at the right.
constexpr float kNameHeight = 70;
constexpr float kSideInset = 34;
// Eight swatches fit the strip's 560: 8 x 62 + 7 x 8 = 552. A ninth would need 622.
constexpr Vector2 kSwatchSize{62, 108};
constexpr float kSwatchGap = 8;
constexpr float kSwatchRadius = 20;
constexpr float kSwatchRim = 7;
constexpr Vector2 kBuySize{230, 120};
constexpr float kCheckSize = 110;
constexpr Color kDisabledFace{0.60f, 0.55f, 0.50f, 1};  // light text still reads on it
// The video button.
constexpr Vector2 kMoreGoldSize{560, 170};
constexpr float kMoreGoldY = 140;  // above the panel's bottom edge
// The gold pill.
constexpr float kGoldGap = 14;
// A badge's marker.
constexpr float kNotiSize = 62;
constexpr float kNotiRim = 8;
constexpr float kNotiInset = 6;  // its centre inside the button's corner

engine::Sprite* RoundedSprite(float radius) { return engine::UiKitArt::Current().Rounded(radius); }

ColorView* BuildSwatch(Transform* parent) {
  RectTransform* rect = engine::NewRect("Swatch", parent);
  rect->SetSizeDelta(kSwatchSize);
  auto* view = rect->gameObject()->AddComponent<ColorView>();
  // The shop's swatches only show the colours: none is ever current.
  view->selectedHeight = kSwatchSize.y;
  view->normalHeight = kSwatchSize.y;
  // A rectangle of its own size: the view sets its height.
  RectTransform* rim = engine::NewRect("Bg", rect);
  // Anchor and pivot at the bottom hold the lower edge in place, so a change of height moves only
  // the top of the rim.
  rim->SetAnchors({0.5f, 0}, {0.5f, 0});
  rim->SetPivot({0.5f, 0});
  rim->SetAnchoredPosition({0, 0});
  rim->SetSizeDelta(kSwatchSize);
  view->bg = engine::AddImage(rim, Color::white, RoundedSprite(kSwatchRadius), engine::Image::Type::Sliced);
  view->bg->raycastTarget = false;
  RectTransform* face = Filling("Main Color", rim);
  // Stretched over the rim less 7 on each side, the face follows the rim's height. Its corner
  // radius drops from 20 to 13 by the same 7, so the rim stays even round the corners.
  face->SetOffsetMin({kSwatchRim, kSwatchRim});
  face->SetOffsetMax({-kSwatchRim, -kSwatchRim});
  view->mainColor =
      engine::AddImage(face, Color::white, RoundedSprite(kSwatchRadius - kSwatchRim), engine::Image::Type::Sliced);
  view->mainColor->raycastTarget = false;
  return view;
}

ColorSetView* BuildSwatches(RectTransform* card) {
  RectTransform* rect = MakeRect("Colors", card, {0, 0}, {0, 0}, {kSideInset, 30}, {560, kSwatchSize.y});
  // Measured from its bottom left corner, the strip covers heights 30 to 138 of the card's 230.
  // The name, 70 high and 22 below the top, begins right at 138, so neither can grow without
  // moving the other.
  rect->SetPivot({0, 0});
  rect->SetAnchoredPosition({kSideInset, 30});
  auto* layout = rect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = kSwatchGap;
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  // The layout only places the swatches; their size stays the one BuildSwatch gave them.
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  auto* row = rect->gameObject()->AddComponent<ColorSetView>();
  row->colorViewTemplate = &BuildSwatch;
  return row;
}

void BuildBuyButton(RectTransform* card, ShopItemView* view) {
  const engine::UiTheme& theme = kit::Theme();
  // The centre lies 115 + 34 = 149 in from the card's right edge, which keeps the button's own
  // edge at the side inset.
  RectTransform* rect =
      MakeRect("Buy", card, {1, 0.5f}, {1, 0.5f}, {-(kBuySize.x * 0.5f + kSideInset), 0}, kBuySize);
  KitButton button = MakeKitButton(rect, "", kit::ButtonStyle::Main);
  // The price has a label of its own, kept in costView, so the kit's label is switched off rather
  // than left under it.
  button.face.label->gameObject()->SetActive(false);
  // Only the face takes taps, and only while the price is within the gold.
  if (button.face.panel.shadow) button.face.panel.shadow->raycastTarget = false;
  view->costView = kit::AddLabel(Filling("Cost", rect), "", TextRole::Number, theme.colors.textOnColor);
  view->costView->raycastTarget = false;
  view->buyButtonSwitcher = ScreenKit::AddToggleFaces(button, theme.colors.accent, kDisabledFace);
  SceneSounds::PlayOnClick(button.button);
  button.button->onClick.Add(view, &ShopItemView::OnBuyClicked);
  view->buyButton = rect->gameObject();
}

// Centred on the same spot as the buy button, so that one can take the other's place. The check
// starts hidden and the button shown, the state of a set not yet bought.
void BuildCheck(RectTransform* card, ShopItemView* view) {
  const engine::UiTheme& theme = kit::Theme();
  RectTransform* rect = MakeRect("Bought", card, {1, 0.5f}, {1, 0.5f}, {-(kBuySize.x * 0.5f + kSideInset), 0},
                                 {kCheckSize, kCheckSize});
  kit::AddPanel(rect, theme.colors.reward, kit::Shape::Round, false).face->raycastTarget = false;
  kit::AddGlyph(Centred("Tick", rect, {0, 0}, {70, 70}), "\xE2\x9C\x93", theme.colors.textOnColor);  // U+2713
  rect->gameObject()->SetActive(false);
  view->boughtCheck = rect->gameObject();
}

// Returns the content the rows go under and, on the way, stores the viewport and the scroll in the
// popup, so the popup component has to exist first.
RectTransform* BuildList(RectTransform* panel, ShopPopup* popup) {
  RectTransform* viewport = Filling("Viewport", panel);
  viewport->SetOffsetMin({kListInset, kListBottom});
  viewport->SetOffsetMax({-kListInset, -kListTop});
  const ScreenKit::ScrolledList list = ScreenKit::AddScrolledList(viewport, ScreenKit::ScrollAxis::Vertical);
  RectTransform* content = list.content;
  // The cast is unchecked and rests on the list having been asked for with the vertical axis; if
  // the axis changes, this type must change with it.
  auto* layout = static_cast<engine::VerticalLayoutGroup*>(list.layout);
  layout->spacing = kRowSpacing;
  layout->padding.top = kListPadding;
  layout->padding.bottom = kListPadding;
  layout->padding.left = kListPadding;
  layout->padding.right = kListPadding;
  layout->childAlignment = engine::TextAnchor::UpperCenter;
  // Widths are set by the layout: 880 less 12 of padding on each side makes rows 856 wide,
  // whatever width they were built with. Heights stay the rows' own 230.
  layout->childControlWidth = true;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = false;
  popup->viewport = viewport;
  popup->scroll = list.scroll;
  return content;
}

// The button component is ButtonWatchAdsToGetGold itself, so only the kit's face is built here,
// and the two are paired in a KitButton for AddVideoMark.
ButtonWatchAdsToGetGold* BuildMoreGold(RectTransform* panel) {
  const engine::UiTheme& theme = kit::Theme();
  RectTransform* rect = MakeRect("More Gold", panel, {0.5f, 0}, {0.5f, 0}, {0, kMoreGoldY}, kMoreGoldSize);
  const kit::ButtonFace face = kit::AddButtonFace(rect, "", kit::ButtonStyle::Reward);
  face.label->gameObject()->SetActive(false);
  auto* button = rect->gameObject()->AddComponent<ButtonWatchAdsToGetGold>();
  SceneSounds::PlayOnClick(button);
  PopupFrame::AddVideoMark(KitButton{button, face});
  // Right of the video mark.
  RectTransform* cost = Filling("Cost", rect);
  // The video mark ends 138 from the left, so the amount runs from 170 to 510 of the button's 560.
  cost->SetOffsetMin({170, 0});
  cost->SetOffsetMax({-50, 0});
  button->costView = kit::AddLabel(cost, "", TextRole::Number, theme.colors.textOnColor);
  button->costView->raycastTarget = false;
  return button;
}

}  // namespace

// Opens a build scope of its own, since the popup can call it through itemTemplate after
// BuildShopPopup has returned.
ShopItemView* BuildShopItemView(Transform* parent) {
  engine::BuildScope scope;
  const engine::UiTheme& theme = kit::Theme();
  RectTransform* card = Centred("Item", parent, {0, 0}, {kPanelSize.x - 2 * kListInset, kRowHeight});
  // The card lets touches through to whatever lies behind it.
  kit::AddPanel(card, theme.colors.card, kit::Shape::Rounded, false).face->raycastTarget = false;
  auto* view = card->gameObject()->AddComponent<ShopItemView>();
  RectTransform* name = MakeRect("Name", card, {0, 1}, {0, 1}, {0, 0}, {560, kNameHeight});
  name->SetPivot({0, 1});
  name->SetAnchoredPosition({kSideInset, -22});
  view->nameView = kit::AddLabel(name, "", TextRole::Body);
  view->nameView->alignment = engine::TextAnchor::MiddleLeft;
  view->setView = BuildSwatches(card);
  BuildBuyButton(card, view);
  BuildCheck(card, view);
  return view;
}

GoldView* BuildShopGoldView(RectTransform* popupRoot) {
  engine::BuildScope scope;
  using CommonUITemplate::kCounterCoin;
  using CommonUITemplate::kCounterSize;
  RectTransform* pill =
      MakeRect("Gold", popupRoot, {0.5f, 1}, {0.5f, 1}, {0, CommonUITemplate::kCounterY}, kCounterSize);
  kit::AddPanel(pill, kit::Theme().colors.card, kit::Shape::Round).face->raycastTarget = false;
  RectTransform* row = Filling("Amount Row", pill);
  row->SetOffsetMin({30, 0});
  row->SetOffsetMax({-30, 0});
  auto* layout = row->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = kGoldGap;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  layout->childControlWidth = true;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  // The view sits on the row inside the pill, so the object of the returned component is the row
  // and not the pill.
  auto* view = row->gameObject()->AddComponent<GoldView>();
  RectTransform* coin = Centred("Coin", row, {0, 0}, {kCounterCoin, kCounterCoin});
  auto* coinSize = coin->gameObject()->AddComponent<engine::LayoutElement>();
  // The layout controls its children's widths, so the coin has to state its own; the equal minimum
  // keeps a long amount from squeezing it.
  coinSize->SetPreferredWidth(kCounterCoin);
  coinSize->SetMinWidth(kCounterCoin);
  ScreenKit::AddCoin(coin);
  RectTransform* amount = Centred("Amount", row, {0, 0}, {kCounterSize.x - kCounterCoin - 80, kCounterSize.y});
  view->textView = kit::AddLabel(amount, "0", TextRole::Number);
  view->textView->raycastTarget = false;
  return view;
}

// A null badge is accepted: the marker is still built but stays off with no field pointing to it,
// and null is returned.
AbstractShopNoti* AddShopNotiMarker(RectTransform* button, AbstractShopNoti* noti) {
  engine::BuildScope scope;
  const engine::UiTheme& theme = kit::Theme();
  // With its centre 6 inside the corner and a radius of 31, the marker stands out 25 beyond the
  // button's top and right edges.
  RectTransform* marker =
      MakeRect("Noti", button, {1, 1}, {1, 1}, {-kNotiInset, -kNotiInset}, {kNotiSize, kNotiSize});
  kit::AddPanel(marker, theme.colors.card, kit::Shape::Round, true).face->raycastTarget = false;
  // 62 less 8 on each side leaves a dot of 46; what is left uncovered of the disc shows as the
  // rim.
  RectTransform* dot = Centred("Dot", marker, {0, 0}, {kNotiSize - 2 * kNotiRim, kNotiSize - 2 * kNotiRim});
  kit::AddPanel(dot, theme.colors.reward, kit::Shape::Round, false).face->raycastTarget = false;
  kit::AddGlyph(Centred("Mark", dot, {0, 0}, {30, 34}), "!", theme.colors.textOnColor)->raycastTarget = false;
  marker->gameObject()->SetActive(false);
  if (noti) noti->contentRoot = marker->gameObject();
  return noti;
}

ShopPopup* BuildShopPopup(Transform* container) {
  engine::BuildScope scope;
  const PopupFrame::Frame frame = PopupFrame::Build("ShopPopup", container, kPanelSize, "ColorShop/Title");
  auto* popup = frame.root->gameObject()->AddComponent<ShopPopup>();
  popup->dismissByBackey = true;
  popup->content = BuildList(frame.panel, popup);
  popup->itemTemplate = &BuildShopItemView;
  popup->moreGold = BuildMoreGold(frame.panel);
  // Made after the panel and under the same root, so it is drawn over the panel's top edge.
  BuildShopGoldView(frame.root);
  PopupFrame::AddCloseCross(frame, popup);
  PopupFrame::Finish(frame, popup);
  return popup;
}
