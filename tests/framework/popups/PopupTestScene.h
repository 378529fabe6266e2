#pragma once
// A popup stage for tests: a canvas with the popup root (dim layer, fading
// group, container and controller) and popups whose hooks, like the
// controller's seven events, write one line each to a shared tape, prefixed
// with the frame they ran in (counted from the tape's start).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/AbstractPopupController.h"
#include "framework/popups/Popup.h"
#include "framework/popups/PopupContainer.h"
#include "framework/popups/PopupController.h"
#include "framework/popups/SuperImage.h"

namespace popuptest {

struct Tape {
  std::vector<std::string> lines;
  int base = 0;

  void Start() {
    lines.clear();
    base = engine::Time::frameCount();
  }
  void Add(const std::string& line) { lines.push_back(std::to_string(engine::Time::frameCount() - base) + " " + line); }
};

class TracePopup : public Vantle::Popup {
 public:
  Tape* tape = nullptr;
  int instantiated = 0;

  void OnInstantiate() override { ++instantiated; }
  void OnBeginShow(const std::any&, bool) override { Note("OnBeginShow"); }
  void OnShown() override { Note("OnShown"); }
  void OnPaused() override { Note("OnPaused"); }
  void OnResumed() override { Note("OnResumed"); }
  void OnResumedActive() override { Note("OnResumedActive"); }
  void OnBeginDismiss(bool animated, float seconds) override {
    Note(std::string("OnBeginDismiss(") + (animated ? "true" : "false") + ", " + std::to_string(seconds).substr(0, 3) +
         ")");
  }
  void OnDismissed() override { Note("OnDismissed"); }

 private:
  void Note(const std::string& hook) {
    if (tape) tape->Add(gameObject()->name() + "." + hook);
  }
};

class PopupA : public TracePopup {};
class PopupB : public TracePopup {};
class PopupC : public TracePopup {};

inline engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 size) {
  auto* rect = static_cast<engine::RectTransform*>(
      engine::GameObject::CreateWith<engine::RectTransform>(name, parent)->transform());
  rect->SetSizeDelta(size);
  return rect;
}

// A popup of class T with a centred panel "Panel<name>" as its solid zone,
// built switched off, as registered popups wait in a scene.
template <class T>
T* MakePopup(const std::string& name, engine::Transform* parent, Tape* tape) {
  engine::RectTransform* rect = MakeRect(name, parent, {0, 0});
  rect->SetAnchors({0, 0}, {1, 1});
  auto* popup = rect->gameObject()->AddComponent<T>();
  popup->tape = tape;
  popup->solidZone = MakeRect("Panel" + name, rect, {600, 400});
  popup->solidZoneMargin = engine::Vector4(10, 20, 30, 40);
  rect->gameObject()->SetActive(false);
  return popup;
}

// The object template of a popup: each call builds a fresh one.
template <class T>
Vantle::Popup::Template TemplateOf(std::string name, Tape* tape) {
  return [name, tape](engine::Transform* parent) -> Vantle::Popup* {
    T* popup = MakePopup<T>(name, parent, tape);
    popup->gameObject()->SetActive(true);
    return popup;
  };
}

struct Stage {
  Tape tape;
  engine::RectTransform* root = nullptr;
  Vantle::SuperImage* dim = nullptr;
  engine::CanvasGroup* group = nullptr;
  Vantle::PopupContainer* container = nullptr;
  Vantle::AbstractPopupController* controller = nullptr;

  // Builds the root; `fill` adds popups and sets the controller's fields
  // before the controller is created (its Awake builds the registry).
  template <class TController = Vantle::PopupController, class F>
  void Build(F&& fill, bool withGroup = true) {
    engine::BuildScope scope;
    auto* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    root = MakeRect("Popups", canvas->transform(), {0, 0});
    root->SetAnchors({0, 0}, {1, 1});
    dim = root->gameObject()->AddComponent<Vantle::SuperImage>();
    dim->color = engine::Color(0, 0, 0, 0.6f);
    dim->SetEnabled(false);
    if (withGroup) group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    container = root->gameObject()->AddComponent<Vantle::PopupContainer>();
    controller = root->gameObject()->AddComponent<TController>();
    fill(*this);
    WatchEvents();
  }

  // "on, hole PanelA" or "off, no hole".
  std::string Dim() const {
    const std::string hole = dim->hole ? "hole " + dim->hole->gameObject()->name() : "no hole";
    return std::string(dim->enabled() ? "on, " : "off, ") + hole;
  }

 private:
  void WatchEvents() {
    auto& e = controller->events;
    Watch(e.onBeginShow, "onBeginShow");
    Watch(e.onShown, "onShown");
    Watch(e.onPaused, "onPaused");
    Watch(e.onResumed, "onResumed");
    Watch(e.onResumedActive, "onResumedActive");
    Watch(e.onBeginDismiss, "onBeginDismiss");
    Watch(e.onDismissed, "onDismissed");
  }
  void Watch(Vantle::AbstractPopupController::PopupEvent& event, std::string name) {
    event.Add(Vantle::AbstractPopupController::PopupEvent::Handler::FromCallable(
        [this, name](Vantle::PopupContainer*, Vantle::Popup* popup) {
          tape.Add("controller." + name + "(" + popup->gameObject()->name() + ")");
        }));
  }
};

}  // namespace popuptest
