#include "framework/uikit/RippleBase.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RippleBase::OnPointerDown(const engine::PointerEventData&) {
  if (!interactable) return;
  // A press during the shrink grows on from where the shrink had got to; from
  // rest this is the plain 1 -> activeScale growth.
  StopAnimations();
  Animate(startClick_, scaleFactor_, activeScale, ZoomInTime);
}

void RippleBase::OnPointerUp(const engine::PointerEventData&) {
  StopAnimations();
  Animate(shrink_, scaleFactor_, 1.0f, ZoomOutTime);
}

void RippleBase::OnPointerClick(const engine::PointerEventData&) {
  if (!interactable) return;
  if (invokeOnce && invoked) return;
  invoked = true;
  OnClicked();
}

void RippleBase::OnDisable() {
  // Disabling the component alone leaves its routines alive; a press
  // routine left running would grow the button again while it is off.
  StopAnimations();
  ApplyFactor(1.0f);
}

void RippleBase::Animate(engine::RoutineHandle& handle, float from, float to, float duration) {
  float t = 0;
  handle = StartRoutine([this, t, from, to, duration]() mutable {
    t += FrameTime();
    ApplyFactor(from + (to - from) * std::min(t / duration, 1.0f));
    return t >= duration ? engine::WaitInstruction::Finish() : engine::WaitInstruction::NextFrame();
  });
}

void RippleBase::StopAnimations() {
  StopRoutine(startClick_);
  StopRoutine(shrink_);
  startClick_ = {};
  shrink_ = {};
}

void RippleBase::ApplyFactor(float factor) {
  engine::Transform* t = transform();
  const engine::Vector3 own = scaleFactor_ != 0 ? t->localScale() / scaleFactor_ : scaleAtZero_;
  if (factor == 0) scaleAtZero_ = own;
  t->SetLocalScale(own * factor);
  scaleFactor_ = factor;
}

float RippleBase::FrameTime() const {
  return realtime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
}
