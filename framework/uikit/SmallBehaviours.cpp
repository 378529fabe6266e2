/*
 * Small components that switch objects or components off and on, or remove their own object.
 */
#include "framework/uikit/SmallBehaviours.h"

#include "engine/core/Engine.h"

namespace TarsinExtra {

void ReEnabler::ReEnable() {
  engine::Behaviour* mono = targetMono.get();
  if (!mono) return;
  // Switching off first makes the enable a real change, even for a component already on.
  mono->SetEnabled(false);
  mono->SetEnabled(true);
}

void ReEnabler::ReActive() {
  engine::GameObject* go = targetObject ? targetObject.get() : gameObject();
  go->SetActive(false);
  go->SetActive(true);
}

void SelfDestroyer::Destroy() { engine::Destroy(gameObject()); }

void InactiveIngame::Awake() { gameObject()->SetActive(false); }

void DestroyWhenEmpty::Update() {
  if (gameObject()->childCount() == 0) engine::DestroyImmediate(gameObject());
}

}  // namespace TarsinExtra
