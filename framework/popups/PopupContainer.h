#pragma once
// Vantle::PopupContainer: the stack of open popups. It dims the screen
// behind them with a SuperImage on its own object (leaving the top popup's
// panel uncovered once that popup is shown), fades its whole object out
// through an optional CanvasGroup while the last popup closes, pauses the
// popup below a new one and resumes it when the new one has closed. Each
// lifecycle callback it hears from a popup goes on to its Listener (the
// controller on the same object).
//
// A popup leaves the stack when its dismissal ends, wherever it stands in
// the stack; only the top's leaving resumes the popup below it.

#include <any>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "framework/popups/IPopupListener.h"
#include "framework/popups/ListenerRef.h"

namespace engine {
class CanvasGroup;
}

namespace Vantle {

class Popup;
class SuperImage;

class PopupContainer : public engine::Behaviour, public IPopupListener {
 public:
  static constexpr const char* FullTypeName = "Vantle.PopupContainer";
  static constexpr float kOpacityAlpha = 160.0f / 255.0f;

  class IListener {
   public:
    virtual ~IListener() = default;
    virtual void OnBeginShow(PopupContainer* container, Popup* popup) = 0;
    virtual void OnShown(PopupContainer* container, Popup* popup) = 0;
    virtual void OnPaused(PopupContainer* container, Popup* popup) = 0;
    virtual void OnResumed(PopupContainer* container, Popup* popup) = 0;
    virtual void OnResumedActive(PopupContainer* container, Popup* popup) = 0;
    virtual void OnBeginDismiss(PopupContainer* container, Popup* popup) = 0;
    virtual void OnDismissed(PopupContainer* container, Popup* popup) = 0;
  };

  // The dim layer and the fading group on this object, found on first use.
  SuperImage* image();
  engine::CanvasGroup* canvasGroup();

  // Bottom first; popups destroyed while open are left out.
  std::vector<Popup*> Popups() const;
  int PopupCount() const { return static_cast<int>(Popups().size()); }
  Popup* Current() const;
  IListener* Listener() const { return listener_.get(); }
  void SetListener(IListener* listener) { listener_.Set(listener); }
  engine::Color normalColor();

  void Show(Popup* popup, bool animated, const std::any& data, bool dismissCurrent = true, bool pauseCurrent = true);
  // Closes the top popup when it may be closed.
  void Pop();
  // Closes every popup at once, without animation.
  void DismissAllPopups();
  // The dim colour's alpha: 160/255 when on, 0 when off.
  void EnableOpacity(bool on);

  void OnBeginShow(Popup* popup, const std::any& data, bool animated) override;
  void OnShown(Popup* popup) override;
  void OnBeginDismiss(Popup* popup, bool animated, float duration) override;
  void OnDismissed(Popup* popup) override;
  void OnPaused(Popup* popup) override;
  void OnResumed(Popup* popup) override;
  void OnResumedActive(Popup* popup) override;

 private:
  bool Holds(const Popup* popup) const;
  void RemoveFromStack(const Popup* popup);
  void SetDimEnabled(bool on);
  void OpenHoleFor(Popup* popup);
  void ClearHole();

  std::vector<engine::Ref<Popup>> popups_;
  engine::Ref<SuperImage> image_;
  engine::Ref<engine::CanvasGroup> canvasGroup_;
  bool imageLooked_ = false;
  bool canvasGroupLooked_ = false;
  ListenerRef<IListener> listener_;
};

}  // namespace Vantle
