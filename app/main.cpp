// The game's executable. By default it opens the window and runs until the
// window is closed; --headless runs without a window on a fixed clock;
// --screenshot FILE runs N frames in the window and writes the last one as
// a PNG. Either way it builds the start scene and shuts down in order,
// logging each phase. Until the game's own scenes land, the start scene is
// the renderer's demo (RenderDemoScene.h). --workpiece opens the piece's
// own scene instead (carve, cut, paint); with --bot a bot plays it through
// and the run ends when the piece is done.

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/RenderDemoScene.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/backend/sdl_gl/DesktopDriver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Texture2D.h"
#include "framework/capture/PngFile.h"
#include "workpiece/scene/TexToMeshTestScene.h"
#include "workpiece/scene/WorkpieceBot.h"
#include "workpiece/scene/WorkpieceTestScene.h"

namespace {

struct Options {
  bool headless = false;
  int frames = 300;
  bool framesGiven = false;
  std::optional<std::uint32_t> seed;
  std::filesystem::path dataPath;
  std::filesystem::path screenshot;
  std::filesystem::path texmesh;
  bool workpiece = false;
  bool bot = false;
};

void PrintUsage() {
  engine::Debug::Log(
      "usage: woodpiece [--headless] [--frames N] [--seed N] [--data DIR] [--screenshot FILE] [--texmesh FILE.png]\n"
      "                 [--workpiece [--bot]]\n"
      "  --headless         run without a window\n"
      "  --frames N         frames to run (headless default 300; the window runs until closed)\n"
      "  --seed N           random seed\n"
      "  --data DIR         folder for saved progress and preferences\n"
      "  --screenshot FILE  run the frames in the window (default 30), write the last as PNG, exit\n"
      "  --texmesh FILE.png open the texture-to-mesh test scene on a picture (red carved, green inside)\n"
      "  --workpiece        open the workpiece scene: drag to carve, hold the button (or space) to cut,\n"
      "                     paint and press next for each layer\n"
      "  --bot              with --workpiece: a bot plays the piece through, printing each stage's time;\n"
      "                     the run ends when the piece is done (with --frames: after N frames at most)");
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::filesystem::path DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "woodpiece";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "woodpiece";
  return std::filesystem::current_path() / "woodpiece-data";
}

std::optional<Options> ParseArgs(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string_view(argv[++i]);
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      auto v = value();
      if (!v || !ParseNumber(*v, options.frames) || options.frames < 0) {
        engine::Debug::LogError("--frames needs a whole number of frames, 0 or more");
        return std::nullopt;
      }
      options.framesGiven = true;
    } else if (arg == "--seed") {
      std::uint32_t seed = 0;
      auto v = value();
      if (!v || !ParseNumber(*v, seed)) {
        engine::Debug::LogError("--seed needs a whole number");
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--data") {
      auto v = value();
      if (!v || v->empty()) {
        engine::Debug::LogError("--data needs a folder");
        return std::nullopt;
      }
      options.dataPath = std::filesystem::path(*v);
    } else if (arg == "--screenshot") {
      auto v = value();
      if (!v || v->empty()) {
        engine::Debug::LogError("--screenshot needs a file name");
        return std::nullopt;
      }
      options.screenshot = std::filesystem::path(*v);
    } else if (arg == "--texmesh") {
      auto v = value();
      if (!v || v->empty()) {
        engine::Debug::LogError("--texmesh needs a picture file");
        return std::nullopt;
      }
      options.texmesh = std::filesystem::path(*v);
    } else if (arg == "--workpiece") {
      options.workpiece = true;
    } else if (arg == "--bot") {
      options.bot = true;
    } else if (arg == "--help" || arg == "-h") {
      PrintUsage();
      std::exit(0);
    } else {
      engine::Debug::LogError("unknown option '" + std::string(arg) + "'");
      PrintUsage();
      return std::nullopt;
    }
  }
  if (!options.screenshot.empty() && options.headless) {
    engine::Debug::LogError("--screenshot needs the window; leave out --headless");
    return std::nullopt;
  }
  if (options.bot && !options.workpiece) {
    engine::Debug::LogError("--bot plays the workpiece scene; add --workpiece");
    return std::nullopt;
  }
  if (options.workpiece && !options.texmesh.empty()) {
    engine::Debug::LogError("--workpiece and --texmesh open different scenes; choose one");
    return std::nullopt;
  }
  if (!options.screenshot.empty() && !options.framesGiven) options.frames = 30;
  // The bot ends the run itself, or fails at its own frame limit.
  if (options.bot && !options.framesGiven) options.frames = WorkpieceBot::DefaultFrameLimit + 1;
  if (options.dataPath.empty()) options.dataPath = DefaultDataPath();
  return options;
}


