#pragma once
// The template of CommonUI, the overlay over every screen (separated, so it
// stays while the main screens change): the cash counter with the coin at
// the top centre, the settings button at the top right, and the two parents
// of the flying coins. The one below popups is drawn over the screens and
// the counter; the one above popups is a canvas of its own, sorted over
// every popup. Nothing of it takes a press but the counter and the button.

#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class CommonUI;

namespace CommonUITemplate {

// Drawn over a popup canvas of any order below this.
constexpr int kCoinsOverPopupsSortingOrder = 1000;
// The coin's side in reference units.
constexpr float kCoinSize = 96;
// The cash counter: its centre below the top edge, its size and its coin's.
// A shop popup lays its own gold counter over it (ShopPopupTemplate).
constexpr float kCounterY = -100;
constexpr engine::Vector2 kCounterSize{440, 120};
constexpr float kCounterCoin = 100;

// Builds the overlay under the interface root (last, so it lies on top of
// the screens) and wires its fields; it is shown.
CommonUI* Build(engine::Transform* uiRoot);

// One flying coin (CommonUI::flyingCashPrefab).
engine::RectTransform* BuildCoin(engine::Transform* parent);

}  // namespace CommonUITemplate
