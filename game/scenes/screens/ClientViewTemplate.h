#pragma once
// The template of ClientView, the customer card of the won screen: a white
// card in the lower half (the product stays in sight above it) under an
// orange "CLIENT 1/3" ribbon; the customer's portrait beside a cream bubble
// with the review; the offer on a gold pill; the market range below it; and
// the buttons: SELL (accept), and in one place either NEXT OFFER or the
// teal BEST OFFER video button.

namespace engine {
class Transform;
}
class ClientView;

namespace ClientViewTemplate {

// Builds the view under parent, switched off, and wires its fields.
ClientView* Build(engine::Transform* parent);

}  // namespace ClientViewTemplate
