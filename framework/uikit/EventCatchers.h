#pragma once
// Event catchers: components that turn engine callbacks into events a
// scene can bind, each raised with the engine's argument.
//   EventCatcherPointer    pointer enter, down, click, up and exit
//   EventCatcherTrigger    a collider entering, staying in and leaving a
//                          trigger volume (for the physics step to call)
//   EventCatcherAnimation  the animation events AnimEventString,
//                          AnimEventFloat and AnimEventStringFloat

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "engine/ui/PointerEvents.h"

namespace TarsinExtra {

class EventCatcherPointer : public engine::Behaviour,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerDownHandler,
                            public engine::IPointerClickHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerExitHandler {
 public:
  engine::Event<const engine::PointerEventData&> pointerEnter;
  engine::Event<const engine::PointerEventData&> pointerDown;
  engine::Event<const engine::PointerEventData&> pointerClick;
  engine::Event<const engine::PointerEventData&> pointerUp;
  engine::Event<const engine::PointerEventData&> pointerExit;

  void OnPointerEnter(const engine::PointerEventData& eventData) override { pointerEnter.Invoke(eventData); }
  void OnPointerDown(const engine::PointerEventData& eventData) override { pointerDown.Invoke(eventData); }
  void OnPointerClick(const engine::PointerEventData& eventData) override { pointerClick.Invoke(eventData); }
  void OnPointerUp(const engine::PointerEventData& eventData) override { pointerUp.Invoke(eventData); }
  void OnPointerExit(const engine::PointerEventData& eventData) override { pointerExit.Invoke(eventData); }
};

class EventCatcherTrigger : public engine::Behaviour {
 public:
  engine::Event<engine::Collider*> onTriggerEnter;
  engine::Event<engine::Collider*> onTriggerStay;
  engine::Event<engine::Collider*> onTriggerExit;

  void OnTriggerEnter(engine::Collider* other) { onTriggerEnter.Invoke(other); }
  void OnTriggerStay(engine::Collider* other) { onTriggerStay.Invoke(other); }
  void OnTriggerExit(engine::Collider* other) { onTriggerExit.Invoke(other); }
};

class EventCatcherAnimation : public engine::Behaviour {
 public:
  engine::Event<const std::string&> stringEvents;
  engine::Event<float> floatEvents;
  engine::Event<const std::string&, float> stringFloatEvents;

  void AnimEventString(const std::string& value) { stringEvents.Invoke(value); }
  void AnimEventFloat(float value) { floatEvents.Invoke(value); }
  void AnimEventStringFloat(const std::string& text, float value) { stringFloatEvents.Invoke(text, value); }
};

}  // namespace TarsinExtra
