#pragma once
// The seven lifecycle callbacks of a popup, as its listeners hear them: the
// popup's own relay (Popup::ListenerWrapper) and the container that keeps
// the stack of open popups.

#include <any>

namespace Vantle {

class Popup;

class IPopupListener {
 public:
  virtual ~IPopupListener() = default;
  virtual void OnBeginShow(Popup* popup, const std::any& data, bool animated) = 0;
  virtual void OnShown(Popup* popup) = 0;
  virtual void OnBeginDismiss(Popup* popup, bool animated, float duration) = 0;
  virtual void OnDismissed(Popup* popup) = 0;
  virtual void OnPaused(Popup* popup) = 0;
  virtual void OnResumed(Popup* popup) = 0;
  virtual void OnResumedActive(Popup* popup) = 0;
};

}  // namespace Vantle
