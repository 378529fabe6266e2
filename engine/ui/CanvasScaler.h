#pragma once
// CanvasScaler: sets the scale factor of the root canvas on its object from
// the screen size. ScaleWithScreenSize scales a reference resolution to the
// screen: matching width (0) or height (1), or a blend of the two in log
// space; Expand and Shrink pick the smaller or larger of the two ratios.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  float scaleFactor = 1;  // ConstantPixelSize
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;  // 0 width, 1 height

  // The scale for a screen of this many pixels; 1 for a degenerate screen
  // or reference.
  float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine
