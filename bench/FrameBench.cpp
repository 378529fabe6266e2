// Frames of the built game in this process, headless, as the game's
// executable runs them (the launcher scene, then the game scene, the
// headless renderer, a fixed 1/60 s step), on a fresh temporary data folder.
//
//   BM_GameFrames  the game's bot (seed 3) plays 2 levels from a fresh
//                  start; each frame is timed on its own. Then, the bot
//                  done and the next level standing at the home screen,
//                  600 more frames with no input are timed: the engine's
//                  frame with the game idle (layout, drawing lists, the
//                  game's updates), without any stage work.
//                  Counters:
//                    home_frame_median_us, home_frame_p90_us
//                    level_frame_median_us, level_frame_p90_us  over every
//                                     frame the bot played (stage work in)
//                    level_frames     frames the bot played
//                  Target: home_frame_median_us at most 100.
//
// The game keeps singletons of its own, so a process plays once: one
// iteration, no repetitions (run the program again to repeat). Release:
//   build/<dir>/bench/bench_FrameBench

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderBackend.h"
#include "game/bot/GameBot.h"
#include "game/launch/AppConsts.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LauncherScene.h"

namespace {

constexpr int kBotLevels = 2;
constexpr int kMaxFrames = 60 * 60 * 5;
constexpr int kHomeFrames = 600;

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
  return values[index];
}

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "framebench-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Times one frame in microseconds.
double TimedStep(engine::HeadlessDriver& driver) {
  const auto start = std::chrono::steady_clock::now();
  driver.Step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

void BM_GameFrames(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  TempFolder data;
  if (data.path().empty()) {
    state.SkipWithError("no temporary data folder");
    return;
  }
  for (auto _ : state) {
    engine::EngineOptions options;
    options.dataPath = data.path();
    options.seed = 3;
    engine::HeadlessDriver driver(std::move(options));
    engine::HeadlessRenderBackend renderer;
    driver.engine().AddSystem(engine::FramePhase::Render, &renderer);
    engine::RenderBackend::SetCurrent(&renderer);
    auto& scenes = driver.engine().scenes();
    LauncherScene::Register(scenes);
    GameScene::Register(scenes);
    GameBot::Settings settings;
    settings.levels = kBotLevels;
    settings.seed = 3;
    settings.quitWhenFinished = false;
    const engine::Ref<GameBot> bot(GameBot::Install(settings));
    if (!scenes.LoadScene(std::string(TarsinExtra::AppConsts::LauncherScenePath))) {
      state.SkipWithError("the launcher scene did not load");
      return;
    }
    std::vector<double> level;
    while (bot && bot->outcome() == GameBot::Outcome::Running && static_cast<int>(level.size()) < kMaxFrames)
      level.push_back(TimedStep(driver));
    if (!bot || bot->outcome() != GameBot::Outcome::Done) {
      state.SkipWithError("the bot did not finish its levels");
      return;
    }
    std::vector<double> home;
    for (int i = 0; i < kHomeFrames; ++i) home.push_back(TimedStep(driver));
    state.counters["home_frame_median_us"] = Percentile(home, 0.5);
    state.counters["home_frame_p90_us"] = Percentile(home, 0.9);
    state.counters["level_frame_median_us"] = Percentile(level, 0.5);
    state.counters["level_frame_p90_us"] = Percentile(level, 0.9);
    state.counters["level_frames"] = static_cast<double>(level.size());
    driver.engine().Shutdown();
    engine::RenderBackend::SetCurrent(nullptr);
  }
}
BENCHMARK(BM_GameFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
