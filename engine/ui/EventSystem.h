#pragma once
// EventSystem: turns fingers into pointer events on the user interface.
// Its Update is the frame's input step: it lays the canvases out, runs
// FingerInput::Step (which raises the global finger events), and for each
// finger event hit-tests the canvases and sends pointer events:
//   down   enter (if the hovered object changed), down, potential drag
//   held   enter/exit as the finger moves over or off objects; begin drag
//          once it has moved pixelDragThreshold from the press (a drag
//          handler other than the pressed object then takes the press
//          away: it hears up and gives no click), then drag
//   up     up, click (when released over the object that took the press and
//          no drag took it), end drag, then exit: a lifted finger hovers
//          over nothing
// Create it first in a scene so that its Update comes before every other
// behaviour's. While enabled it answers FingerInput's hit test, which sets
// Finger::startedOverGui. One is current at a time in each engine: the
// first one enabled; others stay idle. A new engine starts with none, and
// current() is null without an engine.
//
// The hit test takes the top-most graphic under the point with
// raycastTarget on: canvases by descending sort order, then the last drawn.
// Graphics under a CanvasGroup with blocksRaycasts off, or outside a mask
// above them, are passed over.

#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/input/Fingers.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public Behaviour {
 public:
  int pixelDragThreshold = 10;

  static EventSystem* current();

  // Every graphic under the point that takes hits, top-most first.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
  RaycastResult RaycastTop(Vector2 screenPosition) const;
  // Whether the finger (0 the mouse) is over the user interface now.
  bool IsPointerOverGameObject(int fingerId = 0) const;
  bool IsScreenPointOverGui(Vector2 screenPosition) const { return RaycastTop(screenPosition).isValid(); }

  // The pointer of a finger still down, or null.
  const PointerEventData* GetPointer(int fingerId) const;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnFingerDown(const Finger& finger);
  void OnFingerSet(const Finger& finger);
  void OnFingerUp(const Finger& finger);
  bool HitTest(Vector2 screenPosition);

  // Each returns false when a handler destroyed this system.
  bool Hover(PointerEventData& data, GameObject* target);
  bool Press(PointerEventData& data);
  bool Move(PointerEventData& data);
  bool Release(PointerEventData& data);

  bool IsCurrent() const { return current() == this; }

  struct LastClick {
    Ref<GameObject> pressed;
    float time = 0;
    int count = 0;
  };

  std::map<int, PointerEventData> pointers_;
  std::map<int, LastClick> lastClicks_;  // per finger, across presses
};

}  // namespace engine
