#pragma once
// Fingers: every touch of the screen as one record per finger. The mouse's
// left button is finger 0; touch contacts are further fingers, each with its
// own id. Positions are screen pixels with the origin at the bottom left.
//
// Backends and tests inject raw contacts at any time between frames
// (InjectDown, InjectMove, InjectUp); nothing is raised then. The input step,
// FingerInput::Step, applies them in order and raises the global events:
// first onFingerDown for each finger that went down, then onFingerSet for each
// finger held (its down frame included, its up frame not), then onFingerUp for
// each finger that went up, each list in order of first touch. A finger gets
// at most one of each per frame; a contact that would need a second down of
// the same finger in one frame waits for the next step. A finger's record
// keeps its address from its down to the step after its up, so handlers may
// tell fingers apart by address or by index.
//
// Where the step runs: in the engine's input phase, before any Update, once
// a contact has been injected in this engine. The EventSystem (engine/ui)
// also calls Step at the start of its Update; Step is idempotent within one
// frame, so whichever comes first does the work.
//
// With Application multiTouchEnabled off, a contact that goes down while
// another finger is held is ignored for its whole life, also after the first
// finger lifts.
//
// The fingers, the pending contacts, the hit test and the three events are
// state of the current engine: a new engine starts with no finger and no
// handler. Without an engine there is nothing to touch: injected contacts
// are dropped with a warning, no finger is listed, Step and Reset do nothing,
// and the events, like Time, need one (asking for them logs and stops).

#include <cstdint>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

namespace engine {

struct Finger {
  int index = 0;  // the finger id: 0 is the mouse
  Vector2 screenPosition;
  Vector2 lastScreenPosition;   // where it was at the previous step
  Vector2 startScreenPosition;  // where it went down
  bool down = false;            // went down during this step
  bool up = false;              // went up during this step
  bool set = false;             // is held at the end of this step
  bool startedOverGui = false;  // the UI hit test said yes where it went down
  float age = 0;                // unscaled seconds since it went down

  Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }
  bool isMouse() const { return index == 0; }
};

class FingerInput {
 public:
  using FingerEvent = Event<const Finger&>;
  // Answers whether a screen point is over the user interface; the
  // EventSystem installs it while it is enabled.
  using GuiHitTest = Delegate<bool(Vector2)>;

  // Raw contacts from a backend or a test, applied at the next step.
  static void InjectDown(int fingerId, Vector2 screenPos);
  static void InjectMove(int fingerId, Vector2 screenPos);
  static void InjectUp(int fingerId, Vector2 screenPos);

  // The input step: applies the injected contacts and raises the events.
  // Runs once per engine frame; further calls in the same frame do nothing.
  static void Step();

  // Fingers held after the last step, plus those that went up in it.
  static std::vector<const Finger*> GetFingers();
  // The finger with this id from the last step, or null.
  static const Finger* FindFinger(int fingerId);

  static void SetGuiHitTest(GuiHitTest test);
  static void ClearGuiHitTest(const GuiHitTest& test);

  // Drops every finger, pending contact, handler and the hit test of the
  // current engine (tests).
  static void Reset();

  // The current engine's global finger events.
  static FingerEvent& onFingerDown();
  static FingerEvent& onFingerSet();
  static FingerEvent& onFingerUp();
};

}  // namespace engine
