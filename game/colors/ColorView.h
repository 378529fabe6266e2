#pragma once
// ColorView: one swatch of a colour row. Its rim (bg) shows the colour's
// outline colour and its face (mainColor) the paint colour; the rim's height
// marks the current swatch: selectedHeight when current, normalHeight
// otherwise, its width untouched.
//
// A tap (OnSelected, bound to the swatch's button) asks the active level to
// paint with the swatch's colour. Only when the level takes it (stage Paint,
// not the glossy layer) is the mark moved here from the game screen's
// selector and the choice stored with its set, so the next level starts
// with it; a refused tap changes nothing.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/colors/ColorData.h"

class ColorView : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> bg;         // the rim; its height is the mark
  engine::Ref<engine::Image> mainColor;  // the face
  float selectedHeight = 200;
  float normalHeight = 160;

  // The colour shown; null until SetColor. It points into the catalogue,
  // which outlives every view.
  const ColorData* colorData() const { return colorData_; }

  void SetColor(const ColorData& colorData);
  void SetCurrent(bool current);
  // The rim at its selected height.
  bool IsCurrent() const;

  void OnSelected();

 private:
  const ColorData* colorData_ = nullptr;
};
