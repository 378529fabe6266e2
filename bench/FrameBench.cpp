// Frames of the built game in this process, headless, as the game's
// executable runs them (the launcher scene, then the game scene, the
// headless renderer, a fixed 1/60 s step), on a fresh temporary data folder.
//
//   BM_GameFrames  the game's bot (seed 3) plays 2 levels from a fresh
//                  start; each frame is timed on its own and counted under
//                  the stage it ran in (home, carve, cut, paint; other
//                  screens and popups are left out). The first time each
//                  of carve, cut and paint has been up for 120 frames with
//                  no finger down, the bot stands still for 300 frames:
//                  the engine's frame with the game screen and the piece
//                  half done, without the stage's own work (no carving,
//                  cutting or painting happens without a finger). Then,
//                  the bot done and the next level standing behind the
//                  home screen, 600 more frames with no input.
//                  Counters (microseconds):
//                    home_frame_median_us, home_frame_p90_us  at home
//                    <stage>_still_median_us, <stage>_still_p90_us  the
//                                     engine's own frame mid-stage
//                    <stage>_play_median_us, <stage>_play_p90_us,
//                    <stage>_play_frames  while the bot plays the stage
//                                     (its work in)
//                    level_frame_median_us, level_frame_p90_us,
//                    level_frame_max_us, level_frames  over every frame
//                                     the bot played
//                    level_frames_over_16ms  of those, the frames that would
//                                     miss a 60 Hz display's refresh
//                  Target: home and every stage's still median at most 100.
//
// The game keeps singletons of its own, so a process plays once: one
// iteration, no repetitions (run the program again to repeat). Release:
//   build/<dir>/bench/bench_FrameBench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/input/Fingers.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/RenderBackend.h"
#include "game/bot/BotEyes.h"
#include "game/bot/GameBot.h"

namespace {

constexpr int kBotLevels = 2;
constexpr int kMaxFrames = 60 * 60 * 5;
constexpr int kHomeFrames = 600;
constexpr int kSettleFrames = 120;
constexpr int kStillFrames = 300;

// Times one frame in microseconds.
double TimedStep(engine::HeadlessDriver& driver) {
  const auto start = std::chrono::steady_clock::now();
  driver.Step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

struct StageFrames {
  std::vector<double> play;   // the bot playing
  std::vector<double> still;  // the bot standing still mid-stage
  int shown = 0;              // frames the stage has been up so far
};

void Report(benchmark::State& state, const std::string& name, const std::vector<double>& frames) {
  state.counters[name + "_median_us"] = bench::Percentile(frames, 0.5);
  state.counters[name + "_p90_us"] = bench::Percentile(frames, 0.9);
}

void BM_GameFrames(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  bench::TempFolder data("framebench");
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
    const engine::Ref<GameBot> bot = bench::StartGame(driver.engine().scenes(), kBotLevels);
    if (!bot) {
      state.SkipWithError("the launcher scene did not load");
      return;
    }
    BotEyes eyes;
    std::map<std::string, StageFrames, std::less<>> stages;
    std::vector<double> level;
    while (bot && bot->outcome() == GameBot::Outcome::Running && static_cast<int>(level.size()) < kMaxFrames) {
      const std::string_view stage = bench::GameStage(eyes);
      StageFrames* frames = stage.empty() || stage == bench::kStages[0] ? nullptr : &stages[std::string(stage)];
      if (frames && ++frames->shown >= kSettleFrames && frames->still.empty() &&
          engine::FingerInput::GetFingers().empty()) {
        bot->SetEnabled(false);
        for (int i = 0; i < kStillFrames; ++i) frames->still.push_back(TimedStep(driver));
        bot->SetEnabled(true);
      }
      const double time = TimedStep(driver);
      level.push_back(time);
      if (frames) frames->play.push_back(time);
    }
    if (!bot || bot->outcome() != GameBot::Outcome::Done) {
      state.SkipWithError("the bot did not finish its levels");
      return;
    }
    std::vector<double> home;
    for (int i = 0; i < kHomeFrames; ++i) home.push_back(TimedStep(driver));
    Report(state, "home_frame", home);
    for (const std::string_view name : bench::kStages) {
      if (name == bench::kStages[0]) continue;
      const StageFrames& frames = stages[std::string(name)];
      if (frames.still.empty()) {
        state.SkipWithError(std::string(name).append(" never stood still with no finger down").c_str());
        return;
      }
      Report(state, std::string(name) + "_still", frames.still);
      Report(state, std::string(name) + "_play", frames.play);
      state.counters[std::string(name) + "_play_frames"] = static_cast<double>(frames.play.size());
    }
    Report(state, "level_frame", level);
    state.counters["level_frame_max_us"] = bench::Percentile(level, 1.0);
    state.counters["level_frames_over_16ms"] =
        static_cast<double>(std::count_if(level.begin(), level.end(), [](double us) { return us > 1e6 / 60; }));
    state.counters["level_frames"] = static_cast<double>(level.size());
    driver.engine().Shutdown();
    engine::RenderBackend::SetCurrent(nullptr);
  }
}
BENCHMARK(BM_GameFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
