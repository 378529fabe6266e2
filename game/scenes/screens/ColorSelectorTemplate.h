#pragma once
// The template of the colour selector, the strip of paint colours on the
// game screen in stage Paint: a cream pill holding a strip that scrolls
// sideways, one row of tall rounded swatches per usable colour set (the rim
// in the colour's outline, the face in its paint colour; the current swatch
// stands taller), thin upright separators between the rows, and the round
// "+" button of the colour shop at the right end.

namespace engine {
class RectTransform;
}
class ColorSelectorView;

namespace ColorSelectorTemplate {

// Builds the selector filling place (its rows come on its first frame).
ColorSelectorView* Build(engine::RectTransform* place);

}  // namespace ColorSelectorTemplate
