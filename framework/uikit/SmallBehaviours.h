#pragma once
// Small scene behaviours bound to scene events:
//   ReEnabler         switches a component, or an object, off and on again
//                     (their switch hooks run, so they start afresh)
//   SelfDestroyer     destroys its object at the end of the frame
//   InactiveIngame    switches its object off when the game starts, so it
//                     shows only while a scene is being authored
//   DestroyWhenEmpty  destroys its object at once in the first frame it
//                     has no children

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace TarsinExtra {

class ReEnabler : public engine::Behaviour {
 public:
  engine::Ref<engine::Behaviour> targetMono;
  engine::Ref<engine::GameObject> targetObject;  // this object when unset

  void ReEnable();
  void ReActive();
};

class SelfDestroyer : public engine::Behaviour {
 public:
  void Destroy();
};

class InactiveIngame : public engine::Behaviour {
 public:
  void Awake() override;
};

class DestroyWhenEmpty : public engine::Behaviour {
 public:
  void Update() override;
};

}  // namespace TarsinExtra
