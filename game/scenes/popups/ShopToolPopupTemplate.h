#pragma once
// The template of ShopToolPopup: on the kit's popup panel, the picture of
// the preview at the top, the three tabs under it, then the shown tab's
// tools as cards in a row and its buy button, and the cross closing it.
// The blocker covers the whole panel while a tab runs an unlock.

namespace engine {
class Transform;
}
class ShopToolPopup;
class CommonItemView;

// Built under the popup container; switched off until shown.
ShopToolPopup* BuildShopToolPopup(engine::Transform* container);

// One tool card under parent (the row of a tab's tools).
CommonItemView* BuildShopToolItemView(engine::Transform* parent);
