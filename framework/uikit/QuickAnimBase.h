#pragma once
// QuickAnimBase: small animations that need no code of their own. A member
// captures its start pose in Begin when switched on and restores it in
// Revert when switched off, so repeated switching never drifts. Frame-based
// members compute their pose in DoAnim each step; tween-based ones start a
// tween in Begin, identified by the component (or by the animated
// transform), and kill that identifier's tweens before starting again.
//
// Steps run each frame, or with fixedUpdate in fixed steps of FixedStep
// seconds of game time (none while the time scale is 0), as physics steps
// would. realtime measures the step in unscaled time.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"

namespace TarsinExtra {

class QuickAnimBase : public engine::Behaviour {
 public:
  static constexpr float FixedStep = 0.02f;

  engine::Ref<engine::Transform> target;
  bool realtime = false;
  bool fixedUpdate = false;
  engine::AnimationCurve easeCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  // The animated object: target when set, else this component's transform.
  engine::Transform* trans() const;

  // Switches the component on, which begins the animation. An enabled
  // component is left as it is.
  void TurnOn();
  // Switches the component off, which reverts the pose in any case;
  // `revert` reverts once more first.
  void TurnOff(bool revert);

  void OnEnable() override { Begin(); }
  void OnDisable() override { Revert(); }
  void Update() override;

  virtual void Begin() = 0;
  virtual void Revert() = 0;
  virtual void DoAnim() = 0;

 protected:
  // The length of the current step.
  float deltaTime() const { return stepDelta_; }
  // Unscaled fixed-step clock with fixedUpdate, else the unscaled or game clock.
  double nowTime() const;

 private:
  float stepDelta_ = 0;
  float fixedAccumulator_ = 0;
  double fixedUnscaledClock_ = 0;
};

}  // namespace TarsinExtra
