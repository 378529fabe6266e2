#pragma once
// ShopPopup: the colour shop. A scrolled list of every colour set of the
// catalogue, one row (ShopItemView) each in catalogue order, and the video
// button that gives gold. Opened by the colour selector's shop button and by
// the game screen when painting starts on a level that offers it, through
// the popup controller's ShowShopPopup<ShopPopup>().
//
// The rows are built on the first opening. Every opening scrolls the list
// so that the row desireIndex rows below the first set not owned (the first
// row when every set is owned) ends at the bottom of the visible area, or
// leaves the list at its top when that row is in view already.

#include <any>
#include <vector>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/utils/ObjectUtils.h"
#include "framework/popups/Popup.h"

class ButtonWatchAdsToGetGold;
class ShopItemView;

class ShopPopup : public Vantle::Popup {
 public:
  static constexpr const char* FullTypeName = "ShopPopup";

  TarsinExtra::ObjectTemplate<ShopItemView> itemTemplate;
  // The rows' parent, anchored at the top of the viewport, with a vertical
  // layout group and a fitter that grows it with the rows.
  engine::RectTransform* content = nullptr;
  engine::RectTransform* viewport = nullptr;
  engine::ScrollRect* scroll = nullptr;
  // Looked up on content when the rows are built.
  engine::VerticalLayoutGroup* layout = nullptr;
  int desireIndex = 2;

  // The rows, in catalogue order.
  std::vector<ShopItemView*> items;
  ButtonWatchAdsToGetGold* moreGold = nullptr;

  // Once: a row per set of the catalogue.
  void BuildItems();
  // The row AutoScroll brings to the bottom of the view.
  int ScrollTargetIndex() const;
  // The content's y that ends row `index` at the viewport's bottom edge,
  // within the scroll range.
  float ScrollYFor(int index) const;
  void AutoScroll();

  void OnBeginShow(const std::any& data, bool animated) override;

 private:
  bool built_ = false;
};
