#pragma once
// A scene component that listens for one framework event, named by the
// member's text, while it is switched on, and passes it to its handler.

#include <any>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "foundation/events/EventType.h"

class EventListener : public engine::Behaviour {
 public:
  using Listener = engine::Event<Vantle::EventType, std::any>;

  std::string eventName;
  int priority = 0;
  Listener handler;
  Vantle::EventType eventType = Vantle::EventType::None;

  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(Vantle::EventType key, std::any data);
};
