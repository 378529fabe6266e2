/*
 * Ties a component's enabling and disabling to a registration on the shared bus, resolving the
 * event name anew at each enable.
 */
#include "foundation/events/EventListener.h"

#include "foundation/events/EventDispatcher.h"

void EventListener::OnEnable() {
  // An unknown name leaves the listener silently inactive.
  eventType = Vantle::EventTypeFromName(eventName).value_or(Vantle::EventType::None);
  if (eventType == Vantle::EventType::None) return;
  EventDispatcher::Instance().AddListener(eventType, EventDispatcher::Handler(this, &EventListener::OnEvent), priority);
}

void EventListener::OnDisable() {
  if (eventType == Vantle::EventType::None) return;
  // Uses the key resolved in OnEnable, so editing eventName in between does not miss the
  // registration.
  EventDispatcher::Instance().RemoveListener(eventType, EventDispatcher::Handler(this, &EventListener::OnEvent));
}

void EventListener::OnEvent(Vantle::EventType key, std::any data) { handler.Invoke(key, std::move(data)); }
