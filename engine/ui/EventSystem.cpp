/*
 * Feeds finger events through hit testing into pointer handlers. OnEnable claims the engine's
 * single current slot and subscribes to FingerInput; Update then lays out the canvases and steps
 * the fingers, which calls back into the OnFinger methods. These run Press, Move or Release on a
 * copy of the finger's pointer state, then store or drop it in pointers_. All three steps hit-test
 * through RaycastTop and use Hover for enter and exit events. A false result means a handler
 * destroyed this object, so the caller must return without touching members.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Two presses of one object closer than this count as a double click.
constexpr float kMultiClickSeconds = 0.3f;

// The current event system of one engine, kept in its services.
struct CurrentEventSystem {
  Ref<EventSystem> system;
};

// Creates the slot on first use, so null means only that there is no engine.
CurrentEventSystem* Slot() {
  Engine* engine = Engine::TryGet();
  if (!engine) return nullptr;
  if (CurrentEventSystem* slot = engine->FindService<CurrentEventSystem>()) return slot;
  return &engine->AddService(std::make_shared<CurrentEventSystem>());
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* go) {
  for (const GameObject* at = go; at; at = at->parent())
    if (at == ancestor) return true;
  return false;
}

// Climbs from a and returns the first object that also holds b, so the nearest shared one; null
// when the two are in separate trees.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* at = a; at; at = at->parent())
    if (IsAncestorOrSelf(at, b)) return at;
  return nullptr;
}

// The chain from `from` up to, not including, `stop`, as handles: handlers
// may destroy objects of it.
std::vector<Ref<GameObject>> ChainUpTo(GameObject* from, const GameObject* stop) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* at = from; at && at != stop; at = at->parent()) chain.emplace_back(at);
  return chain;
}

bool HitsRect(const Graphic& graphic, Vector2 screen) {
  const RectTransform* rect = graphic.rectTransform();
  if (!rect) return false;
  // The point is taken into the rectangle's own space, so the object's rotation and scale are
  // accounted for.
  const Vector3 local = rect->worldToLocalMatrix().MultiplyPoint3x4(Vector3(screen.x, screen.y, 0));
  return rect->rect().Contains(Vector2(local.x, local.y));
}

}  // namespace

EventSystem* EventSystem::current() {
  const CurrentEventSystem* slot = Slot();
  return slot ? slot->system.get() : nullptr;
}

void EventSystem::OnEnable() {
  CurrentEventSystem* slot = Slot();
  if (!slot) return;  // a behaviour is enabled only inside an engine
  // An idle system is not queued: it takes over only if it is enabled again after the current one
  // has let go of the slot.
  if (slot->system && slot->system.get() != this) {
    Debug::LogWarning("EventSystem: another one is current; this one stays idle", this);
    return;
  }
  slot->system = this;
  FingerInput::onFingerDown().Add(FingerInput::FingerEvent::Handler(this, &EventSystem::OnFingerDown));
  FingerInput::onFingerSet().Add(FingerInput::FingerEvent::Handler(this, &EventSystem::OnFingerSet));
  FingerInput::onFingerUp().Add(FingerInput::FingerEvent::Handler(this, &EventSystem::OnFingerUp));
  FingerInput::SetGuiHitTest(FingerInput::GuiHitTest(this, &EventSystem::HitTest));
}

void EventSystem::OnDisable() {
  // An idle system subscribed to nothing and must not empty the slot of the current one. Being
  // current also means that Slot() below is not null.
  if (!IsCurrent()) return;
  FingerInput::onFingerDown().Remove(FingerInput::FingerEvent::Handler(this, &EventSystem::OnFingerDown));
  FingerInput::onFingerSet().Remove(FingerInput::FingerEvent::Handler(this, &EventSystem::OnFingerSet));
  FingerInput::onFingerUp().Remove(FingerInput::FingerEvent::Handler(this, &EventSystem::OnFingerUp));
  FingerInput::ClearGuiHitTest(FingerInput::GuiHitTest(this, &EventSystem::HitTest));
  // Whatever is held is let go without events: the objects may be going away too.
  pointers_.clear();
  lastClicks_.clear();
  Slot()->system = nullptr;
}

void EventSystem::Update() {
  if (!IsCurrent()) return;
  // Layout comes before the finger step, so hit tests see this frame's rectangles.
  Canvas::ForceUpdateCanvases();
  FingerInput::Step();
}

bool EventSystem::HitTest(Vector2 screenPosition) { return IsScreenPointOverGui(screenPosition); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
  std::vector<RaycastResult> results;
  const std::vector<Canvas*> canvases = Canvas::DrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    const int order = canvas->renderOrder();
    std::vector<RaycastResult> hits;
    int depth = 0;
    ui::detail::WalkCanvas(canvas, [&](const ui::detail::GraphicVisit& visit) {
      // Counted before the tests, so depth is the graphic's place in the canvas's draw order, not
      // among the hits.
      ++depth;
      const Graphic& graphic = *visit.graphic;
      if (!graphic.raycastTarget || !visit.blocksRaycasts) return;
      if (visit.clipped && !visit.clip.Contains(screenPosition)) return;
      if (!HitsRect(graphic, screenPosition) || !graphic.Raycast(screenPosition)) return;
      hits.push_back({graphic.gameObject(), visit.graphic, screenPosition, order, depth});
    });
    // Hits were gathered in draw order and are reversed to put the last drawn first: if A, B and C
    // are drawn and A and C are hit, the canvas adds C with depth 3, then A with depth 1.
    results.insert(results.end(), hits.rbegin(), hits.rend());
  }
  return results;
}

RaycastResult EventSystem::RaycastTop(Vector2 screenPosition) const {
  std::vector<RaycastResult> all = RaycastAll(screenPosition);
  return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  const Finger* finger = FingerInput::FindFinger(fingerId);
  if (!finger || !finger->set) return false;
  return IsScreenPointOverGui(finger->screenPosition);
}

const PointerEventData* EventSystem::GetPointer(int fingerId) const {
  // Events work on a copy, so a handler that asks here sees the state stored before the event, and
  // null during a finger's first press.
  const auto it = pointers_.find(fingerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

// Handlers may switch this system off or destroy it: pointer state is worked
// on in a copy and stored back only while this system is still current, and
// every step after a handler checks that this object is still alive.

void EventSystem::OnFingerDown(const Finger& finger) {
  const Ref<EventSystem> self(this);
  PointerEventData data;
  data.pointerId = finger.index;
  data.position = finger.screenPosition;
  Press(data);
  // Press's result can be dropped: it is false only when this object is gone, which self already
  // tells.
  if (self && IsCurrent()) pointers_[finger.index] = data;
}

void EventSystem::OnFingerSet(const Finger& finger) {
  if (finger.down) return;  // the press has just been handled where it went down
  const auto it = pointers_.find(finger.index);
  // A finger that went down while this system was not current has no entry and is ignored until
  // its next press.
  if (it == pointers_.end()) return;
  const Ref<EventSystem> self(this);
  PointerEventData data = it->second;
  data.delta = finger.screenDelta();
  data.position = finger.screenPosition;
  Move(data);
  if (self && IsCurrent()) pointers_[finger.index] = data;
}

void EventSystem::OnFingerUp(const Finger& finger) {
  const auto it = pointers_.find(finger.index);
  if (it == pointers_.end()) return;
  const Ref<EventSystem> self(this);
  PointerEventData data = it->second;
  data.delta = finger.screenPosition - data.position;
  data.position = finger.screenPosition;
  // A last movement goes through Move first, so that hover and drag catch up with the lift
  // position before the release.
  if (data.IsPointerMoving() && !Move(data)) return;
  if (!Release(data)) return;
  // Erased by key, since a handler may have cleared the map and the iterator with it; a missing
  // key does nothing.
  if (self) pointers_.erase(finger.index);
}

bool EventSystem::Hover(PointerEventData& data, GameObject* target) {
  GameObject* old = data.pointerEnter.get();
  if (old == target) return true;
  const Ref<EventSystem> self(this);
  // Moving from C in A/B/C to D in A/D finds A in common: C and B get exit, D gets enter, and A
  // hears nothing.
  GameObject* common = old && target ? CommonRoot(old, target) : nullptr;
  const std::vector<Ref<GameObject>> leaving = ChainUpTo(old, common);
  const std::vector<Ref<GameObject>> entering = ChainUpTo(target, common);
  for (const Ref<GameObject>& go : leaving) {
    ExecuteEvents::Execute<IPointerExitHandler>(go.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    if (!self) return false;
  }
  data.pointerEnter = target;
  for (const Ref<GameObject>& go : entering) {
    ExecuteEvents::Execute<IPointerEnterHandler>(go.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
    if (!self) return false;
  }
  return true;
}

bool EventSystem::Press(PointerEventData& data) {
  const Ref<EventSystem> self(this);
  data.pointerCurrentRaycast = RaycastTop(data.position);
  const Ref<GameObject> hit = data.pointerCurrentRaycast.gameObject;
  if (!Hover(data, hit.get())) return false;
  data.eligibleForClick = true;
  data.delta = Vector2::zero;
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  data.pointerPressRaycast = data.pointerCurrentRaycast;
  // A press on nothing still leaves a pointer to be stored, which can hover as it moves but has no
  // press or drag target.
  if (!hit) return true;

  Ref<GameObject> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
      hit.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (!self) return false;
  // hit is checked again because a down handler may have destroyed it. When no down handler took
  // the press, the click handler does, so that Release has an object to match.
  if (!pressed && hit) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.get());

  const float now = Time::unscaledTime();
  LastClick& last = lastClicks_[data.pointerId];
  // The gap is measured from press to press: presses on one object at 10.0, 10.2 and 10.6 seconds
  // count 1, 2 and 1, the last gap being over 0.3.
  const bool repeated = pressed && last.pressed == pressed && now - last.time < kMultiClickSeconds;
  last = {pressed, now, repeated ? last.count + 1 : 1};
  data.clickCount = last.count;
  data.clickTime = now;
  data.pointerPress = pressed;
  data.rawPointerPress = hit;
  data.pointerDrag = hit ? ExecuteEvents::GetEventHandler<IDragHandler>(hit.get()) : nullptr;
  if (GameObject* drag = data.pointerDrag.get()) {
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    if (!self) return false;
  }
  return true;
}

bool EventSystem::Move(PointerEventData& data) {
  const Ref<EventSystem> self(this);
  data.pointerCurrentRaycast = RaycastTop(data.position);
  if (!Hover(data, data.pointerCurrentRaycast.gameObject.get())) return false;

  GameObject* drag = data.pointerDrag.get();
  if (!drag) return true;
  if (!data.dragging) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squared lengths: with the default threshold of 10, an offset of (6, 8) gives 100,
    // which just reaches it.
    const bool far = (data.position - data.pressPosition).SqrMagnitude() >= threshold * threshold;
    if (data.useDragThreshold && !far) return true;
    ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    if (!self) return false;
    data.dragging = true;
  }
  // A drag handler that is not the pressed object takes the press away.
  if (GameObject* pressed = data.pointerPress.get(); pressed && pressed != data.pointerDrag.get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!self) return false;
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // pointerDrag is read afresh, since the handlers above may have destroyed the object. The first
  // drag event follows begin drag within the same call.
  if (GameObject* dragging = data.pointerDrag.get()) {
    ExecuteEvents::Execute<IDragHandler>(dragging, [&](IDragHandler& h) { h.OnDrag(data); });
    if (!self) return false;
  }
  return true;
}

bool EventSystem::Release(PointerEventData& data) {
  const Ref<EventSystem> self(this);
  data.pointerCurrentRaycast = RaycastTop(data.position);
  const Ref<GameObject> hit = data.pointerCurrentRaycast.gameObject;
  if (GameObject* pressed = data.pointerPress.get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (!self) return false;
    GameObject* clickHandler = hit ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit.get()) : nullptr;
    // pointerPress is read again because the up handler may have destroyed it. A release over
    // another object's click handler gives no click.
    if (data.eligibleForClick && clickHandler && clickHandler == data.pointerPress.get()) {
      ExecuteEvents::Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
      if (!self) return false;
    }
  }
  if (GameObject* drag = data.pointerDrag.get(); drag && data.dragging) {
    ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    if (!self) return false;
  }
  // Press and drag are cleared before the exit events, so exit handlers see a pointer that holds
  // nothing.
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
  return Hover(data, nullptr);
}

}  // namespace engine
