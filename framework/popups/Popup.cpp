/*
 * Runs the life of one popup as a small state machine. Show, Dismiss, Pause and Resume stop the
 * pending transition, set the new state, tell the popup's hook and its listener, and may start a
 * routine that reports the end of the step. Waits outlive the call that began them, so show and
 * dismissal callbacks compare a saved opening number with the current one and drop out when the
 * popup has been shown again. Listeners may call back into the popup from a callback, which is why
 * state is set before they are told and checked again afterwards.
 */
#include "framework/popups/Popup.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/scene/Extensions.h"
#include "framework/popups/AbstractPopupController.h"

namespace Vantle {
namespace {

// A routine made of numbered steps: step i runs on the i-th resumption.
class StepRoutine final : public engine::Routine {
 public:
  using StepFn = std::function<engine::WaitInstruction()>;
  explicit StepRoutine(std::vector<StepFn> steps) : steps_(std::move(steps)) {}
  engine::WaitInstruction Step() override {
    // A routine whose last step asked for another frame, as in AnimateShow, is resumed once more
    // and ends here.
    if (next_ >= steps_.size()) return engine::WaitInstruction::Finish();
    // The index moves on before the step runs, so the next resumption takes the following step.
    return steps_[next_++]();
  }

 private:
  std::vector<StepFn> steps_;
  std::size_t next_ = 0;
};

// Calling an empty std::function throws, so a routine built without a callback is let through
// here.
void Call(const Popup::Callback& done) {
  if (done) done();
}

}  // namespace

// ---- ListenerWrapper ---------------------------------------------------------

void Popup::ListenerWrapper::OnBeginShow(Popup* popup, const std::any& data, bool animated) {
  first_->OnBeginShow(data, animated);
  // The second listener is read after the popup's own hook has run, so one that the hook cleared
  // or replaced is not called by mistake.
  if (IPopupListener* second = Second()) second->OnBeginShow(popup, data, animated);
}

void Popup::ListenerWrapper::OnShown(Popup* popup) {
  first_->OnShown();
  if (IPopupListener* second = Second()) second->OnShown(popup);
}

void Popup::ListenerWrapper::OnBeginDismiss(Popup* popup, bool animated, float duration) {
  first_->OnBeginDismiss(animated, duration);
  if (IPopupListener* second = Second()) second->OnBeginDismiss(popup, animated, duration);
}

void Popup::ListenerWrapper::OnDismissed(Popup* popup) {
  first_->OnDismissed();
  if (IPopupListener* second = Second()) second->OnDismissed(popup);
}

void Popup::ListenerWrapper::OnPaused(Popup* popup) {
  first_->OnPaused();
  if (IPopupListener* second = Second()) second->OnPaused(popup);
}

void Popup::ListenerWrapper::OnResumed(Popup* popup) {
  first_->OnResumed();
  if (IPopupListener* second = Second()) second->OnResumed(popup);
}

void Popup::ListenerWrapper::OnResumedActive(Popup* popup) {
  first_->OnResumedActive();
  if (IPopupListener* second = Second()) second->OnResumedActive(popup);
}

// ---- Popup -------------------------------------------------------------------

Popup::ListenerWrapper& Popup::listenerWrapper() {
  // Built on first use, so a listener can be set before the popup has ever been shown.
  if (!listenerWrapper_) listenerWrapper_ = std::make_unique<ListenerWrapper>(this);
  return *listenerWrapper_;
}

void Popup::Show(const std::any& data, bool animated) {
  // A popup closed through dismissCurrent and shown again before its
  // dismissal ended must not be switched off by that old dismissal.
  StopTransition();
  state_ = State::Showing;
  // Makes callbacks of earlier openings stale: one that saved 1 finds 2 here and returns without
  // touching the new opening.
  ++opening_;
  acted_ = false;
  // The animation starts a frame later; without this the popup would be drawn at its old scale
  // during that frame.
  if (animated) transform()->SetLocalScale(engine::Vector3::zero);
  gameObject()->SetActive(true);
  listenerWrapper().OnBeginShow(this, data, animated);
  const unsigned opening = opening_;
  Extensions::WaitForNextFrame(this, [this, animated, opening] { ContinueShow(animated, opening); });
}

void Popup::ContinueShow(bool animated, unsigned opening) {
  // Covers a dismissal or a second Show that came during the one-frame wait.
  if (opening != opening_ || state_ == State::Dismissing || state_ == State::Closed) return;
  Callback shown = [this, opening] {
    if (opening != opening_ || state_ == State::Dismissing || state_ == State::Closed) return;
    // A popup paused while it was still growing keeps Paused, though OnShown is still relayed.
    if (state_ == State::Showing) state_ = State::Shown;
    listenerWrapper().OnShown(this);
  };
  if (animated) {
    // Started outside RunTransition, so StopTransition does not reach it; Dismiss ends the show by
    // killing the tween instead.
    StartRoutine(AnimateShow(duration, std::move(shown)));
  } else {
    shown();
  }
}

void Popup::Dismiss(bool animated, float seconds) {
  if (state_ == State::Dismissing) return;
  // A show still under way ends here: its OnShown would otherwise arrive
  // after the dismissal and open the dim layer's hole over a closed popup.
  engine::tweens::Kill(this, false);
  StopTransition();
  // Set before the listeners are told, so a Dismiss called from one of them returns at the first
  // line.
  state_ = State::Dismissing;
  listenerWrapper().OnBeginDismiss(this, animated, seconds);
  if (state_ != State::Dismissing) return;  // shown again by a listener
  const unsigned opening = opening_;
  if (animated && gameObject()->activeInHierarchy()) {
    RunTransition(AnimateDismiss(seconds, [this, opening] {
      // Both tests matter: the number rules out a later opening, the state rules out a popup that
      // has left the dismissal.
      if (opening == opening_ && state_ == State::Dismissing) FinishDismiss();
    }));
    // A valid handle means the routine will finish the job. Otherwise the popup is switched off
    // and finished at once, so the dismissal still completes.
    if (transition_.valid()) return;
  }
  gameObject()->SetActive(false);
  FinishDismiss();
}

void Popup::FinishDismiss() {
  // Closed comes before OnDismissed so that a listener may show the popup again from there. The
  // state is then Showing, and the test below spares a copy that is back in use.
  state_ = State::Closed;
  listenerWrapper().OnDismissed(this);
  // Copies are destroyed on every road that closes them, not only when
  // they leave the top of the stack.
  if (isInstance_ && state_ == State::Closed) engine::Destroy(gameObject());
}

void Popup::Pause(bool animated) {
  // A popup that is closing keeps closing; it leaves the stack when done.
  if (state_ == State::Dismissing) return;
  StopTransition();
  state_ = State::Paused;
  if (animated && gameObject()->activeInHierarchy()) {
    // Borrows the dismissal routine with a wait of 0 seconds: OnPaused is relayed first and the
    // object is switched off after it. A subclass that overrides AnimateDismiss changes its pause
    // as well.
    RunTransition(AnimateDismiss(0.0f, [this] { listenerWrapper().OnPaused(this); }));
    if (transition_.valid()) return;
  }
  gameObject()->SetActive(false);
  listenerWrapper().OnPaused(this);
}

void Popup::Resume(bool animated) {
  if (state_ == State::Dismissing) return;
  // A pause asked for in this same frame has not ended yet; it must not
  // switch off the popup that is on top again.
  StopTransition();
  state_ = State::Shown;
  // The object is still active when it was never paused or when its pause was stopped just above.
  // Nothing needs to be brought back, so listeners hear OnResumedActive in place of OnResumed.
  if (gameObject()->activeSelf()) {
    listenerWrapper().OnResumedActive(this);
    return;
  }
  gameObject()->SetActive(true);
  if (animated && gameObject()->activeInHierarchy()) {
    RunTransition(AnimateResume(duration, [this] { listenerWrapper().OnResumed(this); }));
    if (transition_.valid()) return;
  }
  listenerWrapper().OnResumed(this);
}

void Popup::SimpleShow() {
  auto* controller = GetComponentInParent<AbstractPopupController>(true);
  // With both flags true, the container dismisses a top popup that is dismissable and pauses one
  // that is not.
  if (controller) controller->Show(this, true, std::any{}, true, true);
}

bool Popup::ActOnce() {
  if (acted_) return false;
  acted_ = true;
  return true;
}

void Popup::RunTransition(std::unique_ptr<engine::Routine> routine) {
  StopTransition();
  // Callers test this handle right afterwards to learn whether the routine took hold, and fall
  // back to the immediate path if not.
  transition_ = StartRoutine(std::move(routine));
}

void Popup::StopTransition() {
  if (transition_.valid()) StopRoutine(transition_);
  transition_ = {};
}

std::unique_ptr<engine::Routine> Popup::AnimateShow(float seconds, Callback done) {
  return std::make_unique<StepRoutine>(std::vector<StepRoutine::StepFn>{
      [this, seconds, done = std::move(done)] {
        // Older tweens must go before the scale is reset, or they could keep writing to it
        // alongside the new one.
        engine::tweens::KillTarget(transform(), true);
        engine::tweens::Kill(this, true);
        transform()->SetLocalScale(engine::Vector3::zero);
        // The end is reported by the tween, not by this routine, which is over a frame later. The
        // id is what Dismiss uses to find the tween and cancel it.
        engine::tweens::Scale(transform(), engine::Vector3::one, seconds)
            .SetEase(ease)
            .SetUpdate(true)
            .SetId(this)
            .OnComplete(done);
        return engine::WaitInstruction::NextFrame();
      },
  });
}

std::unique_ptr<engine::Routine> Popup::AnimateResume(float /*seconds*/, Callback done) {
  return std::make_unique<StepRoutine>(std::vector<StepRoutine::StepFn>{
      [this] {
        // A popup paused partway through its growth may have been left at a smaller scale.
        transform()->SetLocalScale(engine::Vector3::one);
        return engine::WaitInstruction::NextFrame();
      },
      [done = std::move(done)] {
        Call(done);
        return engine::WaitInstruction::Finish();
      },
  });
}

std::unique_ptr<engine::Routine> Popup::AnimateDismiss(float seconds, Callback done) {
  return std::make_unique<StepRoutine>(std::vector<StepRoutine::StepFn>{
      [seconds] { return engine::WaitInstruction::RealtimeSeconds(seconds); },
      [this, done = std::move(done)] {
        // Read before done runs: if a listener shows the popup again there, the number goes from,
        // say, 3 to 4 and the object stays active.
        const unsigned opening = opening_;
        Call(done);
        // A listener may have shown this popup again from inside done.
        if (opening == opening_ && state_ != State::Showing) gameObject()->SetActive(false);
        return engine::WaitInstruction::Finish();
      },
  });
}

}  // namespace Vantle
