#pragma once
// The template of GameUI, the screen during play, with one group per stage
// (all off; GameUI switches them):
//   stage1  the "drag to carve" hint at the bottom
//   stage2  the round HOLD button (a Switcher, on while the finger that
//           pressed it is down, wherever it has moved) under a "hold to
//           cut" hint
//   stage3  the place of the colour selector and the NEXT button, whose
//           face goes muted while it is off (its ToggleSprite)
// and the restart button at the top left, in every stage. Hints take no
// hits, so a drag that crosses them still carves and paints.

namespace engine {
class Transform;
}
class GameUI;

namespace GameUITemplate {

// Where the colour selector goes: the object of this name below stage3.
constexpr const char* kColorSelectorPlace = "Color Selector";

// Builds the screen under the interface root, switched off, and wires its
// fields; the colour selector is built in its place below stage3.
GameUI* Build(engine::Transform* uiRoot);

}  // namespace GameUITemplate
