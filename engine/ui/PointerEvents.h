#pragma once
// Pointer events: what the EventSystem knows of one finger over the user
// interface, and the handler interfaces that components implement to hear
// of it. A component implements any of them next to Behaviour:
//   class PlayButton : public Behaviour, public IPointerClickHandler { ... };
// Each event goes to the nearest object, from the one hit upwards, that has
// an enabled component implementing the interface; every such component on
// that object hears it. Enter and exit go to each object of the hovered
// chain that changed.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Graphic;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Vector2 screenPosition;
  int sortingOrder = 0;  // of the canvas it was drawn in
  int depth = 0;         // draw position within that canvas; higher is on top

  bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
  int pointerId = 0;          // the finger id: 0 is the mouse
  Vector2 position;           // screen pixels, origin bottom-left
  Vector2 delta;              // since the last step
  Vector2 pressPosition;
  Ref<GameObject> pointerEnter;     // the object hovered
  Ref<GameObject> pointerPress;     // the object that took the press
  Ref<GameObject> rawPointerPress;  // the object hit at the press
  Ref<GameObject> pointerDrag;      // the object that drags
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0;  // unscaled

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// Finding and calling handlers.
class ExecuteEvents {
 public:
  // Whether a component counts: enabled (when a behaviour) on an active object.
  static bool IsLive(const Component* component);

  // The nearest object from `go` upwards with a live H, or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* at = go; at; at = at->parent())
      if (HasHandler<H>(at)) return at;
    return nullptr;
  }

  template <class H>
  static bool HasHandler(const GameObject* go) {
    for (const auto& c : go->components())
      if (ComponentCast<H>(c.get()) && IsLive(c.get())) return true;
    return false;
  }

  // Calls `call(handler)` on every live H on `go`; true when there was one.
  // Handlers are gathered first, and one destroyed by an earlier call is
  // skipped.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& call) {
    if (!go) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
      if (ComponentCast<H>(c.get()) && IsLive(c.get())) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
      Component* c = ref.get();
      if (c && IsLive(c)) call(*ComponentCast<H>(c));
    }
    return !targets.empty();
  }

  // Execute on the nearest handler from `go` upwards; the object that took
  // it, or null.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* handler = GetEventHandler<H>(go);
    if (handler) Execute<H>(handler, call);
    return handler;
  }
};

}  // namespace engine
