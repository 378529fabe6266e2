#pragma once
// The template of ShopPopup: on the kit's popup panel, the gold pill over
// the panel's top edge, the title and the cross, the list of colour sets
// scrolled in a viewport (a white card per set: the name, the swatches,
// the price on the buy button or a check mark once owned) and the video
// button that gives gold at the bottom.

#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine
class AbstractShopNoti;
class GoldView;
class ShopItemView;
class ShopPopup;

// Built under the popup container; switched off until shown.
ShopPopup* BuildShopPopup(engine::Transform* container);

// One row of the list under parent (the list's content).
ShopItemView* BuildShopItemView(engine::Transform* parent);

// The gold counter of a shop popup, laid over the screens' cash counter
// (same place and size) above the popup's dimming, so the gold the shop
// spends stays lit while it is open.
GoldView* BuildShopGoldView(engine::RectTransform* popupRoot);

// A shop badge's marker at the top right corner of a shop button: a small
// disc in the reward colour, rimmed in white, switched off; it becomes the
// badge's contentRoot. Returns the badge.
AbstractShopNoti* AddShopNotiMarker(engine::RectTransform* button, AbstractShopNoti* noti);
