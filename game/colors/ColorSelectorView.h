#pragma once
// ColorSelectorView: the colour selector of the game screen. On its first
// frame it lists the usable sets of the catalogue (the default set and the
// bought ones) in catalogue order as rows of swatches, a separator before
// every row but the first; a purchase adds the bought set's row at the end
// (AddSetView). The rows are built once: a purchase made before the first
// frame is listed by it, and a set never gets a second row.
//
// The shop button (OpenColorShop) opens the colour shop through the
// scene's popup controller (ShowShopPopup<ShopPopup>), then reports the
// click. The button carries
// the colour shop's badge (shopNoti).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/utils/ObjectUtils.h"
#include "game/colors/ColorResources.h"
#include "game/colors/ColorSetView.h"

class ColorShopNoti;

class ColorSelectorView : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> content;  // parent of the rows and separators
  TarsinExtra::ObjectTemplate<ColorSetView> setViewTemplate;
  TarsinExtra::ObjectTemplate<engine::GameObject> separatorTemplate;
  // The badge on the shop button; null without one.
  engine::Ref<ColorShopNoti> shopNoti;

  const std::vector<engine::Ref<ColorSetView>>& setViews() const { return setViews_; }
  // The separators made, in order.
  const std::vector<engine::Ref<engine::GameObject>>& separators() const { return separators_; }
  bool rowsBuilt() const { return rowsBuilt_; }

  void Start() override;

  // The set's row at the end, after a separator when needSeparator. The
  // rows of the usable sets are built first if they are not yet; a set that
  // already has a row is not added again.
  void AddSetView(const ColorSet& set, bool needSeparator);
  // After a purchase: with a separator unless it is the first row.
  void AddSetView(const ColorSet& set);
  void AddSeparatorView();
  // No swatch is current.
  void ResetCurrent();
  // The row showing this set; null when none.
  ColorSetView* RowOf(const ColorSet& set) const;

  void OpenColorShop();

 private:
  void BuildRows();
  void AddRow(const ColorSet& set, bool needSeparator);

  bool rowsBuilt_ = false;
  std::vector<engine::Ref<ColorSetView>> setViews_;
  std::vector<engine::Ref<engine::GameObject>> separators_;
};
