#pragma once
// ColorSetView: one row of the colour selector, a swatch per colour of its
// set in the set's order, copied from colorViewTemplate under the row's own
// transform. No swatch of a new row is current.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/utils/ObjectUtils.h"
#include "game/colors/ColorSet.h"
#include "game/colors/ColorView.h"

class ColorSetView : public engine::Behaviour {
 public:
  TarsinExtra::ObjectTemplate<ColorView> colorViewTemplate;

  // The set shown; null until Setup. It belongs to the catalogue.
  const ColorSet* colorSet() const { return colorSet_; }
  const std::vector<engine::Ref<ColorView>>& colorViews() const { return colorViews_; }

  // Once: switches the row on and adds a swatch per colour of the set.
  void Setup(const ColorSet& set);
  void ResetCurrent();

 private:
  const ColorSet* colorSet_ = nullptr;
  std::vector<engine::Ref<ColorView>> colorViews_;
};