// The scene the run opens with, registered; empty when it cannot be made.
std::string RegisterFirstScene(engine::SceneManager& scenes, const Options& options) {
  if (!options.texmesh.empty())
    return TexToMeshTestScene::Register(scenes, options.texmesh) ? TexToMeshTestScene::SceneName : "";
  if (options.workpiece) {
    WorkpieceTestScene::Options piece;
    piece.bot = options.bot;
    WorkpieceTestScene::Register(scenes, piece);
    return WorkpieceTestScene::SceneName;
  }
  RegisterRenderDemoScene(scenes);
  return kRenderDemoScene;
}

// --- Runs ----------------------------------------------------------------------

// The exit status a bot's run gives: 1 when it failed; a run cut short by
// --frames before the piece was done is no failure.
int BotStatus(const Options& options) {
  if (!options.bot) return 0;
  const WorkpieceBot* bot = engine::FindObjectOfType<WorkpieceBot>(true);
  if (!bot) {
    engine::Debug::LogError("woodpiece: the bot never started");
    return 1;
  }
  if (bot->outcome() == WorkpieceBot::Outcome::Failed) return 1;
  if (bot->outcome() == WorkpieceBot::Outcome::Running)
    engine::Debug::LogWarning("woodpiece: stopped after " + std::to_string(engine::Time::frameCount()) +
                              " frames, before the bot was done");
  return 0;
}

int RunHeadless(const Options& options) {
  engine::EngineOptions engineOptions;
  engineOptions.dataPath = options.dataPath;
  engineOptions.seed = options.seed;
  engine::HeadlessDriver driver(std::move(engineOptions));
  engine::HeadlessRenderBackend renderer;
  driver.engine().AddSystem(engine::FramePhase::Render, &renderer);
  engine::RenderBackend::SetCurrent(&renderer);
  engine::Debug::Log("woodpiece: engine ready (headless, data in " + options.dataPath.string() + ")");

  auto& scenes = driver.engine().scenes();
  const std::string firstScene = RegisterFirstScene(scenes, options);
  if (firstScene.empty() || !scenes.LoadScene(firstScene)) return 1;
  engine::Debug::Log("woodpiece: scene '" + firstScene + "' loaded");

  driver.Run(options.frames);
  engine::Debug::Log("woodpiece: ran " + std::to_string(engine::Time::frameCount()) + " frames");
  const int status = BotStatus(options);

  driver.engine().Shutdown();
  engine::Debug::Log("woodpiece: shut down");
  return status;
}

int RunWindow(const Options& options) {
  const bool screenshot = !options.screenshot.empty();
  engine::DesktopOptions desktop;
  desktop.engine.dataPath = options.dataPath;
  desktop.engine.seed = options.seed;
  // A screenshot is the same picture every time: a fixed step, no waiting for the display.
  if (screenshot) {
    desktop.fixedDelta = 1.0 / 60.0;
    desktop.vsync = false;
  }
  engine::DesktopDriver driver(std::move(desktop));
  if (!driver.ok()) {
    engine::Debug::LogError("woodpiece: no window (" + driver.error() + "); --headless runs without one");
    return 1;
  }
  engine::Debug::Log("woodpiece: engine ready (window, data in " + options.dataPath.string() + ")");

  auto& scenes = driver.engine().scenes();
  const std::string firstScene = RegisterFirstScene(scenes, options);
  if (firstScene.empty() || !scenes.LoadScene(firstScene)) return 1;
  engine::Debug::Log("woodpiece: scene '" + firstScene + "' loaded");

  int status = 0;
  if (screenshot) {
    for (int i = 1; i < options.frames && driver.Step(); ++i) {
    }
    const std::unique_ptr<engine::Texture2D> picture = driver.CaptureFrame();
    if (picture && PngFile::WriteTextureCreatingFolders(*picture, options.screenshot.string()).empty()) {
      engine::Debug::Log("woodpiece: wrote " + options.screenshot.string() + " (" + std::to_string(picture->width()) +
                         " x " + std::to_string(picture->height()) + ")");
    } else {
      engine::Debug::LogError("woodpiece: could not write the screenshot " + options.screenshot.string());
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
  const std::optional<Options> options = ParseArgs(argc, argv);
  if (!options) return 2;
  return options->headless ? RunHeadless(*options) : RunWindow(*options);
}
