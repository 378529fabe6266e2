#pragma once
// Vantle::Popup: the base of every modal window. The container that keeps
// the stack of open popups drives it through Show, Pause, Resume and
// Dismiss; each step reaches the popup's own virtual hook first and then its
// listener (the container) through the popup's ListenerWrapper.
//
// Every wait of the lifecycle (the frame before the show animation, the
// show tween, the dismissal delay, the frame of a pause or a resume) runs on
// this popup's object in unscaled time, so popups animate while the game's
// time scale is 0, and the waits die with the object.
//
// A popup closes once per opening: Dismiss while it is already dismissing
// does nothing, so a close button pressed again during the closing
// animation cannot close the popup below it as well. Buttons that must act
// once per opening (claim, buy, no thanks) ask ActOnce first.

#include <any>
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector4.h"
#include "engine/tween/Ease.h"
#include "framework/popups/IPopupListener.h"
#include "framework/popups/ListenerRef.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace Vantle {

class Popup : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "Vantle.Popup";
  using Callback = std::function<void()>;
  // Builds a popup under a parent: an object template.
  using Template = std::function<Popup*(engine::Transform* parent)>;

  enum class State { Closed, Showing, Shown, Paused, Dismissing };

  // Relays each lifecycle callback to the popup's own hook, then to the
  // second listener when one is set.
  class ListenerWrapper final : public IPopupListener {
   public:
    explicit ListenerWrapper(Popup* first) : first_(first) {}

    Popup* first() const { return first_; }
    IPopupListener* Second() const { return second_.get(); }
    void SetSecond(IPopupListener* second) { second_.Set(second); }

    void OnBeginShow(Popup* popup, const std::any& data, bool animated) override;
    void OnShown(Popup* popup) override;
    void OnBeginDismiss(Popup* popup, bool animated, float duration) override;
    void OnDismissed(Popup* popup) override;
    void OnPaused(Popup* popup) override;
    void OnResumed(Popup* popup) override;
    void OnResumedActive(Popup* popup) override;

   private:
    Popup* first_;
    ListenerRef<IPopupListener> second_;
  };

  bool dismissByBackey = false;
  float duration = 0.25f;
  engine::Ease ease = engine::Ease::OutBack;
  // The popup's panel: once shown, the dim layer leaves it uncovered.
  engine::Ref<engine::RectTransform> solidZone;
  // Insets of the uncovered area: x left, y top, z right, w bottom.
  engine::Vector4 solidZoneMargin;
  bool dismissable = true;
  bool isTopFrame = false;
  // What this popup was built by. Asking the controller for a popup that is
  // already open builds an independent copy from it.
  Template copyTemplate;

  bool Dismissable() const { return dismissable; }
  bool IsTopFrame() const { return isTopFrame; }
  bool IsInstance() const { return isInstance_; }
  void SetIsInstance(bool value) { isInstance_ = value; }
  State state() const { return state_; }

  ListenerWrapper& listenerWrapper();
  IPopupListener* Listener() { return listenerWrapper().Second(); }
  void SetListener(IPopupListener* listener) { listenerWrapper().SetSecond(listener); }

  // Called by the container; a popup closes itself with Dismiss.
  void Show(const std::any& data, bool animated);
  void Dismiss(bool animated, float seconds = 0.2f);
  void Pause(bool animated);
  void Resume(bool animated);

  // Bound to close buttons and to the back button of the layout.
  virtual void OnCloseButtonClicked() { Dismiss(true, 0.2f); }
  virtual void OnCloseByBackPhysics() { Dismiss(true, 0.2f); }
  // Shows this popup through the controller found among its parents.
  void SimpleShow();

  // True the first time it is asked in an opening of this popup, false
  // after that until the popup is shown again (its closing included).
  bool ActOnce();

  // Hooks for subclasses, in lifecycle order.
  virtual void OnInstantiate() {}
  virtual void OnBeginShow(const std::any& /*data*/, bool /*animated*/) {}
  virtual void OnShown() {}
  virtual void OnPaused() {}
  virtual void OnResumed() {}
  virtual void OnResumedActive() {}
  virtual void OnBeginDismiss(bool /*animated*/, float /*duration*/) {}
  virtual void OnDismissed() {}

  // Routines that run over several frames and call done at their end.
  // Show: a scale tween from 0 to 1 over `seconds` with `ease`, unscaled.
  virtual std::unique_ptr<engine::Routine> AnimateShow(float seconds, Callback done);
  // Resume: scale 1, then done one frame later.
  virtual std::unique_ptr<engine::Routine> AnimateResume(float seconds, Callback done);
  // Dismiss: waits `seconds` of unscaled time, calls done, then deactivates.
  virtual std::unique_ptr<engine::Routine> AnimateDismiss(float seconds, Callback done);

 private:
  void ContinueShow(bool animated, unsigned opening);
  void FinishDismiss();
  // Starts a pause, resume or dismissal routine in place of the one before.
  void RunTransition(std::unique_ptr<engine::Routine> routine);
  void StopTransition();

  std::unique_ptr<ListenerWrapper> listenerWrapper_;
  engine::RoutineHandle transition_;
  State state_ = State::Closed;
  unsigned opening_ = 0;
  bool acted_ = false;
  bool isInstance_ = false;
};

}  // namespace Vantle
