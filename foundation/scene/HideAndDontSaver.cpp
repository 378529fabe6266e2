#include "foundation/scene/HideAndDontSaver.h"

#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "foundation/utils/ObjectExtensionsUtils.h"

namespace TarsinExtra {
namespace {

engine::Delegate<void(engine::Scene*)> Handler(HideAndDontSaver* self,
                                               void (HideAndDontSaver::*method)(engine::Scene*)) {
  return engine::Delegate<void(engine::Scene*)>(self, method);
}

}  // namespace

HideAndDontSaver* HideAndDontSaver::Set(engine::GameObject* object) {
  return object ? object->AddComponent<HideAndDontSaver>() : nullptr;
}

void HideAndDontSaver::Awake() {
  ownScene_ = gameObject()->scene();
  auto& unloaded = engine::Engine::Get().scenes().sceneUnloaded;
  const auto handler = Handler(this, &HideAndDontSaver::OnSceneUnloaded);
  unloaded.Remove(handler);
  unloaded.Add(handler);
}

void HideAndDontSaver::OnDestroy() {
  ObjectExtensions::ClearChildren(transform(), true);
  if (engine::Engine* engine = engine::Engine::TryGet())
    engine->scenes().sceneUnloaded.Remove(Handler(this, &HideAndDontSaver::OnSceneUnloaded));
}

void HideAndDontSaver::OnSceneUnloaded(engine::Scene* scene) {
  if (scene == ownScene_) engine::DestroyImmediate(this);
}

}  // namespace TarsinExtra
