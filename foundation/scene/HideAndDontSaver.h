#pragma once
// HideAndDontSaver: ties an object to the scene it was made in. When that
// scene is unloaded (also after the object was moved to the scene kept
// across loads), or the active scene changes away from it, the component
// destroys itself at once, and with it every child of its object.
//
// Hiding the object from the authoring tools and keeping it out of saved
// scenes has no meaning here: the engine neither lists objects in an editor
// nor saves scenes, so there are no hide flags to set.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace TarsinExtra {

class HideAndDontSaver : public engine::Behaviour {
 public:
  // Adds the component to the object.
  static HideAndDontSaver* Set(engine::GameObject* object);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnSceneUnloaded(engine::Scene* scene);
  void OnActiveSceneChanged(engine::Scene* previous, engine::Scene* next);

  engine::Scene* ownScene_ = nullptr;  // compared only, never reached through
};

}  // namespace TarsinExtra
