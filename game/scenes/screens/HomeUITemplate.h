#pragma once
// The template of HomeUI, the home screen in front of the piece waiting on
// its table: the orange PLAY button at the bottom (tapToPlay), the tool-shop
// button at the bottom left (opens ShopToolPopup), the first-open welcome
// card above the play button, a place under the cash bar for the workshop's
// progress bar, and the two blockers over everything (both off; HomeUI
// switches them).
//
// The middle of the screen stays clear: the piece is seen there.

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class HomeUI;

namespace HomeUITemplate {

// Where the workshop's bar goes: the object of this name below content.
constexpr const char* kWorkshopBarPlace = "Workshop Bar";

// Builds the screen under the interface root, switched off, and wires its
// fields.
HomeUI* Build(engine::Transform* uiRoot);

}  // namespace HomeUITemplate
