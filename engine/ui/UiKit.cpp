/*
 * Builds panels, buttons, labels, icons and progress bars by adding children and components to a
 * rectangle the caller has already made. Colours and sizes come from Theme() and sprites from
 * UiKitArt::Current(), which are the same engine service. AddButtonFace goes through AddPanel, and
 * AddPanel takes its corners from RadiusOf. Rectangles are measured once, during the call, so
 * anchors and size must be set beforehand; a later resize does not pick a new radius.
 */
#include "engine/ui/UiKit.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKitArt.h"

namespace engine::kit {
namespace {

// Corners never take more than half the shorter side, or they would squash.
// Only a rectangle of its own size (anchors together) is known while the
// screen is built; one stretched over its parent keeps the theme's radius.
float RadiusOf(const RectTransform* rect, Shape shape) {
  const Rect r = rect->rect();
  const float half = std::min(r.width(), r.height()) / 2;
  if (shape == Shape::Round) return half;
  const bool ownSize = rect->anchorMin() == rect->anchorMax();
  // With the default radius of 60, a 600 x 100 rectangle has half = 50 and gets 50, while 600 x
  // 170 has 85 and keeps 60. An empty rectangle keeps the theme's radius instead of dropping to 0.
  return ownSize && half > 0 ? std::min(Theme().cornerRadius, half) : Theme().cornerRadius;
}

Image* AddShadow(RectTransform* rect, float radius) {
  const UiTheme& theme = Theme();
  RectTransform* shadow = Filling("Shadow", rect);
  const float blur = theme.shadowBlur;
  // Grows the rectangle by the blur on each side, then lowers it: blur 28 and offset 12 give a
  // minimum of (-28, -40) and a maximum of (28, 16). The margin must equal the blur baked into the
  // sprite, or the solid part would not match the face.
  shadow->SetOffsetMin({-blur, -blur - theme.shadowOffset});
  shadow->SetOffsetMax({blur, blur - theme.shadowOffset});
  Image* image = AddImage(shadow, theme.colors.shadow, UiKitArt::Current().Shadow(radius), Image::Type::Sliced);
  // The shadow reaches past the panel, so taking hits would block touches outside the visible
  // face.
  image->raycastTarget = false;
  return image;
}

struct ButtonColours {
  Color fill;
  Color text;
};

ButtonColours ColoursOf(ButtonStyle style) {
  const UiTheme::Palette& colors = Theme().colors;
  switch (style) {
    case ButtonStyle::Main: return {colors.accent, colors.textOnColor};
    case ButtonStyle::Reward: return {colors.reward, colors.textOnColor};
    case ButtonStyle::Quiet: return {colors.panel, colors.text};
  }
  // Reached only by a value outside the enum, which is drawn as Main.
  return {colors.accent, colors.textOnColor};
}

}  // namespace

const UiTheme& Theme() { return UiKitArt::Current().theme(); }

Canvas* NewSceneCanvas(const std::string& name, bool withEventSystem, int sortingOrder) {
  if (withEventSystem && !EventSystem::current() && !FindObjectOfType<EventSystem>()) NewEventSystem();
  GameObject* root = GameObject::CreateWith<RectTransform>(name);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  root->AddComponent<CanvasScaler>();
  return canvas;
}

EventSystem* NewEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

Panel AddPanel(RectTransform* rect, Color color, Shape shape, bool shadow) {
  Panel panel;
  panel.rect = rect;
  // Measured once and shared, so the shadow's corners follow the face's.
  const float radius = RadiusOf(rect, shape);
  if (shadow) panel.shadow = AddShadow(rect, radius);
  panel.face = AddImage(Filling("Face", rect), color, UiKitArt::Current().Rounded(radius), Image::Type::Sliced);
  return panel;
}

ButtonFace AddButtonFace(RectTransform* rect, std::string text, ButtonStyle style, Shape shape) {
  const ButtonColours colours = ColoursOf(style);
  ButtonFace face;
  face.panel = AddPanel(rect, colours.fill, shape, true);
  // Added after the panel, so the text is drawn over the face.
  face.label = AddLabel(Filling("Label", rect), std::move(text), TextRole::Button, colours.text);
  return face;
}

Text* AddLabel(RectTransform* rect, std::string text, TextRole role, Color color) {
  const UiTheme& theme = Theme();
  const UiTextStyle& style = theme.style(role);
  Text* label = engine::AddLabel(rect, std::move(text), style.size, color, style.face);
  label->resizeTextForBestFit = true;
  label->resizeTextMaxSize = style.size;
  // A style smaller than the theme's minimum lowers the minimum to its own size, so the best-fit
  // range never inverts.
  label->resizeTextMinSize = std::min(theme.minTextSize, style.size);
  return label;
}

Text* AddLabel(RectTransform* rect, std::string text, TextRole role) {
  return AddLabel(rect, std::move(text), role, Theme().colors.text);
}

Text* AddGlyph(RectTransform* rect, std::string glyph, Color color) {
  // The fraction is cut off: 90.7 x 120 gives 90. An empty rectangle gives 0, which the uses below
  // raise to 1.
  const int side = static_cast<int>(std::min(rect->rect().width(), rect->rect().height()));
  Text* label = engine::AddLabel(rect, std::move(glyph), std::max(side, 1), color, FontFace::Bold);
  label->resizeTextForBestFit = true;
  label->resizeTextMaxSize = std::max(side, 1);
  // A glyph is a picture, so it may shrink below the theme's minTextSize.
  label->resizeTextMinSize = 1;
  return label;
}

Image* AddIcon(RectTransform* rect, Sprite* picture, Color tint) {
  Image* icon = AddImage(rect, tint, picture);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  return icon;
}

Image* AddIcon(RectTransform* rect, Texture2D* picture, Color tint) {
  // The cast chooses the Sprite overload; a bare nullptr would fit both pointer types and not
  // compile.
  Image* icon = AddIcon(rect, static_cast<Sprite*>(nullptr), tint);
  icon->texture = picture;
  return icon;
}

ProgressBar* AddProgressBar(RectTransform* rect, Color fill, float value) {
  // A bar shows; it takes no presses meant for what lies under it.
  AddPanel(rect, Theme().colors.track, Shape::Round, false).face->raycastTarget = false;
  auto* bar = rect->gameObject()->AddComponent<ProgressBar>();
  RectTransform* fillRect = NewRect("Fill", rect);
  // Height 40 with padding 4 leaves 32, so the fill's corners are 16. The floor of 1 covers a bar
  // no taller than its padding.
  const float inner = std::max(rect->rect().height() - 2 * bar->padding, 1.0f);
  AddImage(fillRect, fill, UiKitArt::Current().Rounded(inner / 2), Image::Type::Sliced)->raycastTarget = false;
  bar->fill = fillRect;
  // Comes after fill is assigned, so the bar has its rectangle when the first value arrives.
  bar->SetValue(value);
  return bar;
}

}  // namespace engine::kit
