#pragma once
// ShopToolPopup: the tool shop. A tab per tool kind (carving, cutting,
// painting), each a content view of the kind's tools with a buy button for
// a random unlock, and a picture of the selected tool turning in the
// preview region. Opened by the home screen's tool button and by the game
// controller (once per installation, when a locked tool is affordable).
//
// While a tab runs an unlock, the blocker covers the popup so nothing else
// can be tapped (the close button of the tab is off as well). The preview
// region is switched on while the popup is open; without one in the scene
// the picture is hidden.

#include <any>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "framework/popups/Popup.h"

class BaseAbstractContentView;
class TabStoreView;

class ShopToolPopup : public Vantle::Popup {
 public:
  static constexpr const char* FullTypeName = "ShopToolPopup";

  TabStoreView* tabStoreView = nullptr;
  engine::GameObject* blocker = nullptr;
  // Shows the preview region's texture.
  engine::RawImage* previewImage = nullptr;

  // The content views among the popup's children, found on first use.
  const std::vector<BaseAbstractContentView*>& views();

  void OnBeginShow(const std::any& data, bool animated) override;
  void OnShown() override;
  void OnDismissed() override;
  void ContentViewButtonUnlockStatusChanged();

 private:
  void StopFollowingViews();

  std::vector<BaseAbstractContentView*> views_;
  bool viewsFound_ = false;
};
