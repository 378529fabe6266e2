#pragma once
// WatchAdsGroup: a ready-made offer panel: a button to watch an
// advertisement, a no-thanks button shown only after a delay, and an
// optional countdown (a filling image and a number) after which the offer
// expires. It reports PressAds, PressNoThanks or TimerOver to the nearest
// IReceiver among its parents (with autoSend) and to passEvent, and only
// while interactable: not while it shows or hides itself.
//
// The panel shows no advertisement itself. Whoever hears PressAds (a
// receiver, or a handler bound to passEvent) asks the ad service for the
// rewarded video and decides what its reward is; this keeps the kit free
// of the ad service, which lives in a higher layer.
//
// The countdown and the no-thanks delay run on game time, so a panel shown
// while the time scale is 0 keeps both still. Switching the panel on starts
// both afresh; the countdown running out stops every routine of the panel,
// the pending no-thanks button included.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/uikit/AbstractTextSetter.h"

namespace TarsinExtra {

class WatchAdsGroup : public engine::Behaviour {
 public:
  enum class Event { PressAds = 0, PressNoThanks = 1, TimerOver = 2 };
  using EventPass = engine::Event<Event>;

  class IReceiver {
   public:
    virtual ~IReceiver() = default;
    virtual void OnWatchAdsGroupEvent(WatchAdsGroup* group, Event event) = 0;
  };

  static constexpr float ShowTime = 0.45f;
  static constexpr float HideNoThanksTime = 0.25f;
  static constexpr float HideWatchTime = 0.45f;

  bool disableNoThanks = false;
  bool hasWatchTimer = false;
  engine::Ref<engine::GameObject> watchAdsBtn;  // may carry a Pulser
  engine::Ref<TextSetter> watchAdsText;         // for the panel's layout; not written here
  engine::Ref<TextSetter> valueText;            // likewise
  engine::Ref<engine::GameObject> noThanksBtn;
  float noThanksDelay = 2;
  float watchTimer = 5;
  engine::Ref<engine::GameObject> watchTimerGroup;
  engine::Ref<engine::Image> watchTimerProgressImg;     // fill = share of the countdown left
  engine::Ref<TextSetter> watchTimerProgressCounter;    // seconds left, as its single value
  bool autoSend = false;
  EventPass passEvent;
  engine::RoutineHandle timerRoutine;
  engine::RoutineHandle noThanksWaitRoutine;
  bool interactable = false;

  bool timerPaused() const { return timerPaused_; }
  bool animating() const { return animating_; }

  void OnWatchAdsPressed() { Report(Event::PressAds); }
  void OnNoThanksPressed();
  void OnTimerOver();

  void StartTimer();
  void ClearTimer();
  void PauseTimer() { timerPaused_ = true; }
  void ResumeTimer() { timerPaused_ = false; }

  // Pops the watch button in and makes the panel interactable when done.
  engine::Tween AnimateShow(std::function<void()> onComplete = {});
  // Shrinks both buttons away, then switches the panel off.
  engine::Tween AnimateHide(std::function<void()> onComplete = {});

  void OnEnable() override;

 private:
  void Report(Event event);
  IReceiver* FindReceiver() const;
  void SetPulser(bool on);
  engine::WaitInstruction CountdownStep(float& t, bool& advance);
  void ShowCountdown(float t);

  bool timerPaused_ = false;
  bool animating_ = false;
  bool timedOut_ = false;  // TimerOver has been reported since the panel was switched on
};

}  // namespace TarsinExtra
