// The game's executable. By default it opens the window and runs until the
// window is closed; --headless runs without a window on a fixed clock;
// --screenshot FILE runs N frames in the window and writes the last one as
// a PNG. Either way it starts the game at its launcher scene (consent and
// remote configuration, then the game scene) and shuts down in order,
// logging each phase. --bot lets a bot play --levels levels of the game
// through its screens, as a player would, and the run ends when it is done.
// --texmesh FILE.png opens the texture-to-mesh test scene on a picture
// instead of the game.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/CommandLine.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/sdl_gl/DesktopDriver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Texture2D.h"
#include "framework/capture/PngFile.h"
#include "framework/config/GlobalConfig.h"
#include "game/bot/GameBot.h"
#include "game/launch/AppConsts.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LauncherScene.h"
#include "workpiece/scene/TexToMeshTestScene.h"

namespace {

// The product's own names; the engine's defaults are neutral.
constexpr const char* kWindowTitle = "Woodpiece";
constexpr const char* kLoggerName = "woodpiece";
constexpr const char* kLockName = "woodpiece.lock";

void NameTheApplication(engine::Engine& engine) { engine.application().identifier = std::string(Global::AppID); }

// The scene the run opens with, registered; empty when it cannot be made.
std::string RegisterFirstScene(engine::SceneManager& scenes, const Options& options) {
  if (!options.texmesh.empty())
    return TexToMeshTestScene::Register(scenes, options.texmesh) ? TexToMeshTestScene::SceneName : "";
  LauncherScene::Register(scenes);
  GameScene::Register(scenes);
  return std::string(TarsinExtra::AppConsts::LauncherScenePath);
}

// --- Runs ----------------------------------------------------------------------

// The whole-game bot, installed before the first scene loads so that it also
// hears the errors of that load.
void InstallGameBot(const Options& options, bool quitWhenFinished) {
  if (!options.bot) return;
  GameBot::Settings settings;
  settings.levels = options.levels;
  settings.seed = options.seed ? *options.seed : std::random_device{}();
  settings.quitWhenFinished = quitWhenFinished;
  GameBot::Install(settings);
}

// Whether a bot of the run is still playing (false without one).
bool BotRunning(const Options& options) {
  if (!options.bot) return false;
  const GameBot* bot = engine::FindObjectOfType<GameBot>(true);
  return bot && bot->outcome() == GameBot::Outcome::Running;
}

// The exit status a bot's run gives: 1 when it failed; a run cut short by
// --frames before the bot was done is no failure.
int BotStatus(const Options& options) {
  if (!options.bot) return 0;
  return GameBot::ExitStatus(engine::FindObjectOfType<GameBot>(true));
}

int RunHeadless(const Options& options, std::unique_ptr<engine::DataFolder> dataFolder) {
  engine::EngineOptions engineOptions;
  engineOptions.dataPath = options.dataPath;
  engineOptions.dataFolder = std::move(dataFolder);
  engineOptions.seed = options.seed;
  engine::HeadlessDriver driver(std::move(engineOptions));
  NameTheApplication(driver.engine());
  engine::HeadlessRenderBackend renderer;
  driver.engine().AddSystem(engine::FramePhase::Render, &renderer);
  engine::RenderBackend::SetCurrent(&renderer);
  engine::Debug::Log("woodpiece: engine ready (headless, data in " + options.dataPath.string() + ")");

  auto& scenes = driver.engine().scenes();
  const std::string firstScene = RegisterFirstScene(scenes, options);
  InstallGameBot(options, true);
  if (firstScene.empty() || !scenes.LoadScene(firstScene)) return 1;
  engine::Debug::Log("woodpiece: scene '" + firstScene + "' loaded");

  driver.Run(options.frames);
  engine::Debug::Log("woodpiece: ran " + std::to_string(engine::Time::frameCount()) + " frames");
  const int status = BotStatus(options);

  driver.engine().Shutdown();
  engine::Debug::Log("woodpiece: shut down");
  return status;
}

int RunWindow(const Options& options, std::unique_ptr<engine::DataFolder> dataFolder) {
  const bool screenshot = !options.screenshot.empty();
  engine::DesktopOptions desktop;
  desktop.title = kWindowTitle;
  desktop.engine.dataPath = options.dataPath;
  desktop.engine.dataFolder = std::move(dataFolder);
  desktop.engine.seed = options.seed;
  // A screenshot is the same picture every time: a fixed step, no waiting for the display.
  if (screenshot) {
    desktop.fixedDelta = 1.0 / 60.0;
    desktop.vsync = false;
  }
  engine::DesktopDriver driver(std::move(desktop));
  NameTheApplication(driver.engine());
  if (!driver.ok()) {
    engine::Debug::LogError("woodpiece: no window (" + driver.error() + "); --headless runs without one");
    // No display is how the game was started, not a fault of the game: 2,
    // as for a bad command line; any other failure to open the window is 1.
    return driver.noDisplay() ? 2 : 1;
  }
  engine::Debug::Log("woodpiece: engine ready (window, data in " + options.dataPath.string() + ")");

  auto& scenes = driver.engine().scenes();
  const std::string firstScene = RegisterFirstScene(scenes, options);
  // The picture is the frame after the last one run, so a bot that is done
  // early stops the frames but must not end the run before it.
  InstallGameBot(options, !screenshot);
  if (firstScene.empty() || !scenes.LoadScene(firstScene)) return 1;
  engine::Debug::Log("woodpiece: scene '" + firstScene + "' loaded");

  int status = 0;
  if (screenshot) {
    const bool withBot = options.bot;
    for (int i = 1; i < options.frames && driver.Step(); ++i)
      if (withBot && !BotRunning(options)) break;
    const std::unique_ptr<engine::Texture2D> picture = driver.CaptureFrame();
    const std::string error = picture ? PngFile::WriteTextureCreatingFolders(*picture, options.screenshot.string())
                                      : "the window closed before the last frame";
    if (error.empty()) {
      engine::Debug::Log("woodpiece: wrote " + options.screenshot.string() + " (" + std::to_string(picture->width()) +
                         " x " + std::to_string(picture->height()) + ")");
    } else {
      engine::Debug::LogError("woodpiece: could not write the screenshot " + options.screenshot.string() + ": " + error);
      status = 1;
    }
    engine::Debug::Log("woodpiece: ran " + std::to_string(engine::Time::frameCount()) + " frames");
    if (status == 0) status = BotStatus(options);
    driver.Close();
  } else if (options.bot) {
    // Stepped here rather than by Run, which closes the window and with it
    // the bot before its outcome can be read.
    for (int i = 0; i < options.frames && driver.Step(); ++i) {
    }
    engine::Debug::Log("woodpiece: ran " + std::to_string(engine::Time::frameCount()) + " frames");
    status = BotStatus(options);
    driver.Close();
  } else {
    driver.Run(options.framesGiven ? options.frames : -1);
    engine::Debug::Log("woodpiece: window closed after " + std::to_string(driver.engine().timeState().frameCount) +
                       " frames");
  }
  engine::Debug::Log("woodpiece: shut down");
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Debug::SetLoggerName(kLoggerName);
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const CommandLine line = ParseCommandLine(args);
  if (std::holds_alternative<HelpRequested>(line)) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (const auto* error = std::get_if<CommandLineError>(&line)) {
    engine::Debug::LogError("woodpiece: " + error->message);
    return 2;
  }
  const Options& options = std::get<Options>(line);
  // The data folder is had before anything starts: a second copy of the
  // game on it, or a folder that takes no files, would lose progress.
  engine::DataFolder::Opened data = engine::DataFolder::Open(options.dataPath, kLockName);
  if (data.failure == engine::DataFolder::Failure::Held) {
    engine::Debug::LogError("woodpiece: the game is already running with the data folder '" +
                            options.dataPath.string() + "' (" + data.reason + ")");
    return 2;
  }
  if (!data.folder) {
    engine::Debug::LogError("woodpiece: cannot use the data folder '" + options.dataPath.string() + "': " +
                            data.reason);
    return 2;
  }
  return options.headless ? RunHeadless(options, std::move(data.folder)) : RunWindow(options, std::move(data.folder));
}
