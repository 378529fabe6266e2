#pragma once
// Canvas: the root of a tree of user-interface objects drawn over the scene
// in screen space. A root canvas (no enabled canvas above it) drives its
// RectTransform to cover the screen: its size is the screen in canvas units
// (pixels divided by the scale factor, which a CanvasScaler on the same
// object sets), its pivot the screen's centre. World space under a canvas is
// therefore screen pixels, origin bottom-left.
//
// Canvases draw in ascending sortingOrder, ties in scene order. A nested
// canvas draws with its root unless overrideSorting is set, in which case it
// draws as a canvas of its own with its own sortingOrder.
//
// Layout runs for every active root canvas at the start of the EventSystem's
// step and again before drawing (ForceUpdateCanvases), so layout groups and
// fitters always match the state that is hit-tested and drawn.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Behaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  bool overrideSorting = false;  // read on nested canvases only

  RectTransform* rectTransform() const;
  // True when no enabled canvas on an active ancestor exists.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Canvas units to screen pixels; a nested canvas reports its root's.
  float scaleFactor() const;
  // The scale used without a CanvasScaler (a scaler overrides it).
  void SetScaleFactor(float scale);
  // The sortingOrder this canvas draws with (its root's unless it overrides).
  int renderOrder() const;

  // Drives a root canvas's RectTransform to the current screen size and
  // scale; does nothing on a nested canvas.
  void UpdateRootTransform();
  // Root transform, then layout of the whole tree, then the tree's positions.
  void UpdateLayout();

  // Every active, enabled canvas that draws on its own (roots and nested ones
  // with overrideSorting), in draw order.
  static std::vector<Canvas*> DrawOrder();
  // UpdateLayout of every active root canvas.
  static void ForceUpdateCanvases();

  void OnEnable() override;

 private:
  float scaleFactor_ = 1;
};

}  // namespace engine
