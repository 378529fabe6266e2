#pragma once
// The frame every game popup is built in, in the kit's look: a root that
// fills the popup container (switched off until shown), a cream panel with
// rounded corners and a soft shadow in the middle, left uncovered by the
// dim layer, and a bold dark brown title at its top. Buttons that close
// the popup close it once per opening.
//
// Sounds: every opening of a finished frame plays the sound manager's
// "popup" clip (coming back from under another popup is no opening), and
// every button made here plays "button" on click (SceneSounds.h).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "framework/uikit/KitButton.h"

namespace Vantle {
class Popup;
}

namespace PopupFrame {

struct Frame {
  engine::RectTransform* root = nullptr;
  engine::RectTransform* panel = nullptr;
};

// The root "name" under container and the panel of `size` on it, its title
// the translation of titleKey. The popup component goes on frame.root.
Frame Build(const std::string& name, engine::Transform* container, engine::Vector2 panelSize,
            const std::string& titleKey);

// The panel becomes the popup's uncovered zone, each opening plays the
// opening sound; the root is switched off.
void Finish(const Frame& frame, Vantle::Popup* popup);

// The round quiet cross at the panel's top right corner, closing the popup.
KitButton AddCloseCross(const Frame& frame, Vantle::Popup* popup);
// A button on the panel whose label is the translation of key.
KitButton AddButton(engine::RectTransform* panel, const std::string& name, engine::Vector2 position,
                    engine::Vector2 size, const std::string& key,
                    engine::kit::ButtonStyle style = engine::kit::ButtonStyle::Main);
// A button on the panel labelled with text as it stands: for tester-facing
// words that are not in the translation table.
KitButton AddTextButton(engine::RectTransform* panel, const std::string& name, engine::Vector2 position,
                        engine::Vector2 size, const std::string& text,
                        engine::kit::ButtonStyle style = engine::kit::ButtonStyle::Main);
// Clicks on button close popup, once per opening.
void ClosesPopup(const KitButton& button, Vantle::Popup* popup);
// The video mark at the left end of a button that plays a rewarded video.
void AddVideoMark(const KitButton& button);

// A white card across the panel at height y, with the translation of key
// at its left; what the row shows at its right goes on the returned card.
engine::RectTransform* AddRow(engine::RectTransform* panel, const std::string& name, float y, const std::string& key);

}  // namespace PopupFrame
