/*
 * Ties a component to the scene its object is in at Awake by listening to the scene manager's
 * unload and active-scene events. Either handler destroys the component once that scene is left,
 * and OnDestroy then clears the object's children and drops both subscriptions.
 */
#include "foundation/scene/HideAndDontSaver.h"

#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "foundation/utils/ObjectExtensionsUtils.h"

namespace TarsinExtra {
namespace {

engine::Delegate<void(engine::Scene*)> UnloadedHandler(HideAndDontSaver* self,
                                                       void (HideAndDontSaver::*method)(engine::Scene*)) {
  return engine::Delegate<void(engine::Scene*)>(self, method);
}

engine::Delegate<void(engine::Scene*, engine::Scene*)> ChangedHandler(
    HideAndDontSaver* self, void (HideAndDontSaver::*method)(engine::Scene*, engine::Scene*)) {
  return engine::Delegate<void(engine::Scene*, engine::Scene*)>(self, method);
}

}  // namespace

HideAndDontSaver* HideAndDontSaver::Set(engine::GameObject* object) {
  return object ? object->AddComponent<HideAndDontSaver>() : nullptr;
}

void HideAndDontSaver::Awake() {
  // Recorded once, since the object may later move to another scene while the tie stays with this
  // one.
  ownScene_ = gameObject()->scene();
  engine::SceneManager& scenes = engine::Engine::Get().scenes();
  const auto unloaded = UnloadedHandler(this, &HideAndDontSaver::OnSceneUnloaded);
  // Removing first keeps a single subscription should Awake run again.
  scenes.sceneUnloaded.Remove(unloaded);
  scenes.sceneUnloaded.Add(unloaded);
  const auto changed = ChangedHandler(this, &HideAndDontSaver::OnActiveSceneChanged);
  scenes.activeSceneChanged.Remove(changed);
  scenes.activeSceneChanged.Add(changed);
}

void HideAndDontSaver::OnDestroy() {
  ObjectExtensions::ClearChildren(transform(), true);
  // The engine may already be gone at destruction, so it is asked for with TryGet and the
  // unsubscribing is skipped when there is none.
  if (engine::Engine* engine = engine::Engine::TryGet()) {
    // The delegate is built anew from the same object and method as in Awake; Remove has to match
    // it on those.
    engine->scenes().sceneUnloaded.Remove(UnloadedHandler(this, &HideAndDontSaver::OnSceneUnloaded));
    engine->scenes().activeSceneChanged.Remove(ChangedHandler(this, &HideAndDontSaver::OnActiveSceneChanged));
  }
}

void HideAndDontSaver::OnSceneUnloaded(engine::Scene* scene) {
  if (scene == ownScene_) engine::DestroyImmediate(this);
}

void HideAndDontSaver::OnActiveSceneChanged(engine::Scene* previous, engine::Scene* next) {
  // Must stay the last statement, as this object may no longer exist after it. A switch between
  // two other scenes does nothing.
  if (previous == ownScene_ && next != ownScene_) engine::DestroyImmediate(this);
}

}  // namespace TarsinExtra
