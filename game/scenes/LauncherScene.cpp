#include "game/scenes/LauncherScene.h"

#include <any>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiKit.h"
#include "foundation/events/EventListener.h"
#include "framework/executors/Executor.h"
#include "framework/executors/MainThreadExecutor.h"
#include "game/debug/DebugCanvasTemplate.h"
#include "game/launch/AppConsts.h"
#include "game/launch/Bootstrap.h"
#include "game/launch/Initialization.h"
#include "game/launch/Launcher.h"
#include "services/consent/GDPRScreen.h"
#include "services/consent/GDPRScreenTemplate.h"

namespace LauncherScene {
namespace {

MainThreadExecutor* BuildExecutors() {
  engine::GameObject* go = engine::GameObject::Create("Executors");
  auto* executor = go->AddComponent<MainThreadExecutor>();
  go->AddComponent<Executor>();
  // They serve every scene after this one.
  engine::DontDestroyOnLoad(go);
  return executor;
}

Bootstrap* BuildBootstrap(const Options& options) {
  auto* bootstrap = engine::GameObject::Create(std::string(Bootstrap::ReceiverName))->AddComponent<Bootstrap>();
  bootstrap->installDesktopAdSdk = options.installDesktopAdSdk;
  return bootstrap;
}

void BuildLauncher(Parts& parts) {
  engine::GameObject* go = engine::GameObject::Create("Launcher");
  parts.launcher = go->AddComponent<Launcher>();
  parts.bootstrapedListener = go->AddComponent<EventListener>();
  parts.bootstrapedListener->eventName = "Bootstraped";
  Launcher* launcher = parts.launcher;
  parts.bootstrapedListener->handler.Add(launcher,
                                         [launcher](Vantle::EventType, std::any) { launcher->OnBootstraped(); });
}

}  // namespace

Parts Build(const Options& options) {
  engine::BuildScope scope;
  Parts parts;
  // First, so that its event system's input step runs before every other Update.
  engine::Canvas* canvas = engine::kit::NewSceneCanvas("Canvas", true);
  parts.executor = BuildExecutors();
  parts.bootstrap = BuildBootstrap(options);
  BuildLauncher(parts);
  parts.consent = BuildGDPRScreen(canvas->transform()).screen;
  DebugCanvasTemplate::Build();
  return parts;
}

void Register(engine::SceneManager& scenes, const Options& options) {
  // The launcher is the first scene: what follows its load (the preloaded
  // objects, the sound manager among them) is set up with it.
  TarsinExtra::Initialization::InstallLoadHooks(scenes);
  scenes.RegisterBuilder(std::string(TarsinExtra::AppConsts::LauncherScenePath),
                         [options](engine::Scene&) { Build(options); });
}

}  // namespace LauncherScene
