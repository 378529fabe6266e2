/*
 * Turns the catalogue's sets into rows under one parent, and keeps them in a list that decides
 * both whether a separator is due and whether a set is already shown. Start and both AddSetView
 * overloads go through BuildRows, so whichever comes first does the listing. Rows are then only
 * appended.
 */
#include "game/colors/ColorSelectorView.h"

#include "engine/core/Debug.h"
#include "framework/popups/PopupController.h"
#include "game/shop/ShopPopup.h"
#include "services/analytics/Analytics.h"

void ColorSelectorView::Start() { BuildRows(); }

void ColorSelectorView::BuildRows() {
  if (rowsBuilt_) return;
  // Set before the catalogue is looked up, so a failed lookup is logged once and not tried again.
  rowsBuilt_ = true;
  ColorResources* colors = ColorResources::TryInstance();
  if (!colors) {
    engine::Debug::LogError("ColorSelectorView: no colour catalogue; the selector stays empty", this);
    return;
  }
  // With three usable sets the list is empty only for the first, giving three rows and two
  // separators.
  for (const ColorSet& set : colors->colorSets)
    if (set.IsDefault() || set.HadBought()) AddRow(set, !setViews_.empty());
}

void ColorSelectorView::AddSetView(const ColorSet& set, bool needSeparator) {
  // Before the first frame the rows are not there yet: the bought set is
  // listed with the others, in catalogue order.
  BuildRows();
  if (RowOf(set)) return;
  AddRow(set, needSeparator);
}

void ColorSelectorView::AddSetView(const ColorSet& set) {
  // Must run before the emptiness test below, or a set added first would get no separator after
  // the rows just built.
  BuildRows();
  AddSetView(set, !setViews_.empty());
}

void ColorSelectorView::AddRow(const ColorSet& set, bool needSeparator) {
  if (needSeparator) AddSeparatorView();
  ColorSetView* row = TarsinExtra::ObjectUtils::InstantiatePrefab(setViewTemplate, content.get());
  if (!row) {
    engine::Debug::LogError("ColorSelectorView: no row template; set '" + set.id + "' is not shown", this);
    return;
  }
  row->Setup(set);
  setViews_.emplace_back(row);
}

void ColorSelectorView::AddSeparatorView() {
  engine::GameObject* separator = TarsinExtra::ObjectUtils::InstantiatePrefab(separatorTemplate, content.get());
  if (!separator) {
    engine::Debug::LogError("ColorSelectorView: no separator template", this);
    return;
  }
  separator->SetActive(true);
  separators_.emplace_back(separator);
}

void ColorSelectorView::ResetCurrent() {
  for (const engine::Ref<ColorSetView>& row : setViews_)
    if (row) row->ResetCurrent();
}

// Matches by address, so callers must pass the catalogue's own set; a copy with the same id finds
// no row.
ColorSetView* ColorSelectorView::RowOf(const ColorSet& set) const {
  for (const engine::Ref<ColorSetView>& row : setViews_)
    if (row && row->colorSet() == &set) return row.get();
  return nullptr;
}

void ColorSelectorView::OpenColorShop() {
  if (Vantle::PopupController* popups = Vantle::PopupController::Instance())
    popups->ShowShopPopup<ShopPopup>();
  else
    engine::Debug::LogWarning("ColorSelectorView: no popup controller to open the colour shop with", this);
  // Reported even when no popup controller was there to open the shop.
  Analytics::OnButtonClick("choose_color_popup");
}
