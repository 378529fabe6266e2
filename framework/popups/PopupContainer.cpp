/*
 * Keeps the open popups as a stack, last entry on top, over a dim image with a hole for the top
 * popup's panel. Show settles the current top by dismissing or pausing it, pushes the new popup
 * and becomes its listener. From then on the popup's callbacks drive the container, which passes
 * them to its own listener, opens the hole, and on dismissal removes the entry and resumes the
 * popup below. Entries can become empty while still in the stack, so lookups skip them.
 */
#include "framework/popups/PopupContainer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/logging/Logger.h"
#include "framework/popups/Popup.h"
#include "framework/popups/PopupController.h"
#include "framework/popups/SuperImage.h"

namespace Vantle {
namespace {

std::vector<engine::ScrollRect*> ScrollViewsOf(const Popup* popup) {
  return popup->gameObject()->GetComponentsInChildren<engine::ScrollRect>(true);
}

}  // namespace

SuperImage* PopupContainer::image() {
  if (!image_) image_ = GetComponent<SuperImage>();
  return image_.get();
}

engine::CanvasGroup* PopupContainer::canvasGroup() {
  if (!canvasGroup_) canvasGroup_ = GetComponent<engine::CanvasGroup>();
  return canvasGroup_.get();
}

std::vector<Popup*> PopupContainer::Popups() const {
  std::vector<Popup*> open;
  open.reserve(popups_.size());
  for (const engine::Ref<Popup>& p : popups_)
    if (p) open.push_back(p.get());
  return open;
}

Popup* PopupContainer::Current() const {
  // Walks down from the top past empty entries, so the result is the highest popup that still
  // exists.
  for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
    if (*it) return it->get();
  return nullptr;
}

engine::Color PopupContainer::normalColor() {
  SuperImage* dim = image();
  return dim ? dim->color : engine::Color::clear;
}

bool PopupContainer::Holds(const Popup* popup) const {
  return std::any_of(popups_.begin(), popups_.end(), [popup](const engine::Ref<Popup>& p) { return p.get() == popup; });
}

void PopupContainer::RemoveFromStack(const Popup* popup) {
  // Empty entries are swept out along with the one asked for.
  std::erase_if(popups_, [popup](const engine::Ref<Popup>& p) { return !p || p.get() == popup; });
}

void PopupContainer::SetDimEnabled(bool on) {
  if (SuperImage* dim = image()) dim->SetEnabled(on);
}

void PopupContainer::ClearHole() {
  if (SuperImage* dim = image()) dim->UpdateVertices(nullptr, engine::Vector4(0, 0, 0, 0));
}

void PopupContainer::OpenHoleFor(Popup* popup) {
  // Only the top popup's panel is uncovered: a late callback of a popup
  // below must not open a hole under the one in front.
  if (popup != Current()) return;
  if (SuperImage* dim = image()) dim->UpdateVertices(popup->solidZone.get(), popup->solidZoneMargin);
}

void PopupContainer::Show(Popup* popup, bool animated, const std::any& data, bool dismissCurrent, bool pauseCurrent) {
  if (!popup) return;
  if (engine::CanvasGroup* group = canvasGroup()) {
    group->alpha = 1;
    // The fade started by the last popup's dismissal may still be running and would pull alpha
    // back down to 0.
    engine::tweens::KillTarget(this, false);
  }
  for (engine::ScrollRect* scroll : ScrollViewsOf(popup)) {
    // Scrolling stays off during the show animation; OnShown turns it on again.
    scroll->SetEnabled(false);
    scroll->SetVerticalNormalizedPosition(1);
  }
  // A popup has at most one entry. The test is by object, so a copy counts as a different popup.
  if (Holds(popup)) {
    Logger::Error<PopupController>("Frame already shown");
    return;
  }
  Popup* top = Current();
  if (top && top->IsTopFrame()) {
    Logger::Error<PopupController>("Cannot push on top popup");
    return;
  }
  SetDimEnabled(true);
  // The hole belonged to the previous top; a new one opens when this popup reports OnShown.
  ClearHole();
  if (dismissCurrent && top && top->Dismissable()) {
    // Entry and listener go before Dismiss, so this dismissal cannot reach OnDismissed here and
    // resume the popup below. With A and B open, showing C leaves A and C; if B is not dismissable
    // it stays, paused when pauseCurrent is set.
    RemoveFromStack(top);
    top->SetListener(nullptr);
    top->Dismiss(true, 0.2f);
  } else if (top && pauseCurrent) {
    top->Pause(true);
  }
  // Pushed before Show, so the popup is already Current when its callbacks arrive.
  popups_.emplace_back(popup);
  popup->SetListener(this);
  popup->Show(data, animated);
}

void PopupContainer::Pop() {
  Popup* top = Current();
  // The entry stays until the popup reports OnDismissed.
  if (top && top->Dismissable()) top->Dismiss(true, 0.2f);
}

void PopupContainer::DismissAllPopups() {
  while (Popup* top = Current()) {
    // Detached so that closing one popup does not resume the next. The container's listener is
    // therefore told by hand, before and after.
    top->SetListener(nullptr);
    if (IListener* l = Listener()) l->OnBeginDismiss(this, top);
    top->Dismiss(false, 0.2f);
    // Needed for the loop to end: Dismiss returns early for a popup already closing, and with no
    // listener nothing else removes it.
    RemoveFromStack(top);
    if (IListener* l = Listener()) l->OnDismissed(this, top);
  }
  popups_.clear();
  SetDimEnabled(false);
}

void PopupContainer::EnableOpacity(bool on) {
  if (SuperImage* dim = image()) dim->color.a = on ? kOpacityAlpha : 0.0f;
}

void PopupContainer::OnBeginShow(Popup* popup, const std::any& /*data*/, bool /*animated*/) {
  if (IListener* l = Listener()) l->OnBeginShow(this, popup);
}

void PopupContainer::OnShown(Popup* popup) {
  if (IListener* l = Listener()) l->OnShown(this, popup);
  for (engine::ScrollRect* scroll : ScrollViewsOf(popup)) scroll->SetEnabled(true);
  OpenHoleFor(popup);
}

void PopupContainer::OnPaused(Popup* popup) {
  if (IListener* l = Listener()) l->OnPaused(this, popup);
}

void PopupContainer::OnResumed(Popup* popup) {
  if (IListener* l = Listener()) l->OnResumed(this, popup);
  OpenHoleFor(popup);
}

void PopupContainer::OnResumedActive(Popup* popup) {
  if (IListener* l = Listener()) l->OnResumedActive(this, popup);
  OpenHoleFor(popup);
}

void PopupContainer::OnBeginDismiss(Popup* popup, bool animated, float duration) {
  if (IListener* l = Listener()) l->OnBeginDismiss(this, popup);
  engine::CanvasGroup* group = canvasGroup();
  // The closing popup is still counted here, so 1 means it is the last. With 2 open the group must
  // stay visible for the other.
  if (!animated || !group || PopupCount() != 1) return;
  // The tween may outlast the group, so it holds a reference it can test rather than a bare
  // pointer.
  engine::Ref<engine::CanvasGroup> fading(group);
  engine::tweens::To<float>(
      this, [fading] { return fading ? fading->alpha : 0.0f; },
      [fading](float a) {
        if (fading) fading->alpha = a;
      },
      0.0f, duration)
      .SetUpdate(true);
}

void PopupContainer::OnDismissed(Popup* popup) {
  popup->SetListener(nullptr);
  // Must be read before the removal, which changes Current. With A and B open, closing B resumes
  // A, while closing A leaves B as it is.
  const bool wasTop = popup == Current();
  RemoveFromStack(popup);
  Popup* below = Current();
  if (wasTop && below) {
    ClearHole();
    below->Resume(true);
  }
  SetDimEnabled(below != nullptr);
  // Told last, once the stack and dim image are settled, so a listener that shows another popup
  // from here starts from the final state.
  if (IListener* l = Listener()) l->OnDismissed(this, popup);
}

}  // namespace Vantle
