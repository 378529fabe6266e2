#pragma once
// Floor: the floor under the workpiece, below the level root. Setup picks
// its material from the set in use (FloorResources::floorMaterials) by the
// level root's playIndex: a new material after the first three levels and
// then every four, cycled over the set. The highlight sprite under the
// finished product is shown at completion with a short fade.
//
//   Setup()     material for the level (an empty set keeps the current one;
//               a floor outside any level takes the first)
//   HideSpin()  the highlight's object off
//   ShowSpin()  highlight alpha 0, object on, its tweens killed, then a fade
//               to kSpinAlpha over kSpinFadeSeconds (scaled time)

#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "workpiece/LevelRootSub.h"

class Floor : public LevelRootSub {
 public:
  static constexpr float kSpinAlpha = 0.25f;
  static constexpr float kSpinFadeSeconds = 0.5f;

  engine::Ref<engine::MeshRenderer> mr;
  engine::Ref<engine::MeshFilter> mf;  // not read
  engine::Ref<engine::SpriteRenderer> spin;

  void Setup();
  void HideSpin();
  void ShowSpin();

  // The entry for a level before cycling: max(0, ceil((playIndex - 2) * 0.25))
  // in single precision. Levels 0..2 give 0, 3..6 give 1, 7..10 give 2.
  static int MaterialStep(int playIndex);
};
