#pragma once
// The UI kit: builders for screens and popups in one look, the theme's
// (UiTheme.h), over the shared pictures of UiKitArt.h and the plain
// builders of UiBuilders.h. Every builder works on a rectangle made with
// those (MakeRect, Centred, Filling, Place...) and returns what it added:
//
//   Canvas* canvas = kit::NewSceneCanvas("Canvas", true);
//   RectTransform* card = Centred("Card", canvas->transform(), {0, 60}, {920, 1320});
//   kit::AddPanel(card, kit::Theme().colors.card);
//   kit::AddLabel(Centred("Title", card, {0, 270}, {800, 120}), "Hello", TextRole::Title);
//   kit::AddButtonFace(Centred("Play", card, {0, -300}, {600, 170}), "PLAY");
//
// A panel is drawn by two children of its rectangle, "Shadow" (when asked)
// then "Face"; whatever is added to the rectangle afterwards is drawn over
// them. The face takes hits, so a panel blocks touches to what lies under
// it, and presses on it reach the handlers on the rectangle's own object
// (a button behaviour goes there). Moving, scaling or hiding the rectangle
// takes the shadow along.
//
// The kit draws and lays out; pressing is the caller's: a button face goes
// under a behaviour of the layer that owns it (framework/uikit's KitButton
// puts it on a press-and-scale button).

#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTheme.h"
#include "engine/ui/ValueLabel.h"

namespace engine {

class Canvas;
class EventSystem;
class Sprite;
class Texture2D;

namespace kit {

// The current engine's theme.
const UiTheme& Theme();

// A scene's own root canvas: an object with a RectTransform, a Canvas at
// sortingOrder and a CanvasScaler (reference 1080 x 1920). withEventSystem
// makes an event system first, on an object of its own, unless the engine
// has one.
Canvas* NewSceneCanvas(const std::string& name = "Canvas", bool withEventSystem = false, int sortingOrder = 0);
// An event system on an object of its own. Made before anything else of a
// scene, its input step comes before every other Update.
EventSystem* NewEventSystem();

// Rounded: the theme's corner radius, or half the shorter side when that is
// less and the rectangle has a size of its own (its anchors together).
// Round: corners of half the shorter side as the rectangle is when built:
// a pill, or a disc on a square (give it a size of its own).
enum class Shape { Rounded, Round };

struct Panel {
  RectTransform* rect = nullptr;
  Image* face = nullptr;
  Image* shadow = nullptr;  // null without one
};
Panel AddPanel(RectTransform* rect, Color color, Shape shape = Shape::Rounded, bool shadow = true);

// Main: the accent fill with light text. Reward: the reward colour (videos,
// rewards) with light text. Quiet: a cream fill with dark text.
enum class ButtonStyle { Main, Reward, Quiet };

struct ButtonFace {
  Panel panel;
  Text* label = nullptr;  // on a child "Label" filling the button
};
ButtonFace AddButtonFace(RectTransform* rect, std::string text, ButtonStyle style = ButtonStyle::Main,
                         Shape shape = Shape::Rounded);

// A text centred in rect in the role's face and size, shrinking to fit a
// long text (a translation) down to the theme's smallest size; it takes no
// hits. Without a colour, the theme's text colour.
Text* AddLabel(RectTransform* rect, std::string text, TextRole role, Color color);
Text* AddLabel(RectTransform* rect, std::string text, TextRole role);
// A glyph drawn as a picture (a cross, a tick): bold, as large as the
// rectangle holds.
Text* AddGlyph(RectTransform* rect, std::string glyph, Color color);

// A picture kept in its aspect inside rect, tinted; it takes no hits.
Image* AddIcon(RectTransform* rect, Sprite* picture, Color tint = Color::white);
Image* AddIcon(RectTransform* rect, Texture2D* picture, Color tint = Color::white);

// A track in the theme's track colour with a fill of `fill` (ProgressBar.h).
ProgressBar* AddProgressBar(RectTransform* rect, Color fill, float value = 0);

// Keeps label showing format(read()): read each frame, formatted when it
// changes (ValueLabel.h).
template <class Read, class Format>
  requires std::invocable<Read&> && (!std::is_void_v<std::invoke_result_t<Read&>>)
ValueLabel<std::decay_t<std::invoke_result_t<Read&>>>* BindLabel(Text* label, Read read, Format format) {
  using T = std::decay_t<std::invoke_result_t<Read&>>;
  auto* binding = label->gameObject()->AddComponent<ValueLabel<T>>();
  binding->read = std::move(read);
  binding->format = std::move(format);
  binding->Refresh();
  return binding;
}

// Writes format(args...) into label on every invocation of event; the
// handler belongs to the label, so it goes when the label is destroyed.
template <class... Args, class Format>
Text* BindLabel(Text* label, Event<Args...>& event, Format format) {
  event.Add(label, [label, format = std::move(format)](Args... args) { label->text = format(args...); });
  return label;
}

}  // namespace kit
}  // namespace engine
