#pragma once
// Event catchers: components that turn engine callbacks into events a
// scene can bind, each raised with the engine's argument.
//   EventCatcherPointer      pointer enter, down, click, up and exit
//   EventCatcherCollision    a contact beginning, going on and ending, with
//                            the collision record
//   EventCatcherCollision2D  the same for 2D colliders
//   EventCatcherTrigger      a collider entering, staying in and leaving a
//                            trigger volume, with the other collider
//   EventCatcherTrigger2D    the same for 2D colliders
//   EventCatcherAnimation    the animation events AnimEventString,
//                            AnimEventFloat and AnimEventStringFloat
// The contact and trigger catchers hear the physics step through the hooks
// every behaviour has, so they need a collider on their object (and a body
// on one of the two sides) to hear anything.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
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

class EventCatcherCollision : public engine::Behaviour {
 public:
  engine::Event<const engine::Collision&> onCollisionEnter;
  engine::Event<const engine::Collision&> onCollisionStay;
  engine::Event<const engine::Collision&> onCollisionExit;

  void OnCollisionEnter(const engine::Collision& collision) override { onCollisionEnter.Invoke(collision); }
  void OnCollisionStay(const engine::Collision& collision) override { onCollisionStay.Invoke(collision); }
  void OnCollisionExit(const engine::Collision& collision) override { onCollisionExit.Invoke(collision); }
};

class EventCatcherCollision2D : public engine::Behaviour {
 public:
  engine::Event<const engine::Collision2D&> onCollisionEnter;
  engine::Event<const engine::Collision2D&> onCollisionStay;
  engine::Event<const engine::Collision2D&> onCollisionExit;

  void OnCollisionEnter2D(const engine::Collision2D& collision) override { onCollisionEnter.Invoke(collision); }
  void OnCollisionStay2D(const engine::Collision2D& collision) override { onCollisionStay.Invoke(collision); }
  void OnCollisionExit2D(const engine::Collision2D& collision) override { onCollisionExit.Invoke(collision); }
};

class EventCatcherTrigger : public engine::Behaviour {
 public:
  engine::Event<engine::Collider*> onTriggerEnter;
  engine::Event<engine::Collider*> onTriggerStay;
  engine::Event<engine::Collider*> onTriggerExit;

  void OnTriggerEnter(engine::Collider* other) override { onTriggerEnter.Invoke(other); }
  void OnTriggerStay(engine::Collider* other) override { onTriggerStay.Invoke(other); }
  void OnTriggerExit(engine::Collider* other) override { onTriggerExit.Invoke(other); }
};

class EventCatcherTrigger2D : public engine::Behaviour {
 public:
  engine::Event<engine::Collider2D*> onTriggerEnter;
  engine::Event<engine::Collider2D*> onTriggerStay;
  engine::Event<engine::Collider2D*> onTriggerExit;

  void OnTriggerEnter2D(engine::Collider2D* other) override { onTriggerEnter.Invoke(other); }
  void OnTriggerStay2D(engine::Collider2D* other) override { onTriggerStay.Invoke(other); }
  void OnTriggerExit2D(engine::Collider2D* other) override { onTriggerExit.Invoke(other); }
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
