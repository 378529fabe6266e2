#pragma once
// Inside the UI module: one walk over a canvas's tree in draw order that the
// draw collection and the pointer hit test share, so both agree on what is
// visible, faded, clipped and blocked.

#include <functional>

#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class Graphic;

namespace ui::detail {

struct GraphicVisit {
  Graphic* graphic = nullptr;
  float alpha = 1;          // canvas groups multiplied
  bool clipped = false;     // a mask above limits it to clip
  Rect clip;                // screen pixels
  bool blocksRaycasts = true;
  bool drawn = true;        // false for a Mask's hidden own graphic
};

// Visits every enabled graphic on an active object under `canvas`, parents
// before children, siblings in order. Nested canvases that draw on their
// own (overrideSorting) are left out; they are walked as canvases of their own.
void WalkCanvas(Canvas* canvas, const std::function<void(const GraphicVisit&)>& visit);

}  // namespace ui::detail
}  // namespace engine
