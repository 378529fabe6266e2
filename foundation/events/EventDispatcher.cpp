/*
 * Holds the shared bus in a function-local static, constructed on first use.
 */
#include "foundation/events/EventDispatcher.h"

EventDispatcher& EventDispatcher::Instance() {
  static EventDispatcher instance;
  return instance;
}

void EventDispatcher::ResetForTests() {
  Instance().RemoveAllListeners();
  Instance().Paused = false;
}
