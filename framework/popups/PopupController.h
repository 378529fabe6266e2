#pragma once
// Vantle::PopupController: the game's popup controller. Instance is found in
// the scene on first use and kept while it lives. The back key with no
// popup open does nothing.

#include <any>

#include "engine/core/Ref.h"
#include "framework/popups/AbstractPopupController.h"

namespace Vantle {

class PopupController : public AbstractPopupController {
 public:
  static constexpr const char* FullTypeName = "Vantle.PopupController";

  static PopupController* Instance();
  static void ResetForTests() { instance_.Reset(); }

  void OnNoPopupToDismiss() override {}

  // Opens the shop over whatever is open, unless a shop (TShop or a class
  // derived from it) is on top already. The shop class belongs to the game,
  // so it is named at the call: ShowShopPopup<ShopPopup>().
  template <class TShop>
  void ShowShopPopup() {
    PopupContainer* container = Container();
    if (container && dynamic_cast<TShop*>(container->Current())) return;
    Show<TShop>(true, std::any{}, false, true);
  }

 private:
  static inline engine::Ref<PopupController> instance_;
};

}  // namespace Vantle
