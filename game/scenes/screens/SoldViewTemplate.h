#pragma once
// The template of SoldView, the sale card of the won screen: a white card
// under an orange "SOLD!" ribbon with the product's picture on a cream
// tile, the price on a gold pill, the teal x2 video button and, below it,
// the quiet "No, thanks" (nothankView), which the view shows after a moment.

namespace engine {
class Transform;
}
class SoldView;

namespace SoldViewTemplate {

// Builds the view under parent, switched off, and wires its fields.
SoldView* Build(engine::Transform* parent);

}  // namespace SoldViewTemplate
