/*
 * Builds a popup of three tabs that share one preview, one cross and one blocker. Each tab has a
 * content that fills the panel, with a row of item cards and an unlock button of its own; the
 * contents start switched off, and TabStoreView gets the tabs in order with the first as default.
 * The order of construction matters: the cross comes before the contents, which keep a pointer to
 * it, and the contents before the tabs, which point to them. The blocker follows them all so that
 * it lies on top.
 */
#include "game/scenes/popups/ShopToolPopupTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/localization/LocalizedLabel.h"
#include "game/scenes/popups/PopupFrame.h"
#include "game/scenes/popups/ShopPopupTemplate.h"
#include "game/scenes/screens/SceneSounds.h"
#include "game/shop/ButtonUnlockRandom.h"
#include "game/shop/ShopToolCloseButton.h"
#include "game/shop/ShopToolContentView.h"
#include "game/shop/ShopToolItemView.h"
#include "game/shop/ShopToolPopup.h"
#include "game/shop/ShopToolTabs.h"

namespace {

using engine::Centred;
using engine::Color;
using engine::Filling;
using engine::RectTransform;
using engine::TextRole;
using engine::Transform;
using engine::Vector2;
namespace kit = engine::kit;

constexpr Vector2 kPanelSize{960, 1500};
// Repeated here because the frame's constants are private to its own source and this popup makes
// its cross itself; to stay alike, both places have to change together.
constexpr float kCrossSize = 120;  // as the frame's own cross
constexpr float kCrossTop = 120;
constexpr float kPreviewY = 330;
constexpr Vector2 kPreviewSize{600, 450};
// Leaves 600 - 48 = 552 by 450 - 36 = 414, so a change to one number needs a matching change to
// the other.
constexpr Vector2 kPictureInset{24, 18};  // keeps the card's 4:3, the texture's
constexpr float kTabsY = 20;
constexpr Vector2 kTabSize{270, 120};
// Tabs 270 wide stand 20 apart, centred at -290, 0 and 290, and take 850 of the panel's 960.
constexpr float kTabStep = 290;
constexpr float kTabLabelMargin = 28;
constexpr float kItemsY = -230;
// Three cards fit the width: 3 x 250 + 2 x 40 = 830. A fourth would need 1120.
constexpr Vector2 kItemsSize{880, 270};
constexpr float kItemSide = 250;
constexpr float kItemSpacing = 40;
// Less than half the 40 between cards, so even two bordered neighbours would keep 12 between them.
constexpr float kFrame = 14;  // the current mark's border around a card
constexpr float kBuyY = -560;
constexpr Vector2 kBuySize{640, 180};
// A locked card: a warm brown face with a cream question mark.
constexpr Color kLockedFace{0.56f, 0.40f, 0.27f, 1};
constexpr Color kLockedMark{1.0f, 0.94f, 0.80f, 1};
constexpr Color kDisabledFace{0.60f, 0.55f, 0.50f, 1};  // light text still reads on it

struct TabSpec {
  const char* name;
  const char* key;
};
// The order is that of the contents array in BuildShopToolPopup: a tab and its content are matched
// by index alone.
constexpr TabSpec kTabs[] = {{"TabCarve", "ToolShop/Carve"}, {"TabCut", "ToolShop/Cut"}, {"TabPaint", "ToolShop/Paint"}};

void PlaceItems(RectTransform* row) {
  auto* grid = row->gameObject()->AddComponent<engine::GridLayoutGroup>();
  grid->cellSize = {kItemSide, kItemSide};
  grid->spacing = {kItemSpacing, kItemSpacing};
  // With one fixed row, further items widen the line instead of starting a second.
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  grid->childAlignment = engine::TextAnchor::MiddleCenter;
}

ButtonUnlockRandom* BuildBuyButton(RectTransform* content) {
  const engine::UiTheme& theme = kit::Theme();
  RectTransform* rect = Centred("Buy", content, {0, kBuyY}, kBuySize);
  const kit::ButtonFace face = kit::AddButtonFace(rect, "");
  auto* button = rect->gameObject()->AddComponent<ButtonUnlockRandom>();
  SceneSounds::PlayOnClick(button);
  // Two labels, the word above and the cost below, take the place of the kit's single one.
  face.label->gameObject()->SetActive(false);
  LocalizeLabel(kit::AddLabel(Centred("Label", rect, {0, 34}, {560, 70}), "", TextRole::Body, theme.colors.textOnColor),
                "ToolShop/Unlock");
  button->costView = kit::AddLabel(Centred("Cost", rect, {0, -34}, {560, 80}), "", TextRole::Number,
                                   theme.colors.textOnColor);
  button->image = face.panel.face;
  // Both states get the same sprite, so only the colour tells an enabled button from a disabled
  // one. The enabled colour is read from the face as the kit built it.
  button->spriteEnable = face.panel.face->sprite.get();
  button->spriteDisable = face.panel.face->sprite.get();
  button->colorEnable = face.panel.face->color;
  button->colorDisable = kDisabledFace;
  return button;
}

// View has to offer the four fields set here and, for the caller's array, convert to
// BaseAbstractContentView.
template <class View>
View* BuildContent(RectTransform* panel, const char* name, ButtonCloseShopToolPopup* close) {
  RectTransform* rect = Filling(name, panel);
  auto* view = rect->gameObject()->AddComponent<View>();
  RectTransform* row = Centred("Items", rect, {0, kItemsY}, kItemsSize);
  PlaceItems(row);
  // One card is built into the row at once as the template; further ones can be made with the
  // function stored next.
  view->templateItemView = BuildShopToolItemView(row);
  view->makeItemView = &BuildShopToolItemView;
  view->buttonUnlockRandom = BuildBuyButton(rect);
  view->buttonCloseShopToolPopup = close;
  rect->gameObject()->SetActive(false);
  return view;
}

ButtonTabView* BuildTab(RectTransform* panel, const TabSpec& spec, float x, BaseAbstractContentView* content) {
  const engine::UiTheme& theme = kit::Theme();
  RectTransform* rect = Centred(spec.name, panel, {x, kTabsY}, kTabSize);
  const kit::ButtonFace face = kit::AddButtonFace(rect, "");
  // One line clear of the rounded ends: a long translation shrinks.
  face.label->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
  face.label->rectTransform()->SetOffsetMin({kTabLabelMargin, 0});
  face.label->rectTransform()->SetOffsetMax({-kTabLabelMargin, 0});
  LocalizeLabel(face.label, spec.key);
  auto* tab = rect->gameObject()->AddComponent<ButtonTabView>();
  SceneSounds::PlayOnClick(tab);
  tab->targetImage = face.panel.face;
  // The sprite is the same in both states, so the shown tab differs only by its accent face and
  // its light text.
  tab->spriteActive = face.panel.face->sprite.get();
  tab->spriteInactive = face.panel.face->sprite.get();
  tab->colorActive = theme.colors.accent;
  tab->colorInactive = theme.colors.card;
  tab->colorTextActive = theme.colors.textOnColor;
  tab->colorTextInActive = theme.colors.text;
  tab->targetContent = content;
  return tab;
}

}  // namespace

