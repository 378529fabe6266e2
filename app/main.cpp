// The game's executable. Until the window backend lands it always runs
// headless: it builds the start scene, steps frames on a fixed clock and
// shuts down in order, logging each phase.

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace {

struct Options {
  bool headless = false;
  int frames = 300;
  std::optional<std::uint32_t> seed;
  std::filesystem::path dataPath;
};

void PrintUsage() {
  engine::Debug::Log(
      "usage: woodpiece [--headless] [--frames N] [--seed N] [--data DIR]\n"
      "  --headless   run without a window\n"
      "  --frames N   frames to run headless (default 300)\n"
      "  --seed N     random seed\n"
      "  --data DIR   folder for saved progress and preferences");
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
    } else if (arg == "--help" || arg == "-h") {
      PrintUsage();
      std::exit(0);
    } else {
      engine::Debug::LogError("unknown option '" + std::string(arg) + "'");
      PrintUsage();
      return std::nullopt;
    }
  }
  if (options.dataPath.empty()) options.dataPath = DefaultDataPath();
  return options;
}

// Marks the start scene as running; replaced by the game's launcher scene.
class StartMarker final : public engine::Behaviour {
 public:
  void Start() override { engine::Debug::Log("woodpiece: start scene running"); }
};

int RunHeadless(const Options& options) {
  engine::EngineOptions engineOptions;
  engineOptions.dataPath = options.dataPath;
  engineOptions.seed = options.seed;
  engine::HeadlessDriver driver(std::move(engineOptions));
  engine::Debug::Log("woodpiece: engine ready (headless, data in " + options.dataPath.string() + ")");

  auto& scenes = driver.engine().scenes();
  scenes.RegisterBuilder("Scenes/Start", [](engine::Scene&) {
    engine::GameObject::Create("Start")->AddComponent<StartMarker>();
  });
  if (!scenes.LoadScene("Scenes/Start")) return 1;
  engine::Debug::Log("woodpiece: scene 'Scenes/Start' loaded");

  driver.Run(options.frames);
  engine::Debug::Log("woodpiece: ran " + std::to_string(engine::Time::frameCount()) + " frames");

  driver.engine().Shutdown();
  engine::Debug::Log("woodpiece: shut down");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseArgs(argc, argv);
  if (!options) return 2;
  // The window backend is not built yet: every run is headless.
  return RunHeadless(*options);
}
