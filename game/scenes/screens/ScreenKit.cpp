/*
 * Dresses rectangles the caller has already placed with the kit's panels, labels and pictures, and
 * returns the parts the caller still has to wire. Translated labels are made by the kit first and
 * then tied to their key, and buttons get their click sound on top. Several functions read the
 * rectangle's size while building, so it must be final before the call: margins, glyphs and faces
 * are not worked out again here.
 */
#include "game/scenes/screens/ScreenKit.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBuilders.h"
#include "foundation/scene/InstancedAssetsDestroyer.h"
#include "framework/localization/LocalizedLabel.h"
#include "game/scenes/screens/SceneSounds.h"

namespace ScreenKit {
namespace {

namespace kit = engine::kit;

const engine::Vector2 kRibbonSize(600, 130);
const engine::Vector2 kPriceSize(480, 150);
// Larger than the theme's numbers: the offer is the card's point.
constexpr int kPriceTextSize = 96;
constexpr float kLabelMargin = 40;  // between a button's label and its ends

// A rounded square of one colour with the kit's corners for a rectangle of
// this size, as a sliced sprite owned by owner.
engine::Sprite* MakeFace(InstancedAssetsDestroyer* owner, const std::string& name, engine::Vector2 size,
                         engine::Color color) {
  // Half the shorter side is the limit, so opposite corners cannot overlap; the floor of 1 keeps a
  // usable radius for a rectangle without size.
  const float radius = std::max(1.0f, std::min(kit::Theme().cornerRadius, std::min(size.x, size.y) * 0.5f));
  // The texture holds just the corners and 2 pixels between them for the slicing to stretch: a
  // radius of 40 gives 82 pixels a side, whatever the button's size.
  engine::RoundedSquare square = engine::MakeRoundedSquare(name, 2 * static_cast<int>(radius) + 2, radius, true);
  std::vector<engine::Color32> pixels = square.texture->GetPixels32();
  const engine::Color32 tint(color);
  // Alpha is left alone because it carries the rounded outline. The alpha of the requested colour
  // is therefore ignored.
  for (engine::Color32& p : pixels) {
    p.r = tint.r;
    p.g = tint.g;
    p.b = tint.b;
  }
  square.texture->SetPixels32(pixels);
  square.texture->Apply();
  // The owner takes both, since the sprite draws from the texture and needs it for as long as it
  // is shown. After the moves square is empty, so the result has to come from AddObject.
  owner->AddObject(std::move(square.texture));
  return owner->AddObject(std::move(square.sprite));
}

}  // namespace

engine::Text* AddText(engine::RectTransform* rect, const std::string& key, const std::string& english,
                      engine::TextRole role) {
  return LocalizeLabel(kit::AddLabel(rect, english, role), key);
}

engine::Text* AddText(engine::RectTransform* rect, const std::string& key, const std::string& english,
                      engine::TextRole role, engine::Color color) {
  return LocalizeLabel(kit::AddLabel(rect, english, role, color), key);
}

KitButton AddButton(engine::RectTransform* rect, const std::string& key, const std::string& english,
                    kit::ButtonStyle style, kit::Shape shape) {
  KitButton button = MakeKitButton(rect, english, style, shape);
  // One line, clear of the rounded ends: a long word or translation
  // shrinks rather than wraps.
  engine::Text* label = button.face.label;
  label->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
  // Narrow buttons get a tenth of their width: 300 gives 30, while from 400 up the limit of 40
  // holds.
  const float margin = std::min(kLabelMargin, rect->rect().width() * 0.1f);
  label->rectTransform()->SetOffsetMin({margin, 0});
  label->rectTransform()->SetOffsetMax({-margin, 0});
  LocalizeLabel(button.face.label, key);
  SceneSounds::PlayOnClick(button.button);
  return button;
}

KitButton AddGlyphButton(engine::RectTransform* rect, const std::string& glyph, kit::ButtonStyle style) {
  KitButton button = MakeKitButton(rect, "", style, kit::Shape::Round);
  // The glyph fills most of the disc, bolder than a word would be.
  const engine::Vector2 side = rect->rect().size() * 0.68f;
  // The kit's empty label is switched off but kept, because its colour is the one used for the
  // glyph.
  button.face.label->gameObject()->SetActive(false);
  kit::AddGlyph(engine::Centred("Glyph", rect, {0, 0}, side), glyph, button.face.label->color);
  SceneSounds::PlayOnClick(button.button);
  return button;
}

engine::RectTransform* AddHint(engine::RectTransform* rect, const std::string& key, const std::string& english) {
  const kit::Panel panel = kit::AddPanel(rect, kit::Theme().colors.panel, kit::Shape::Round);
  panel.face->raycastTarget = false;
  // The shadow is a picture of its own and could stop a drag even when the face lets it through. A
  // panel may come without one.
  if (panel.shadow) panel.shadow->raycastTarget = false;
  AddText(engine::MakeRect("Label", rect, {0, 0}, {1, 1}, {0, 0}, {-60, 0}), key, english, engine::TextRole::Body);
  return rect;
}

engine::GameObject* AddBlocker(engine::Transform* parent, const std::string& name, bool on) {
  engine::RectTransform* rect = engine::Filling(name, parent);
  // Alpha 0 makes the picture invisible, but it still takes hits; without a picture the rectangle
  // would catch nothing.
  engine::AddImage(rect, engine::Color(0, 0, 0, 0))->raycastTarget = true;
  rect->gameObject()->SetActive(on);
  return rect->gameObject();
}

engine::RectTransform* AddCoin(engine::RectTransform* rect) {
  if (auto* picture = engine::Resources::Load<engine::Texture2D>(kCoinPicture)) {
    kit::AddIcon(rect, picture);
    return rect;
  }
  const engine::UiTheme::Palette& colors = kit::Theme().colors;
  kit::AddPanel(rect, colors.gold, kit::Shape::Round, false).face->raycastTarget = false;
  // The lighter disc leaves a gold rim: on a coin 120 wide it is 96 wide, with 12 showing all
  // round.
  kit::AddPanel(engine::Centred("Lit face", rect, {0, 0}, rect->rect().size() * 0.8f), colors.goldLight,
                kit::Shape::Round, false)
      .face->raycastTarget = false;
  return rect;
}

engine::Text* AddRibbon(engine::RectTransform* card, const std::string& text) {
  const engine::UiTheme::Palette& colors = kit::Theme().colors;
  // Centred on the card's top edge, so of its 130 units 65 stand above the card and 65 lie over
  // it.
  engine::RectTransform* ribbon = engine::MakeRect("Ribbon", card, {0.5f, 1}, {0.5f, 1}, {0, 0}, kRibbonSize);
  kit::AddPanel(ribbon, colors.accent, kit::Shape::Round).face->raycastTarget = false;
  return kit::AddLabel(engine::MakeRect("Title", ribbon, {0, 0}, {1, 1}, {0, 0}, {-60, 0}), text,
                       engine::TextRole::Title, colors.textOnColor);
}

engine::Text* AddPrice(engine::RectTransform* card, float y) {
  const engine::UiTheme::Palette& colors = kit::Theme().colors;
  engine::RectTransform* pill = engine::MakeRect("Price", card, {0.5f, 1}, {0.5f, 1}, {0, y}, kPriceSize);
  kit::AddPanel(pill, colors.gold, kit::Shape::Round, false).face->raycastTarget = false;
  // The coin is 120 wide with its centre 79 from the pill's left end, so it covers 19 to 139.
  AddCoin(engine::MakeRect("Coin", pill, {0, 0.5f}, {0, 0.5f}, {kPriceSize.y * 0.5f + 4, 0},
                           {kPriceSize.y - 30, kPriceSize.y - 30}));
  // Shifted right by 60 and narrowed by 160, the amount covers 140 to 460 of the pill's 480: it
  // starts just after the coin and keeps 20 clear at the right. Changing the coin's size means
  // changing these factors too.
  engine::Text* price = kit::AddLabel(engine::MakeRect("Amount", pill, {0, 0}, {1, 1}, {kPriceSize.y * 0.4f, 0},
                                                       {-kPriceSize.y * 0.8f - 40, 0}),
                                      "", engine::TextRole::Number);
  // Both sizes are raised, since a label that fits itself to its rectangle is capped by
  // resizeTextMaxSize and would stay at the theme's limit.
  price->fontSize = kPriceTextSize;
  price->resizeTextMaxSize = kPriceTextSize;
  return price;
}

TarsinExtra::ToggleSprite* AddToggleFaces(const KitButton& button, engine::Color on, engine::Color off) {
  engine::GameObject* go = button.button->gameObject();
  // An owner already on the button is reused, so its pictures stay together in one component.
  auto* owner = go->GetComponent<InstancedAssetsDestroyer>();
  if (!owner) owner = go->AddComponent<InstancedAssetsDestroyer>();
  engine::Image* face = button.face.panel.face;
  const engine::Vector2 size = button.face.panel.rect->rect().size();
  auto* toggle = go->AddComponent<TarsinExtra::ToggleSprite>();
  toggle->image = face;
  toggle->spriteOn = MakeFace(owner, go->name() + " on", size, on);
  toggle->spriteOff = MakeFace(owner, go->name() + " off", size, off);
  // The colour is in the pictures now.
  face->color = engine::Color::white;
  // Shows the on face at once; until a first update the image would keep the kit's own sprite, now
  // without its colour.
  toggle->UpdateSprite(true);
  return toggle;
}

ScrolledList AddScrolledList(engine::RectTransform* viewport, ScrollAxis axis) {
  const bool vertical = axis == ScrollAxis::Vertical;
  engine::AddImage(viewport, engine::Color(1, 1, 1, 0));
  viewport->gameObject()->AddComponent<engine::RectMask2D>();

  engine::RectTransform* content = engine::NewRect("Content", viewport);
  // A vertical list hangs from the top edge, a horizontal one starts at the left.
  if (vertical) {
    // Stretched across the viewport and pinned to its top. With the pivot on that edge too, added
    // height goes downwards; a centred pivot would push the first items out above the viewport.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
  } else {
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
  }
  content->SetAnchoredPosition({0, 0});
  // Zero means the viewport's own size across the list, where the anchors stretch, and no length
  // along it until the fitter sets one.
  content->SetSizeDelta({0, 0});
  engine::GameObject* object = content->gameObject();
  engine::HorizontalOrVerticalLayoutGroup* layout =
      vertical ? static_cast<engine::HorizontalOrVerticalLayoutGroup*>(object->AddComponent<engine::VerticalLayoutGroup>())
               : object->AddComponent<engine::HorizontalLayoutGroup>();
  // Only the scrolling axis is fitted; the other keeps the size its anchors give.
  auto* fitter = content->gameObject()->AddComponent<engine::ContentSizeFitter>();
  (vertical ? fitter->verticalFit : fitter->horizontalFit) = engine::ContentSizeFitter::FitMode::PreferredSize;

  auto* scroll = viewport->gameObject()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = !vertical;
  scroll->vertical = vertical;
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  return {content, layout, scroll};
}

}  // namespace ScreenKit
