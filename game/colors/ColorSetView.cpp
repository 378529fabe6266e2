/*
 * Builds a row of swatches from a colour set: Setup clones the template for each colour and keeps
 * the views, so that ResetCurrent can unmark them together.
 */
#include "game/colors/ColorSetView.h"

#include "engine/core/Debug.h"

void ColorSetView::Setup(const ColorSet& set) {
  gameObject()->SetActive(true);
  if (colorSet_) {
    engine::Debug::LogError("ColorSetView: a row shows one set; Setup ran again", this);
    return;
  }
  // Set before the loop, so a row whose template is missing still counts as set up.
  colorSet_ = &set;
  // By reference, because SetColor keeps the colour's address; a copy would leave the swatch
  // pointing at a dead local.
  for (const ColorData& colour : set.colorDatas) {
    ColorView* view = TarsinExtra::ObjectUtils::InstantiatePrefab(colorViewTemplate, transform());
    if (!view) {
      engine::Debug::LogError("ColorSetView: no swatch template; the row stays empty", this);
      return;
    }
    view->gameObject()->SetActive(true);
    view->SetColor(colour);
    view->SetCurrent(false);
    colorViews_.emplace_back(view);
  }
}

void ColorSetView::ResetCurrent() {
  for (const engine::Ref<ColorView>& view : colorViews_)
    if (view) view->SetCurrent(false);
}
