#pragma once
// TarsinExtra::Initialization: the app's load hooks, the ones the engine
// would run on its own around the first scene load. Ours has no such
// hooks, so they are installed on the scene manager before the first scene
// loads (registering the launcher scene does it):
//   before that load      OnBeforeSceneLoadRuntimeMethod (nothing)
//   after it has loaded   OnAfterSceneLoadRuntimeMethod (nothing), then the
//                         preload hook (PreloadObjectsResource)
// Each runs once per scene manager, whichever scene comes first.

namespace engine {
class SceneManager;
}

namespace TarsinExtra {

class Initialization {
 public:
  static constexpr const char* FullTypeName = "TarsinExtra.Initialization";

  static void OnBeforeSceneLoadRuntimeMethod() {}
  static void OnAfterSceneLoadRuntimeMethod() {}

  // Runs the before-load hook now and the after-load hooks at the end of
  // the next scene load (once, however many loads follow). A second call
  // for the same engine's scenes does nothing.
  static void InstallLoadHooks(engine::SceneManager& scenes);
};

}  // namespace TarsinExtra
