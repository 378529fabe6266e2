/*
 * Runs an offer from switch-on to its end, with an optional countdown and a delayed no-thanks
 * button as two routines. Presses and the expiry pass through Report, which drops them unless
 * interactable is set and otherwise tells the receiver first and passEvent second. The show and
 * hide animations hold the countdown through animating_ and mute reports through interactable.
 * Both tag their tweens with the panel, so that starting one cancels the other.
 */
#include "framework/uikit/WatchAdsGroup.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/scene/ObjectExtensions.h"
#include "framework/uikit/FrameAnims.h"

namespace TarsinExtra {

void WatchAdsGroup::OnEnable() {
  // Both flags are set before StartTimer, because a countdown of zero length expires inside that
  // call: it needs interactable to be reported, and the timedOut_ it sets must survive to the
  // check below.
  timedOut_ = false;
  interactable = true;
  if (engine::GameObject* group = watchTimerGroup.get()) group->SetActive(hasWatchTimer);
  if (hasWatchTimer) StartTimer();

  if (engine::GameObject* noThanks = noThanksBtn.get()) {
    noThanks->SetActive(false);
    // A countdown that ran out at once has already closed the offer.
    if (!disableNoThanks && !timedOut_) {
      engine::Ref<engine::GameObject> button = noThanks;
      noThanksWaitRoutine = ObjectExtensions::BRIXWait(this, noThanksDelay, false, [button] {
        if (engine::GameObject* b = button.get()) b->SetActive(true);
      });
    }
  }

  // AnimateHide leaves the no-thanks button at scale 0 and restores only the watch button, so the
  // next switch-on has to bring both back to full size.
  for (engine::GameObject* button : {watchAdsBtn.get(), noThanksBtn.get()})
    if (button) button->transform()->SetLocalScale({1, 1, 1});
  if (engine::Image* image = watchTimerProgressImg.get()) image->fillAmount = 1;
}

void WatchAdsGroup::OnNoThanksPressed() {
  ClearTimer();
  Report(Event::PressNoThanks);
}

void WatchAdsGroup::OnTimerOver() {
  // Ends the pending no-thanks wait along with the countdown. The report comes last, so a handler
  // already sees both handles cleared and timedOut_ set.
  StopAllRoutines();
  timerRoutine = {};
  noThanksWaitRoutine = {};
  timedOut_ = true;
  Report(Event::TimerOver);
}

void WatchAdsGroup::StartTimer() {
  timerPaused_ = false;
  ClearTimer();
  // Besides expiring at once, this keeps ShowCountdown from dividing by zero.
  if (watchTimer <= 0) {
    OnTimerOver();
    return;
  }
  float t = 0;
  bool advance = false;
  // The lambda owns t and advance and is mutable, so they last from step to step, and each start
  // counts from 0 with copies of its own.
  timerRoutine = StartRoutine([this, t, advance]() mutable { return CountdownStep(t, advance); });
}

void WatchAdsGroup::ClearTimer() {
  StopRoutine(timerRoutine);
  timerRoutine = {};
}

engine::WaitInstruction WatchAdsGroup::CountdownStep(float& t, bool& advance) {
  // Time is added only after a step that showed the countdown, so the first step shows it full and
  // a long pause adds one frame at most. With watchTimer 5, t 4.9 and a frame of 0.2, t is capped
  // at 5, the fill becomes 0 and the offer expires.
  if (advance) {
    t = std::min(t + engine::Time::deltaTime(), watchTimer);
    advance = false;
  }
  if (timerPaused_ || animating_) return engine::WaitInstruction::NextFrame();
  ShowCountdown(t);
  if (t >= watchTimer) {
    OnTimerOver();
    return engine::WaitInstruction::Finish();
  }
  advance = true;
  return engine::WaitInstruction::NextFrame();
}

void WatchAdsGroup::ShowCountdown(float t) {
  if (engine::Image* image = watchTimerProgressImg.get()) image->fillAmount = 1 - t / watchTimer;
  if (TextSetter* counter = watchTimerProgressCounter.get()) counter->Set(std::max(watchTimer - t, 0.0f));
}

void WatchAdsGroup::Report(Event event) {
  if (!interactable) return;
  if (autoSend) {
    if (IReceiver* receiver = FindReceiver()) receiver->OnWatchAdsGroupEvent(this, event);
  }
  passEvent.Invoke(event);
}

WatchAdsGroup::IReceiver* WatchAdsGroup::FindReceiver() const {
  // The search starts at the panel's own object and stops at the first receiver going up;
  // components being destroyed are passed over.
  for (engine::GameObject* at = gameObject(); at; at = at->parent())
    for (const auto& component : at->components())
      if (auto* receiver = dynamic_cast<IReceiver*>(component.get()); receiver && !component->destroying())
        return receiver;
  return nullptr;
}

void WatchAdsGroup::SetPulser(bool on) {
  engine::GameObject* button = watchAdsBtn.get();
  Pulser* pulser = button ? button->GetComponent<Pulser>() : nullptr;
  if (!pulser) return;
  if (on) {
    pulser->TurnOn();
  } else {
    pulser->TurnOff(true);
  }
}

engine::Tween WatchAdsGroup::AnimateShow(std::function<void()> onComplete) {
  // Switched on first: the switch-on makes the panel interactable, and the
  // show must not be.
  gameObject()->SetActive(true);
  // Holds the countdown where it stands until the pop-in is done, so the animation takes no time
  // from the offer.
  animating_ = true;
  interactable = false;
  SetPulser(false);
  // A hide still under way must be cancelled, or its completion would switch the panel off again.
  engine::tweens::Kill(this);
  auto done = [this, onComplete = std::move(onComplete)] {
    interactable = true;
    animating_ = false;
    SetPulser(true);
    if (onComplete) onComplete();
  };
  engine::GameObject* button = watchAdsBtn.get();
  if (!button) {
    done();
    return {};
  }
  button->transform()->SetLocalScale({0, 0, 0});
  return engine::tweens::Scale(button->transform(), 1.0f, ShowTime)
      .SetEase(engine::Ease::OutBack)
      .SetUpdate(true)
      .SetId(this)
      .SetLink(this)
      .OnComplete(std::move(done));
}

engine::Tween WatchAdsGroup::AnimateHide(std::function<void()> onComplete) {
  animating_ = true;
  interactable = false;
  // A no-thanks wait left running could switch its button on in the middle of the hide.
  StopAllRoutines();
  timerRoutine = {};
  noThanksWaitRoutine = {};
  SetPulser(false);
  engine::tweens::Kill(this);
  if (engine::GameObject* noThanks = noThanksBtn.get()) {
    engine::tweens::Scale(noThanks->transform(), 0.0f, HideNoThanksTime)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .SetId(this);
  }
  engine::GameObject* button = watchAdsBtn.get();
  auto done = [this, onComplete = std::move(onComplete)] {
    animating_ = false;
    // Switched off before the scale is restored, so the full-size button does not flash up at the
    // end.
    gameObject()->SetActive(false);
    if (engine::GameObject* b = watchAdsBtn.get()) b->transform()->SetLocalScale({1, 1, 1});
    SetPulser(true);
    if (onComplete) onComplete();
  };
  if (!button) {
    done();
    return {};
  }
  return engine::tweens::Scale(button->transform(), 0.0f, HideWatchTime)
      .SetEase(engine::Ease::InBack)
      .SetUpdate(true)
      .SetId(this)
      .SetLink(this)
      .OnComplete(std::move(done));
}

}  // namespace TarsinExtra
