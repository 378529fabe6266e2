#pragma once
// RippleBase: the press-and-scale button. A press grows the object to
// activeScale over ZoomInTime, a release shrinks it back over ZoomOutTime,
// and a click calls OnClicked. The growth is a factor laid on top of the
// object's own scale and always applied as a ratio of the previous factor,
// so a scale set from outside during a press is kept, and switching the
// component off takes the factor away again.
//
// invokeOnce arms the button for one click per switch-on: a popup button
// that must act once per opening keeps ignoring taps during the popup's
// closing animation, and takes one again when the popup is shown anew
// (the popup's object is switched on again) or after ResetInvokeState.
//
// RippleButton raises its onClick event on each valid click.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/PointerEvents.h"

class RippleBase : public engine::Behaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler {
 public:
  static constexpr float ZoomInTime = 0.1f;
  static constexpr float ZoomOutTime = 0.1f;

  bool invokeOnce = false;
  float activeScale = 1.2f;
  bool interactable = true;
  // Unscaled time: the feedback still runs while the time scale is 0.
  bool realtime = true;
  bool invoked = false;

  // The factor currently applied on top of the object's own scale.
  float ScaleFactor() const { return scaleFactor_; }

  void OnPointerDown(const engine::PointerEventData& eventData) override;
  void OnPointerUp(const engine::PointerEventData& eventData) override;
  void OnPointerClick(const engine::PointerEventData& eventData) override;
  virtual void OnClicked() {}

  void ResetInvokeState() { invoked = false; }

  void Start() override { scaleFactor_ = 1; }
  void OnEnable() override { invoked = false; }
  void OnDisable() override;

  // Whether the grow ("StartClick") or shrink routine is running.
  bool growing() const { return startClick_.IsRunning(); }
  bool shrinking() const { return shrink_.IsRunning(); }

 private:
  // One routine drives the factor from `from` to `to` over `duration`.
  void Animate(engine::RoutineHandle& handle, float from, float to, float duration);
  void StopAnimations();
  void ApplyFactor(float factor);
  float FrameTime() const;

  engine::RoutineHandle startClick_;
  engine::RoutineHandle shrink_;
  float scaleFactor_ = 1;
  // The object's own scale while the factor is 0, when no ratio can recover it.
  engine::Vector3 scaleAtZero_;
};

class RippleButton : public RippleBase {
 public:
  engine::Event<> onClick;

  void OnClicked() override { onClick.Invoke(); }
};
