#pragma once
// The tween-based quick animations: Begin captures the pose and starts one
// tween (or sequence), which then runs by itself; DoAnim does nothing.
//   Roller            turns by `angle` again and again, pausing between turns
//                     (tweens identified by the animated transform)
//   Zoomer            grows its own object from `from` to its own scale
//   Glider            slides its own object from or to an offset
//   Fader             fades a graphic's alpha to toAlpha
//   CanvasGroupFader  fades a canvas group's alpha to toAlpha
// The others identify their tweens by the component.

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "framework/uikit/QuickAnimBase.h"

namespace TarsinExtra {

class Roller : public QuickAnimBase {
 public:
  engine::Vector3 angle{0, 0, 360};
  float singleDuration = 1;
  float interval = 1;
  int loopCount = -1;  // -1: for ever
  engine::Ease ease = engine::Ease::OutQuad;
  engine::Vector3 cachedEul;

  void Begin() override;
  void Revert() override;
  void DoAnim() override {}
};

class Zoomer : public QuickAnimBase {
 public:
  float time = 0.35f;
  float delay = 0;
  float from = 0;
  engine::Event<> onStart;
  engine::Event<> onComplete;
  engine::Vector3 cachedScale;

  void Begin() override;
  // Restores the scale only when a running zoom was stopped; a finished
  // zoom has already reached it, and the object may have moved on since.
  void Revert() override;
  void DoAnim() override {}
};

class Glider : public QuickAnimBase {
 public:
  engine::Vector3 offset;
  bool from = false;
  bool relative = true;
  float time = 0.35f;
  float delay = 0;
  engine::Event<> onStart;
  engine::Event<> onComplete;
  std::optional<engine::Vector3> cachedPos;

  void Begin() override;
  void Revert() override;
  void DoAnim() override {}
};

class Fader : public QuickAnimBase {
 public:
  engine::Ref<engine::Graphic> targetGraphic;  // the graphic on this object when unset
  float toAlpha = 0;
  float delay = 0;
  float time = 1;
  int loops = 0;
  engine::Event<> onStart;
  engine::Event<> onComplete;
  std::optional<float> cachedAlpha;

  void Begin() override;
  void Revert() override;
  void DoAnim() override {}

 private:
  engine::Graphic* graphic();
};

class CanvasGroupFader : public QuickAnimBase {
 public:
  engine::Ref<engine::CanvasGroup> targetCanvasGroup;  // the group on this object when unset
  float toAlpha = 0;
  float delay = 0;
  float time = 1;
  int loops = 0;
  engine::Event<> onStart;
  engine::Event<> onComplete;
  std::optional<float> cachedAlpha;

  void Begin() override;
  void Revert() override;
  void DoAnim() override {}

 private:
  engine::CanvasGroup* group();
};

}  // namespace TarsinExtra
