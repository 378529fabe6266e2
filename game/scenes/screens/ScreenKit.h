#pragma once
// What the screens' templates share, in the kit's look (engine/ui/UiKit.h):
// translated labels and buttons, hint pills that let fingers through to the
// piece, blockers that swallow every press, the coin picture, and a face
// pair for buttons that show when they are off.
//
// Every button made here plays the sound manager's "button" clip on click
// (SceneSounds.h).
//
// Texts are keys of the translation table; each label starts with its
// English text, which stays when a table lacks the key (the lack is logged).
// Sizes are reference units (1080 x 1920).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiKit.h"
#include "framework/uikit/KitButton.h"
#include "framework/uikit/ToggleSprite.h"

namespace ScreenKit {

// The name of the coin picture drawn by tools/contentgen.
constexpr const char* kCoinPicture = "Game/coin";

// A label with the translation of key (english until one is found).
engine::Text* AddText(engine::RectTransform* rect, const std::string& key, const std::string& english,
                      engine::TextRole role);
engine::Text* AddText(engine::RectTransform* rect, const std::string& key, const std::string& english,
                      engine::TextRole role, engine::Color color);

// A kit button whose label is the translation of key.
KitButton AddButton(engine::RectTransform* rect, const std::string& key, const std::string& english,
                    engine::kit::ButtonStyle style = engine::kit::ButtonStyle::Main,
                    engine::kit::Shape shape = engine::kit::Shape::Rounded);
// A round kit button showing one glyph (a gear, an arrow).
KitButton AddGlyphButton(engine::RectTransform* rect, const std::string& glyph,
                         engine::kit::ButtonStyle style = engine::kit::ButtonStyle::Quiet);

// A cream pill with a translated hint; it takes no hits, so a drag over it
// still reaches the piece.
engine::RectTransform* AddHint(engine::RectTransform* rect, const std::string& key, const std::string& english);

// A clear rectangle over the whole parent that takes every press; switched
// off unless on. Made last, it lies over everything built before it.
engine::GameObject* AddBlocker(engine::Transform* parent, const std::string& name, bool on = false);

// The coin picture in rect, taking no hits; a gold disc when the picture
// cannot be loaded.
engine::RectTransform* AddCoin(engine::RectTransform* rect);

// The orange ribbon across the top edge of a card, with a light title
// (the customer count, "SOLD!"); the title's text is returned.
engine::Text* AddRibbon(engine::RectTransform* card, const std::string& text);
// A price on a gold pill across the card at y below its top; the price's
// text is returned.
engine::Text* AddPrice(engine::RectTransform* card, float y);

// Gives the button two faces for a ToggleSprite: `on` the button's own
// colour, `off` a muted one. The pictures belong to the button's object.
// The returned toggle is on the button's object, showing on.
TarsinExtra::ToggleSprite* AddToggleFaces(const KitButton& button, engine::Color on, engine::Color off);

// A list dragged along one axis inside viewport: a clear picture that takes
// the drags starting between items, the clip, the content rectangle that
// grows with its items from the start edge, laid out along the axis by its
// layout group (spacing, padding and child control are the caller's), and
// the clamped scroll over it.
struct ScrolledList {
  engine::RectTransform* content = nullptr;
  engine::HorizontalOrVerticalLayoutGroup* layout = nullptr;
  engine::ScrollRect* scroll = nullptr;
};
enum class ScrollAxis { Horizontal, Vertical };
ScrolledList AddScrolledList(engine::RectTransform* viewport, ScrollAxis axis);

}  // namespace ScreenKit
