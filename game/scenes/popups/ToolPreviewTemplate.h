#pragma once
// The tool shop's preview region: far from the workshop and the level (out
// of reach of their cameras), a turntable and an orthographic camera that
// draws it into a 4:3 texture on the card's white. Switched off until the
// shop opens.

namespace engine {
class Transform;
}
class ShopToolPreviewRegion;

ShopToolPreviewRegion* BuildShopToolPreviewRegion(engine::Transform* parent = nullptr);
