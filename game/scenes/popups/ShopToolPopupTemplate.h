#pragma once
// The template of ShopToolPopup: for now its title and the cross closing
// it, on the panel the shop's tabs and items will fill.

namespace engine {
class Transform;
}
class ShopToolPopup;

// Built under the popup container; switched off until shown.
ShopToolPopup* BuildShopToolPopup(engine::Transform* container);
