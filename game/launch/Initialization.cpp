#include "game/launch/Initialization.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/launch/PreloadObjectsResource.h"

namespace TarsinExtra {
namespace {

// Marks an engine whose scene manager has the hooks.
struct LoadHooksInstalled {};

}  // namespace

void Initialization::InstallLoadHooks(engine::SceneManager& scenes) {
  engine::Engine* engine = engine::Engine::TryGet();
  if (engine && &engine->scenes() == &scenes) {
    if (engine->FindService<LoadHooksInstalled>()) return;
    engine->AddService(std::make_shared<LoadHooksInstalled>());
  }
  OnBeforeSceneLoadRuntimeMethod();
  // A callable cannot name itself to Remove, so the handler stays on the
  // manager and the flag lets every later load pass by.
  auto ran = std::make_shared<bool>(false);
  scenes.sceneLoaded.Add(engine::Event<engine::Scene*, engine::LoadSceneMode>::Handler::FromCallable(
      [ran](engine::Scene*, engine::LoadSceneMode) {
        if (*ran) return;
        *ran = true;
        OnAfterSceneLoadRuntimeMethod();
        PreloadObjectsResource::OnAfterSceneLoadRuntimeMethod();
      }));
}

}  // namespace TarsinExtra
