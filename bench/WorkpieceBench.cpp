// One whole workpiece played headless by the bot at a simulated 60 frames a
// second (the driver's fixed 1/60 s step), as `woodpiece --headless
// --workpiece --bot` runs it: the scene built from the shipped content, the
// headless renderer collecting every frame's draw list, carving in sweeps,
// the cut while the hold button is held, every paint layer and its decal,
// up to the piece done. Wall time per piece; the counters give the frames
// of each stage and the mean wall time of a frame. The shipped assets are
// loaded once before timing (they are kept for the life of the app).
//
// Target: at most 2 s per piece (Release):
//   build/<dir>/bench/bench_WorkpieceBench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "workpiece/scene/WorkpieceBot.h"
#include "workpiece/scene/WorkpieceTestScene.h"

namespace {

struct PieceRun {
  WorkpieceBot::Outcome outcome = WorkpieceBot::Outcome::Running;
  int frames = 0;
  int stageFrames[3] = {0, 0, 0};
};

PieceRun PlayOnePiece() {
  engine::HeadlessDriver driver;
  engine::HeadlessRenderBackend renderer;
  driver.engine().AddSystem(engine::FramePhase::Render, &renderer);
  engine::RenderBackend::SetCurrent(&renderer);
  WorkpieceTestScene::Options options;
  options.bot = true;
  WorkpieceTestScene::Register(driver.engine().scenes(), options);
  PieceRun run;
  if (!driver.engine().scenes().LoadScene(WorkpieceTestScene::SceneName)) return run;
  WorkpieceBot* bot = engine::FindObjectOfType<WorkpieceBot>();
  if (!bot) return run;
  driver.RunUntil([bot] { return bot->outcome() != WorkpieceBot::Outcome::Running; }, bot->frameLimit + 1);
  run.outcome = bot->outcome();
  run.frames = bot->framesRun();
  for (std::size_t i = 0; i < bot->stageTimes().size() && i < 3; ++i) run.stageFrames[i] = bot->stageTimes()[i].frames;
  driver.engine().Shutdown();
  engine::RenderBackend::SetCurrent(nullptr);
  return run;
}

void BM_WorkpieceBotPiece(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  if (PlayOnePiece().outcome != WorkpieceBot::Outcome::Done) {
    state.SkipWithError("the bot did not finish the piece");
    return;
  }
  PieceRun last;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    last = PlayOnePiece();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (last.outcome != WorkpieceBot::Outcome::Done) {
      state.SkipWithError("the bot did not finish the piece");
      return;
    }
  }
  state.counters["frames"] = last.frames;
  state.counters["carve_frames"] = last.stageFrames[0];
  state.counters["cut_frames"] = last.stageFrames[1];
  state.counters["paint_frames"] = last.stageFrames[2];
  state.counters["ms_per_frame"] =
      seconds * 1e3 / (static_cast<double>(last.frames) * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_WorkpieceBotPiece)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
