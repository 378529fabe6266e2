/*
 * Shows a colour on a swatch and turns a tap into a paint request. The rim's height is the only
 * record of being current: SetCurrent writes it and IsCurrent reads it back, so a swatch without a
 * rim cannot be marked. OnSelected asks the level first, then moves the mark, stores the choice
 * and reports it.
 */
#include "game/colors/ColorView.h"

#include "engine/core/Debug.h"
#include "engine/ui/RectTransform.h"
#include "game/colors/ColorResources.h"
#include "game/colors/ColorSelectorView.h"
#include "game/colors/ColorSetView.h"
#include "game/flow/GameController.h"
#include "game/level/LevelRoot.h"
#include "game/screens/GameUI.h"
#include "services/analytics/Analytics.h"

namespace {

engine::RectTransform* RectOf(const engine::Ref<engine::Image>& image) {
  return image ? image->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace

void ColorView::SetColor(const ColorData& colorData) {
  colorData_ = &colorData;
  if (bg) bg->color = colorData.outlineColor;
  if (mainColor) mainColor->color = colorData.mainColor;
}

void ColorView::SetCurrent(bool current) {
  engine::RectTransform* rect = RectOf(bg);
  if (!rect) return;
  const engine::Vector2 size = rect->sizeDelta();
  rect->SetSizeDelta({size.x, current ? selectedHeight : normalHeight});
}

bool ColorView::IsCurrent() const {
  const engine::RectTransform* rect = RectOf(bg);
  // The exact comparison works because SetCurrent writes this same selectedHeight. Changing
  // selectedHeight while a swatch is marked makes it read as not current.
  return rect && rect->sizeDelta().y == selectedHeight;
}

void ColorView::OnSelected() {
  if (!colorData_) return;
  GameController* game = GameController::Current();
  LevelRoot* root = game ? game->activeRoot.get() : nullptr;
  if (!root || !root->SetPaintColor_User(colorData_->mainColor)) return;

  // The old mark is cleared before the new one is set; in the other order the reset could also
  // take the mark off this swatch.
  if (GameUI* screen = GameUI::Current())
    if (ColorSelectorView* selector = screen->ColorSelector()) selector->ResetCurrent();
  SetCurrent(true);

  // A swatch outside a row (a preview) paints but is no stored choice.
  const ColorSetView* row = GetComponentInParent<ColorSetView>(true);
  if (!row || !row->colorSet()) return;
  if (ColorResources* colors = ColorResources::TryInstance()) colors->SetSelectedColor(row->colorSet(), colorData_);
  Analytics::OnColorPackClick(row->colorSet()->nameSet, colorData_->DataIndex);
}