// Serves all three tabs, so the cards are CarveItemView under the cut and paint contents too, and
// callers see them as CommonItemView. Later children are drawn over earlier ones: the border lies
// at the back, then the card and the picture, and the locked face covers them. All layers are left
// on here, for the view to switch.
CommonItemView* BuildShopToolItemView(Transform* parent) {
  engine::BuildScope scope;
  const engine::UiTheme& theme = kit::Theme();
  RectTransform* rect = Centred("Item", parent, {0, 0}, {kItemSide, kItemSide});
  auto* view = rect->gameObject()->AddComponent<CarveItemView>();

  RectTransform* current = Filling("Current", rect);
  // Negative insets push the accent panel 14 beyond the card on each side; the card hides the
  // rest, so only a border shows.
  current->SetOffsetMin({-kFrame, -kFrame});
  current->SetOffsetMax({kFrame, kFrame});
  kit::AddPanel(current, theme.colors.accent, kit::Shape::Rounded, false);
  view->currentView = current->gameObject();

  RectTransform* unlocked = Filling("Unlocked", rect);
  kit::AddPanel(unlocked, theme.colors.card);
  view->unlockedView = unlocked->gameObject();

  RectTransform* avatar = Centred("Avatar", rect, {0, 0}, {kItemSide - 30, kItemSide - 30});
  view->avatarView = engine::AddImage(avatar, Color::white);
  view->avatarView->raycastTarget = false;

  RectTransform* locked = Filling("Locked", rect);
  kit::AddPanel(locked, kLockedFace);
  kit::AddGlyph(Centred("Mark", locked, {0, 0}, {140, 140}), "?", kLockedMark);
  view->lockedView = locked->gameObject();
  return view;
}

