#pragma once
// The launcher scene, "Scenes/Launcher", the app's first: a canvas with its
// event system; the executors (MainThreadExecutor and Executor) and
// Bootstrap, both kept across scene loads; Launcher with the enabled
// EventListener for "Bootstraped" beside it; and the consent screen on the
// canvas. The executors wake before Bootstrap, and the listener listens
// from the end of the build, before the first frame, the earliest the
// executor can run the Bootstraped that Bootstrap queues.
//
// Registering it also installs the app's load hooks on the scene manager
// (TarsinExtra::Initialization), so the objects of "PreloadObjects" (the
// sound manager, whose music plays from then on) are made once it has
// loaded. Launcher loads "Scenes/GameScene" from it, which the game
// scene's own builder registers.

#include "engine/core/Scene.h"

class Bootstrap;
class EventListener;
class GDPRScreen;
class Launcher;
class MainThreadExecutor;

namespace LauncherScene {

struct Options {
  // Bootstrap installs the desktop ad SDK stand-in (tests that script the
  // ad back-end turn it off).
  bool installDesktopAdSdk = true;
};

// What a built scene holds.
struct Parts {
  MainThreadExecutor* executor = nullptr;
  Bootstrap* bootstrap = nullptr;
  Launcher* launcher = nullptr;
  EventListener* bootstrapedListener = nullptr;
  GDPRScreen* consent = nullptr;
};

// Builds the scene's objects in the scene being built (or the active one).
Parts Build(const Options& options = {});
void Register(engine::SceneManager& scenes, const Options& options = {});

}  // namespace LauncherScene
