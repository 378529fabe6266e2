#pragma once
// Clipping: everything below a live Mask or RectMask2D is drawn and
// hit-tested only inside that object's rectangle (its screen-space bounding
// box when rotated); nested masks intersect. A Mask's own graphic is drawn
// unclipped by itself, and not at all when showMaskGraphic is off (it still
// takes pointer hits). A RectMask2D needs no graphic.

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"

namespace engine {

class RectTransform;

class MaskBase : public Behaviour {
 public:
  // The clipping rectangle in screen pixels.
  Rect ScreenRect() const;
};

class Mask : public MaskBase {
 public:
  bool showMaskGraphic = true;
};

class RectMask2D : public MaskBase {};

}  // namespace engine