ShopToolPopup* BuildShopToolPopup(Transform* container) {
  engine::BuildScope scope;
  const engine::UiTheme& theme = kit::Theme();
  const PopupFrame::Frame frame = PopupFrame::Build("ShopToolPopup", container, kPanelSize, "ToolShop/Title");
  auto* popup = frame.root->gameObject()->AddComponent<ShopToolPopup>();
  popup->dismissByBackey = true;

  RectTransform* preview = Centred("Preview", frame.panel, {0, kPreviewY}, kPreviewSize);
  kit::AddPanel(preview, theme.colors.card);
  // Inside the card's rounded corners.
  RectTransform* picture = Filling("Picture", preview);
  picture->SetOffsetMin(kPictureInset);
  picture->SetOffsetMax(-kPictureInset);
  auto* image = picture->gameObject()->AddComponent<engine::RawImage>();
  image->raycastTarget = false;
  popup->previewImage = image;

  // The frame's cross, on a button that follows the shown tab: each tab's
  // setup hands it its view.
  RectTransform* crossRect = engine::MakeRect("Close", frame.panel, {1, 1}, {1, 1},
                                              {-kCrossSize * 0.75f, -kCrossTop}, {kCrossSize, kCrossSize});
  const kit::ButtonFace crossFace = kit::AddButtonFace(crossRect, "\xC3\x97", kit::ButtonStyle::Quiet,
                                                       kit::Shape::Round);  // U+00D7
  auto* close = crossRect->gameObject()->AddComponent<ButtonCloseShopToolPopup>();
  SceneSounds::PlayOnClick(close);
  // AddCloseCross would make a button of its own, so this one is paired with its face by hand to
  // get the same closing.
  PopupFrame::ClosesPopup(KitButton{close, crossFace}, popup);

  BaseAbstractContentView* contents[] = {BuildContent<ContentCarveView>(frame.panel, "ContentCarve", close),
                                         BuildContent<ContentCutView>(frame.panel, "ContentCut", close),
                                         BuildContent<ContentPaintView>(frame.panel, "ContentPaint", close)};

  auto* tabs = frame.panel->gameObject()->AddComponent<TabStoreView>();
  for (int i = 0; i < 3; ++i)
    tabs->tabsView.push_back(BuildTab(frame.panel, kTabs[i], kTabStep * static_cast<float>(i - 1), contents[i]));
  tabs->defaultTab = tabs->tabsView.front();
  popup->tabStoreView = tabs;

  RectTransform* blocker = Filling("Blocker", frame.panel);
  // The image is fully transparent but still takes touches, so while switched on it keeps them
  // from the tabs, cards and buttons beneath. The gold pill hangs on the root, outside it.
  engine::AddImage(blocker, Color(0, 0, 0, 0));
  blocker->gameObject()->SetActive(false);
  popup->blocker = blocker->gameObject();

  BuildShopGoldView(frame.root);
  PopupFrame::Finish(frame, popup);
  return popup;
}
