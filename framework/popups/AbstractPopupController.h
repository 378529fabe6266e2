#pragma once
// Vantle::AbstractPopupController: opens popups by type. When created it
// builds a registry from popup type to popup out of its `popups` entries
// (scene objects, or object templates that are built under the container
// at once when earlyPopupInstantiation is on, else on first show), and
// becomes the listener of the PopupContainer on its own object. Each of the
// container's seven lifecycle callbacks raises the matching event of
// `events`. The back key (Escape) closes the top popup when both this
// controller and that popup allow it.
//
// Asking for a popup that is already open builds an independent copy from
// the popup's copyTemplate, marked IsInstance and named "(Instance)"; the
// copy is destroyed when it closes.

#include <any>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/popups/Popup.h"
#include "framework/popups/PopupContainer.h"

namespace Vantle {

// One entry of a controller's `popups`: a popup in the scene, or an object
// template known by the popup class it builds.
struct PopupEntry {
  engine::Ref<Popup> popup;
  Popup::Template prefab;
  std::type_index type = typeid(void);
  std::string typeName;

  static PopupEntry Scene(Popup* popup);
  template <class T>
  static PopupEntry Prefab(Popup::Template build) {
    PopupEntry entry;
    entry.prefab = std::move(build);
    entry.type = typeid(T);
    entry.typeName = engine::detail::DemangledName(typeid(T));
    return entry;
  }
  bool IsSceneObject() const { return static_cast<bool>(popup); }
  bool IsSet() const { return IsSceneObject() || static_cast<bool>(prefab); }
};

class AbstractPopupController : public engine::Behaviour, public PopupContainer::IListener {
 public:
  static constexpr const char* FullTypeName = "Vantle.AbstractPopupController";

  using PopupEvent = engine::Event<PopupContainer*, Popup*>;
  struct Events {
    PopupEvent onBeginShow;
    PopupEvent onShown;
    PopupEvent onPaused;
    PopupEvent onResumed;
    PopupEvent onResumedActive;
    PopupEvent onBeginDismiss;
    PopupEvent onDismissed;
  };

  bool dismissPopupByBackey = false;
  bool earlyPopupInstantiation = true;
  std::vector<PopupEntry> popups;
  Events events;

  // The controller created last; null when none is alive.
  static AbstractPopupController* AnyController() { return anyController_.get(); }
  static void ResetForTests() { anyController_.Reset(); }

  PopupContainer* Container();

  // The game's form: Show<T>(true, {}, false, true).
  template <class T>
  Popup* Show(bool animated, const std::any& data, bool dismissCurrent = false, bool pauseCurrent = true) {
    return Show(std::type_index(typeid(T)), animated, data, dismissCurrent, pauseCurrent,
                engine::detail::DemangledName(typeid(T)));
  }
  // The popup registered for `type`; the shown popup (a copy when the
  // registered one was open already), or null when none opened.
  Popup* Show(std::type_index type, bool animated, const std::any& data, bool dismissCurrent = true,
              bool pauseCurrent = true, const std::string& typeName = {});
  // A popup in the scene goes to the container as it is (no copy is made).
  Popup* Show(Popup* popup, bool animated, const std::any& data, bool dismissCurrent = true, bool pauseCurrent = true);
  // An object template goes through the registry by its popup class.
  Popup* Show(const PopupEntry& entry, bool animated, const std::any& data, bool dismissCurrent = true,
              bool pauseCurrent = true);
  // Dismiss(anim, 0.2) on every registered popup.
  void DismissAll(bool anim);

  // The popup registered for a type, or null (also for a template not yet built).
  Popup* Registered(std::type_index type) const;

  void OnBeginShow(PopupContainer* container, Popup* popup) override;
  void OnShown(PopupContainer* container, Popup* popup) override;
  void OnPaused(PopupContainer* container, Popup* popup) override;
  void OnResumed(PopupContainer* container, Popup* popup) override;
  void OnResumedActive(PopupContainer* container, Popup* popup) override;
  void OnBeginDismiss(PopupContainer* container, Popup* popup) override;
  void OnDismissed(PopupContainer* container, Popup* popup) override;

  void Awake() override;
  void Update() override;
  virtual void OnNoPopupToDismiss() {}

 protected:
  // Popups the concrete controller holds as members of its own, registered
  // under their declared type before the `popups` list (none by default).
  virtual std::vector<PopupEntry> MemberPopups() { return {}; }
  std::string ClassName() const;

 private:
  struct Registration {
    engine::Ref<Popup> popup;
    Popup::Template prefab;
    std::string typeName;
  };

  void BuildRegistry();
  void Register(const PopupEntry& entry);
  // Builds a template under the container, named "(Prefab Instance)".
  Popup* Instantiate(const Popup::Template& build, const char* suffix);

  std::unordered_map<std::type_index, Registration> type2Popup_;
  engine::Ref<PopupContainer> container_;
  static inline engine::Ref<AbstractPopupController> anyController_;
};

}  // namespace Vantle
