/*
 * Keeps a registry from popup type to a live popup or a template to build one from, and shows
 * popups through the PopupContainer on the same object. Awake makes the controller the container's
 * listener and fills the registry. Show by type then reuses, builds or copies a popup and hands it
 * to the container, which decides what is open and current. The container's notifications come
 * back through the On methods and go out as events.
 */
#include "framework/popups/AbstractPopupController.h"

#include <algorithm>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Keyboard.h"
#include "foundation/text/TextFormat.h"

namespace Vantle {

PopupEntry PopupEntry::Scene(Popup* popup) {
  PopupEntry entry;
  entry.popup = popup;
  if (popup) {
    // typeid on the dereferenced pointer gives the dynamic type, so a derived popup is filed under
    // its own class even when held as a plain Popup. A null popup leaves the type fields at their
    // defaults.
    entry.type = typeid(*popup);
    entry.typeName = engine::detail::DemangledName(typeid(*popup));
  }
  return entry;
}

PopupContainer* AbstractPopupController::Container() {
  // Looked up on first use and then kept, so callers need not wait for Awake. While none is found,
  // each call looks again.
  if (!container_) container_ = GetComponent<PopupContainer>();
  return container_.get();
}

std::string AbstractPopupController::ClassName() const { return engine::detail::DemangledName(typeid(*this)); }

void AbstractPopupController::Awake() {
  anyController_ = this;
  if (PopupContainer* container = Container()) {
    container->SetListener(this);
  } else {
    engine::Debug::LogError(ClassName() + " on " + gameObject()->name() + " has no PopupContainer on its object", this);
  }
  BuildRegistry();
}

// Scene popups, and prefabs when early instantiation is off, are registered in the first pass; the
// remaining prefabs are built in the second. A later entry replaces an earlier one of the same
// type, so within a pass the popups list wins over MemberPopups.
void AbstractPopupController::BuildRegistry() {
  std::vector<PopupEntry> candidates = MemberPopups();
  for (const PopupEntry& entry : popups)
    if (entry.IsSet()) candidates.push_back(entry);

  std::vector<PopupEntry> toBuild;
  for (const PopupEntry& entry : candidates) {
    if (!earlyPopupInstantiation || entry.IsSceneObject()) {
      Register(entry);
    } else {
      toBuild.push_back(entry);
    }
  }
  for (const PopupEntry& entry : toBuild) {
    Popup* copy = Instantiate(entry.prefab, "(Prefab Instance)");
    // Building fails without a template or a container. The type then gets no entry from this
    // pass, and unless it already had one, Show by type reports it as not found.
    if (!copy) continue;
    copy->gameObject()->SetActive(false);
    copy->OnInstantiate();
    type2Popup_[entry.type] = Registration{copy, {}, entry.typeName};
  }
}

// An entry holds either a live popup or a template, not both; Show picks its road by which one is
// set.
void AbstractPopupController::Register(const PopupEntry& entry) {
  type2Popup_[entry.type] = Registration{entry.popup, entry.IsSceneObject() ? Popup::Template{} : entry.prefab,
                                         entry.typeName};
}

// Builds a popup under the container and marks its origin in the name: "Shop" with "(Instance)"
// becomes "Shop(Instance)". Returns null if there is nothing to build from or nowhere to put it.
Popup* AbstractPopupController::Instantiate(const Popup::Template& build, const char* suffix) {
  PopupContainer* container = Container();
  if (!build || !container) return nullptr;
  Popup* copy = nullptr;
  {
    engine::BuildScope scope;
    copy = build(container->transform());
  }
  if (copy) copy->gameObject()->SetName(copy->gameObject()->name() + suffix);
  return copy;
}

// Gives null both for an unknown type and for a prefab that has not been instantiated yet.
Popup* AbstractPopupController::Registered(std::type_index type) const {
  auto it = type2Popup_.find(type);
  return it == type2Popup_.end() ? nullptr : it->second.popup.get();
}

Popup* AbstractPopupController::Show(std::type_index type, bool animated, const std::any& data, bool dismissCurrent,
                                     bool pauseCurrent, const std::string& typeName) {
  auto it = type2Popup_.find(type);
  if (it == type2Popup_.end() || (!it->second.popup && !it->second.prefab)) {
    engine::Debug::LogError(TarsinExtra::TextFormat::Format("No popup of type {0} found on {1} ({2})",
                                                            typeName.empty() ? std::string(type.name()) : typeName,
                                                            gameObject()->name(), ClassName()),
                            this);
    return nullptr;
  }
  Registration& entry = it->second;
  PopupContainer* container = Container();
  if (!container) return nullptr;
  Popup* popup = entry.popup.get();
  if (popup) {
    const std::vector<Popup*> open = container->Popups();
    const bool isOpen = std::find(open.begin(), open.end(), popup) != open.end();
    // A popup that is already open cannot serve a second request, so a copy is shown beside it
    // while the registry keeps the original. Without a template, or if the build fails, the open
    // popup itself goes to the container again.
    if (isOpen && popup->copyTemplate) {
      const Popup::Template build = popup->copyTemplate;
      Popup* copy = Instantiate(build, "(Instance)");
      if (copy) {
        copy->SetIsInstance(true);
        copy->copyTemplate = build;
        // A fresh build lacks what the registered popup set up when it was
        // instantiated; a copy starts from the same state.
        copy->OnInstantiate();
        popup = copy;
      }
    }
  } else {
    engine::Debug::Log(TarsinExtra::TextFormat::Format("{0} instantiate {1}", ClassName(), entry.typeName));
    popup = Instantiate(entry.prefab, "(Prefab Instance)");
    if (!popup) return nullptr;
    // The early road prepares its copies through OnInstantiate; this one
    // must too, or the popup opens unprepared.
    popup->OnInstantiate();
    entry.popup = popup;
    // With the template dropped and the popup stored, the next Show of this type reuses this
    // instance instead of building another.
    entry.prefab = {};
  }
  container->Show(popup, animated, data, dismissCurrent, pauseCurrent);
  // The container may not have opened the popup, so its list is read again after the call. Null
  // tells the caller that the popup is not open now.
  const std::vector<Popup*> open = container->Popups();
  return std::find(open.begin(), open.end(), popup) != open.end() ? popup : nullptr;
}

Popup* AbstractPopupController::Show(Popup* popup, bool animated, const std::any& data, bool dismissCurrent,
                                     bool pauseCurrent) {
  if (!popup) return nullptr;
  PopupContainer* container = Container();
  if (!container) return nullptr;
  container->Show(popup, animated, data, dismissCurrent, pauseCurrent);
  // Stricter than Show by type: the popup must be the current one, so one that is open beneath
  // another gives null.
  return container->Current() == popup ? popup : nullptr;
}

Popup* AbstractPopupController::Show(const PopupEntry& entry, bool animated, const std::any& data, bool dismissCurrent,
                                     bool pauseCurrent) {
  if (entry.IsSceneObject()) return Show(entry.popup.get(), animated, data, dismissCurrent, pauseCurrent);
  return Show(entry.type, animated, data, dismissCurrent, pauseCurrent, entry.typeName);
}

void AbstractPopupController::DismissAll(bool anim) {
  for (const PopupEntry& entry : popups) {
    // A prefab entry not yet instantiated has no registered popup and is skipped.
    Popup* popup = entry.IsSceneObject() ? entry.popup.get() : Registered(entry.type);
    if (popup) popup->Dismiss(anim, 0.2f);
  }
}

void AbstractPopupController::Update() {
  if (!dismissPopupByBackey || !engine::Keyboard::GetKeyDown(engine::KeyCode::Escape)) return;
  PopupContainer* container = Container();
  // Only the current popup is considered. If it does not allow the back key, the press has no
  // effect: popups beneath it stay, and OnNoPopupToDismiss is not called.
  Popup* top = container ? container->Current() : nullptr;
  if (!top) {
    OnNoPopupToDismiss();
  } else if (top->dismissByBackey) {
    top->Dismiss(true, 0.2f);
  }
}

// This and the following methods are called by the container, which got this controller as its
// listener in Awake. A subclass that overrides one must call the base version, or subscribers to
// that event hear nothing.
void AbstractPopupController::OnBeginShow(PopupContainer* container, Popup* popup) {
  events.onBeginShow.Invoke(container, popup);
}
void AbstractPopupController::OnShown(PopupContainer* container, Popup* popup) { events.onShown.Invoke(container, popup); }
void AbstractPopupController::OnPaused(PopupContainer* container, Popup* popup) {
  events.onPaused.Invoke(container, popup);
}
void AbstractPopupController::OnResumed(PopupContainer* container, Popup* popup) {
  events.onResumed.Invoke(container, popup);
}
void AbstractPopupController::OnResumedActive(PopupContainer* container, Popup* popup) {
  events.onResumedActive.Invoke(container, popup);
}
void AbstractPopupController::OnBeginDismiss(PopupContainer* container, Popup* popup) {
  events.onBeginDismiss.Invoke(container, popup);
}
void AbstractPopupController::OnDismissed(PopupContainer* container, Popup* popup) {
  events.onDismissed.Invoke(container, popup);
}

}  // namespace Vantle
