#include "game/scenes/popups/ShopToolPopupTemplate.h"

#include "engine/core/Engine.h"
#include "game/scenes/popups/PopupFrame.h"
#include "game/shop/ShopToolPopup.h"

ShopToolPopup* BuildShopToolPopup(engine::Transform* container) {
  engine::BuildScope scope;
  const PopupFrame::Frame frame = PopupFrame::Build("ShopToolPopup", container, {960, 1500}, "ToolShop/Title");
  auto* popup = frame.root->gameObject()->AddComponent<ShopToolPopup>();
  popup->dismissByBackey = true;
  PopupFrame::AddCloseCross(frame, popup);
  PopupFrame::Finish(frame, popup);
  return popup;
}
