#include "framework/uikit/QuickAnimBase.h"

#include "engine/core/Time.h"

namespace TarsinExtra {

engine::Transform* QuickAnimBase::trans() const {
  if (engine::Transform* t = target.get()) return t;
  return transform();
}

void QuickAnimBase::TurnOn() {
  // Enabling already runs Begin; a second Begin would capture the pose it
  // had just set (a zoom's start scale of 0) as the pose to return to.
  if (!enabled()) SetEnabled(true);
}

void QuickAnimBase::TurnOff(bool revert) {
  if (!enabled()) return;
  if (revert) Revert();
  SetEnabled(false);
}

void QuickAnimBase::Update() {
  if (!fixedUpdate) {
    stepDelta_ = realtime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    DoAnim();
    return;
  }
  const float scale = engine::Time::timeScale();
  fixedAccumulator_ += engine::Time::deltaTime();
  while (fixedAccumulator_ >= FixedStep && scale > 0) {
    fixedAccumulator_ -= FixedStep;
    const float unscaledStep = FixedStep / scale;
    fixedUnscaledClock_ += unscaledStep;
    stepDelta_ = realtime ? unscaledStep : FixedStep;
    DoAnim();
    if (!isActiveAndEnabled()) return;
  }
}

double QuickAnimBase::nowTime() const {
  if (fixedUpdate) return fixedUnscaledClock_;
  return realtime ? engine::Time::unscaledTimeAsDouble() : engine::Time::timeAsDouble();
}

}  // namespace TarsinExtra
