/*
 * Builds the fixed parts of the paint colour strip and supplies the functions that make its
 * changing parts. Build lays the panel, the scrolling content and the shop button, then stores
 * BuildRow and BuildSeparator as factories on the selector; BuildRow in turn stores BuildSwatch on
 * its row. So no row, separator or swatch exists when Build returns. Two levels of layout share
 * the sizing: swatches keep their own size within a row, while the strip sizes the rows and
 * separators.
 */
#include "game/scenes/screens/ColorSelectorTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "engine/ui/UiKitArt.h"
#include "framework/uikit/RippleBase.h"
#include "game/colors/ColorSelectorView.h"
#include "game/colors/ColorSetView.h"
#include "game/colors/ColorView.h"
#include "game/scenes/popups/ShopPopupTemplate.h"
#include "game/scenes/screens/SceneSounds.h"
#include "game/scenes/screens/ScreenKit.h"
#include "game/shop/ColorShopNoti.h"

namespace ColorSelectorTemplate {
namespace {

using engine::RectTransform;
using engine::Vector2;
namespace kit = engine::kit;

constexpr float kSwatchWidth = 104;
constexpr float kSwatchHeight = 200;  // room for the current swatch's rim
constexpr float kSwatchSelected = 200;
constexpr float kSwatchNormal = 160;
constexpr float kRimRadius = 34;
constexpr float kRim = 10;  // the rim's width around the face
constexpr float kSwatchGap = 14;
constexpr float kRowGap = 26;
constexpr float kStripInset = 24;
constexpr float kShopSize = 170;
constexpr float kShopInset = 22;
// Slightly shorter than a normal swatch, 150 against 160.
const Vector2 kSeparatorSize(8, 150);
// A pressed swatch grows a little: a whole 1.2 would crowd its neighbours.
constexpr float kSwatchPressScale = 1.08f;

engine::Sprite* RoundedSprite(float radius) { return engine::UiKitArt::Current().Rounded(radius); }

// The separator's tone: the text's dark brown, faded onto the cream.
engine::Color SeparatorColor() {
  engine::Color color = kit::Theme().colors.text;
  color.a = 0.22f;
  return color;
}

// The outer rectangle stays at 104 by 200 for every swatch and only the rim inside changes height,
// so selecting a colour does not disturb the row's layout.
ColorView* BuildSwatch(engine::Transform* parent) {
  RectTransform* rect = engine::NewRect("Swatch", parent);
  rect->SetSizeDelta({kSwatchWidth, kSwatchHeight});
  auto* view = rect->gameObject()->AddComponent<ColorView>();
  view->selectedHeight = kSwatchSelected;
  view->normalHeight = kSwatchNormal;

  // The rim stands on the swatch's bottom, so the current one rises.
  RectTransform* rim = engine::NewRect("Bg", rect);
  rim->SetAnchors({0.5f, 0}, {0.5f, 0});
  rim->SetPivot({0.5f, 0});
  rim->SetAnchoredPosition({0, 0});
  rim->SetSizeDelta({kSwatchWidth, kSwatchNormal});
  // Sliced, so the corners keep their radius when the height goes from 160 to 200.
  view->bg = engine::AddImage(rim, engine::Color::white, RoundedSprite(kRimRadius), engine::Image::Type::Sliced);

  RectTransform* face = engine::Filling("Main Color", rim);
  // The face is stretched inside the rim and follows its height: 84 by 140 in a normal swatch, 84
  // by 180 in the current one.
  face->SetOffsetMin({kRim, kRim});
  face->SetOffsetMax({-kRim, -kRim});
  // The radius shrinks by the rim's width, 34 less 10, so both curves share a centre and the rim
  // stays equally wide round the corners.
  view->mainColor =
      engine::AddImage(face, engine::Color::white, RoundedSprite(kRimRadius - kRim), engine::Image::Type::Sliced);
  view->mainColor->raycastTarget = false;

  auto* button = rect->gameObject()->AddComponent<RippleButton>();
  // At 1.08 a swatch 104 wide gains about 4 on each side, well within the gap of 14.
  button->activeScale = kSwatchPressScale;
  button->onClick.Add(view, &ColorView::OnSelected);
  SceneSounds::PlayOnClick(button);
  return view;
}

ColorSetView* BuildRow(engine::Transform* parent) {
  RectTransform* rect = engine::NewRect("Color Set", parent);
  auto* layout = rect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = kSwatchGap;
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  // The row only places its swatches; their sizes come from BuildSwatch. Five of them make a row 5
  // * 104 + 4 * 14 = 576 wide.
  layout->childControlWidth = false;
  layout->childControlHeight = false;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  auto* row = rect->gameObject()->AddComponent<ColorSetView>();
  row->colorViewTemplate = &BuildSwatch;
  return row;
}

engine::GameObject* BuildSeparator(engine::Transform* parent) {
  // The strip's layout sizes the slot; the line keeps its own size inside.
  RectTransform* slot = engine::NewRect("Separator", parent);
  // An active separator between two rows puts 26 + 8 + 26 = 60 between them, as the strip's
  // spacing applies on both its sides.
  slot->gameObject()->AddComponent<engine::LayoutElement>()->SetPreferredWidth(kSeparatorSize.x);
  RectTransform* rect = engine::Centred("Line", slot, {0, 0}, kSeparatorSize);
  engine::Image* line =
      engine::AddImage(rect, SeparatorColor(), RoundedSprite(kSeparatorSize.x * 0.5f), engine::Image::Type::Sliced);
  line->raycastTarget = false;
  // Each copy starts hidden, so whoever calls the factory must switch it on.
  slot->gameObject()->SetActive(false);
  return slot->gameObject();
}

// The strip that scrolls sideways, left of the shop button; its content
// grows with the rows.
RectTransform* BuildStrip(RectTransform* place) {
  RectTransform* viewport = engine::Filling("Viewport", place);
  viewport->SetOffsetMin({kStripInset, 0});
  // Keeps 214 free at the right: the shop button of 170 with 22 on either side. Without it
  // swatches would scroll beneath the button.
  viewport->SetOffsetMax({-(kShopSize + 2 * kShopInset), 0});
  const ScreenKit::ScrolledList list = ScreenKit::AddScrolledList(viewport, ScreenKit::ScrollAxis::Horizontal);
  RectTransform* content = list.content;
  engine::HorizontalOrVerticalLayoutGroup* layout = list.layout;
  layout->spacing = kRowGap;
  layout->childAlignment = engine::TextAnchor::MiddleLeft;
  // Unlike a row, the strip sets its children's sizes: a row gets the width its swatches ask for,
  // and the forced height stretches it to the full strip.
  layout->childControlWidth = true;
  layout->childControlHeight = true;
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = true;
  return content;
}

}  // namespace

// Opens no BuildScope of its own; GameUITemplate::Build calls it while holding one.
ColorSelectorView* Build(RectTransform* place) {
  kit::AddPanel(place, kit::Theme().colors.panel, kit::Shape::Rounded);
  auto* selector = place->gameObject()->AddComponent<ColorSelectorView>();
  selector->content = BuildStrip(place);
  selector->setViewTemplate = &BuildRow;
  selector->separatorTemplate = &BuildSeparator;

  RectTransform* shop = engine::MakeRect("Color Shop", place, {1, 0.5f}, {1, 0.5f},
                                         {-(kShopSize * 0.5f + kShopInset), 0}, {kShopSize, kShopSize});
  ScreenKit::AddGlyphButton(shop, "+", kit::ButtonStyle::Main)
      .button->onClick.Add(selector, &ColorSelectorView::OpenColorShop);
  // The cast holds only while AddShopNotiMarker returns a ColorShopNoti, such as the one created
  // and passed in here.
  selector->shopNoti =
      static_cast<ColorShopNoti*>(AddShopNotiMarker(shop, shop->gameObject()->AddComponent<ColorShopNoti>()));
  return selector;
}

}  // namespace ColorSelectorTemplate
