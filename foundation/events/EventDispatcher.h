#pragma once
// The framework's one event bus, keyed by Vantle::EventType. Framework
// events carry no payload; listeners read the new value from its owner.

#include <any>

#include "foundation/events/EventType.h"
#include "foundation/events/PriorityEventDispatcher.h"

class EventDispatcher final : public PriorityEventDispatcher<Vantle::EventType, std::any, Vantle::EventTypeComparer> {
 public:
  static EventDispatcher& Instance();
  // Tests start from an empty, unpaused bus.
  static void ResetForTests();
};
