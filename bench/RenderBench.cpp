// The window backend's frame at 540 x 960 with vsync off. Run it under Xvfb:
//   xvfb-run -a -s "-screen 0 1024x1024x24" build/<dir>/bench/bench_RenderBench
// Each timed frame is one whole frame (update, draw, UI, swap) followed by a
// glFinish, so the GPU's share (Mesa's rasteriser threads) is in the wall
// time; cpu_ms is the CPU of this thread alone over the same span (the
// engine's and the driver's work on the engine's thread).
//
//   BM_RenderFrame  a scene of the game's size: 64 small meshes (the carve
//                   blocks), 3 larger ones (table, piece, tool), 30
//                   interface elements (images and texts), a line and some
//                   particles. The argument is the window's multisampling:
//                   4 as the game runs, 2, 0 without.
//   BM_GameStages   the built game in this window (the launcher, then the
//                   game scene, a fixed 1/60 s step) on a fresh temporary
//                   data folder at the window's default multisampling (or
//                   --samples=N): the game's bot (seed 3) plays 2 levels,
//                   then 300 frames stand at the home screen. Every frame
//                   is timed and counted under the stage it drew: home,
//                   carve, cut, paint (other screens are left out).
//                   Counters per stage: <stage>_ms (median wall time of a
//                   frame), <stage>_p90_ms, <stage>_cpu_ms (median CPU of
//                   this thread), <stage>_fps (1000 over <stage>_ms) and
//                   <stage>_frames. The game keeps singletons of its own,
//                   so a process plays it once: one iteration.
//
// --capture=DIR runs no benchmark: it writes the frames a change to the
// renderer must leave as they are, as binary PPM files in DIR: the scene
// above after 30 frames at 4x and without multisampling
// ("scene-4x.ppm", "scene-0x.ppm"), and the game at fixed frames of the
// bot's run ("game-NNNN.ppm"). Compare two builds' folders with cmp.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "engine/backend/sdl_gl/DesktopDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/bot/BotEyes.h"
#include "game/bot/GameBot.h"
#include "game/level/LevelRoot.h"
#include "workpiece/WorkpieceShaders.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// A bumpy grid of cells x cells quads over a square of the given side: the
// shape of a carved block, two triangles a cell.
std::unique_ptr<engine::Mesh> MakeGrid(const std::string& name, int cells, float side) {
  std::vector<Vector3> v;
  std::vector<Vector3> n;
  std::vector<Vector2> uv;
  std::vector<int> tris;
  for (int z = 0; z <= cells; ++z) {
    for (int x = 0; x <= cells; ++x) {
      const float fx = static_cast<float>(x) / static_cast<float>(cells);
      const float fz = static_cast<float>(z) / static_cast<float>(cells);
      v.emplace_back((fx - 0.5f) * side, 0.05f * std::sin(fx * 17.0f) * std::cos(fz * 13.0f), (fz - 0.5f) * side);
      n.push_back(Vector3::up);
      uv.emplace_back(fx, fz);
    }
  }
  const int row = cells + 1;
  for (int z = 0; z < cells; ++z) {
    for (int x = 0; x < cells; ++x) {
      const int a = z * row + x;
      for (int i : {a, a + row, a + row + 1, a, a + row + 1, a + 1}) tris.push_back(i);
    }
  }
  auto mesh = std::make_unique<engine::Mesh>(name);
  mesh->SetVertices(v);
  mesh->SetNormals(n);
  mesh->SetUVs(0, uv);
  mesh->SetTriangles(tris, 0);
  mesh->RecalculateNormals();
  return mesh;
}

std::unique_ptr<engine::Texture2D> MakeTexture(int size, Color a, Color b) {
  auto texture = std::make_unique<engine::Texture2D>(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) texture->SetPixel(x, y, ((x / 16 + y / 16) % 2) ? a : b);
  texture->Apply();
  return texture;
}

struct Scene {
  std::vector<std::unique_ptr<engine::Mesh>> meshes;
  std::vector<std::unique_ptr<engine::Texture2D>> textures;
  std::vector<std::unique_ptr<engine::Material>> materials;

  engine::Material* Material(const char* shader) {
    return materials.emplace_back(std::make_unique<engine::Material>(shader)).get();
  }

  void Place(const char* name, engine::Mesh* mesh, engine::Material* material, Vector3 position, float scale = 1) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale({scale, scale, scale});
    go->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  }

  void Build() {
    WorkpieceShaders::Register();
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->transform()->SetPosition({0, 7.5f, -6});
    cam->transform()->LookAt(Vector3::zero);
    cam->AddComponent<engine::Camera>()->SetBackgroundColor(Color(0.96f, 0.91f, 0.83f));
    engine::GameObject::Create("Sun")->AddComponent<engine::Light>()->transform()->SetEulerAngles({50, -30, 0});

    engine::Material* wood = Material(WorkpieceShaders::WoodName);
    wood->SetTexture("_MainTex", textures.emplace_back(MakeTexture(512, Color(0.9f, 0.75f, 0.5f), Color(0.8f, 0.6f, 0.4f))).get());
    wood->SetTexture("_PaintTex", textures.emplace_back(MakeTexture(512, Color(1, 0, 0, 0.5f), Color(0, 0, 1, 0))).get());
    engine::Material* bark = Material(WorkpieceShaders::WoodName);
    bark->SetTexture("_MainTex", textures.emplace_back(MakeTexture(256, Color(0.4f, 0.26f, 0.16f), Color(0.3f, 0.2f, 0.12f))).get());
    engine::Material* lit = Material("Standard/Lit");

    // 64 carve blocks of 8 x 8 cells (128 triangles each), each its own mesh.
    for (int i = 0; i < 64; ++i) {
      engine::Mesh* block = meshes.emplace_back(MakeGrid("Block " + std::to_string(i), 8, 0.5f)).get();
      Place("Block", block, bark, {(static_cast<float>(i % 8) - 3.5f) * 0.5f, 0.3f, (static_cast<float>(i / 8) - 3.5f) * 0.5f});
    }
    // Three larger meshes: the table, the product and the tool.
    Place("Table", meshes.emplace_back(MakeGrid("Table", 32, 14)).get(), lit, {0, -0.2f, 0});
    Place("Product", meshes.emplace_back(MakeGrid("Product", 96, 4)).get(), wood, {0, 0.1f, 0});
    Place("Tool", meshes.emplace_back(MakeGrid("Tool", 48, 1.5f)).get(), lit, {2.5f, 1.2f, 0});

    auto* line = engine::GameObject::Create("Cut line")->AddComponent<engine::LineRenderer>();
    std::vector<Vector3> loop;
    for (int i = 0; i < 256; ++i) {
      const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / 256.0f;
      loop.emplace_back(std::cos(a) * 1.8f, 0.35f, std::sin(a) * 1.8f);
    }
    line->SetPositions(loop);
    line->SetLoop(true);
    line->SetWidthMultiplier(0.05f);
    engine::GameObject::Create("Chips")->AddComponent<engine::ParticleSystem>()->emission.rateOverTime = 60;

    BuildInterface();
  }

  void BuildInterface() {
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    for (int i = 0; i < 30; ++i) {
      engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Element", canvas->transform());
      auto* rect = static_cast<engine::RectTransform*>(go->transform());
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->SetAnchoredPosition({static_cast<float>(i % 5) * 200.0f - 400.0f, static_cast<float>(i / 5) * 300.0f - 750.0f});
      rect->SetSizeDelta({180, 120});
      if (i % 5 == 0) {
        auto* text = go->AddComponent<engine::Text>();
        text->text = std::to_string(1000 + i * 37);
        text->fontSize = 48;
      } else {
        go->AddComponent<engine::Image>()->color = Color(1.0f, 0.97f, 0.9f, 0.9f);
      }
    }
  }
};

// The command line's own flags, read before Google Benchmark sees the rest.
struct BenchFlags {
  std::optional<int> samples;   // --samples=N: the game's window
  std::filesystem::path capture;  // --capture=DIR
};
BenchFlags flags;

// Seconds of CPU this thread has used.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct FrameTime {
  double wallMs = 0;
  double cpuMs = 0;
};

// One frame shown and finished; wall and this thread's CPU in ms. False
// (with nothing timed) once the window is closed.
bool TimedFrame(engine::DesktopDriver& driver, FrameTime& out) {
  const auto start = std::chrono::steady_clock::now();
  const double cpu = ThreadSeconds();
  if (!driver.Step()) return false;
  glFinish();
  out.cpuMs = (ThreadSeconds() - cpu) * 1e3;
  out.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return true;
}

engine::DesktopOptions WindowOptions(int samples) {
  engine::DesktopOptions options;
  options.samples = samples;
  options.vsync = false;
  options.fixedDelta = 1.0 / 60.0;
  options.engine.seed = 3;
  return options;
}

void BM_RenderFrame(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::DesktopDriver driver(WindowOptions(static_cast<int>(state.range(0))));
  if (!driver.ok()) {
    state.SkipWithError(("no OpenGL window: " + driver.error()).c_str());
    return;
  }
  Scene scene;
  scene.Build();
  for (int i = 0; i < 10; ++i) driver.Step();  // uploads and the first layout happen here
  glFinish();

  std::vector<double> cpu;
  for (auto _ : state) {
    FrameTime frame;
    if (!TimedFrame(driver, frame)) {
      state.SkipWithError("the window closed");
      break;
    }
    cpu.push_back(frame.cpuMs);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] = bench::Percentile(cpu, 0.5);
  state.counters["draws"] = static_cast<double>(driver.renderer().stats().lastCameraItems);
  state.counters["ui_commands"] = driver.renderer().lastUICommands();
}

// The argument is the window's multisampling: 4 as the game runs, 0 without.
BENCHMARK(BM_RenderFrame)->Arg(4)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

constexpr int kBotLevels = 2;
constexpr int kMaxBotFrames = 60 * 60 * 5;
constexpr int kHomeFrames = 300;

// The built game in a window of its own, its bot installed and the launcher
// loaded; ok() false (and why in error()) when any of it failed.
class GameWindow {
 public:
  explicit GameWindow(int samples) {
    engine::DesktopOptions options = WindowOptions(samples);
    options.engine.dataPath = data_.path();
    driver_ = std::make_unique<engine::DesktopDriver>(std::move(options));
    if (data_.path().empty()) {
      error_ = "no temporary data folder";
    } else if (!driver_->ok()) {
      error_ = "no OpenGL window: " + driver_->error();
    } else {
      bot_ = bench::StartGame(driver_->engine().scenes(), kBotLevels);
      if (!bot_) error_ = "the launcher scene did not load";
    }
  }
  ~GameWindow() { driver_->Close(); }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  engine::DesktopDriver& driver() { return *driver_; }
  bool botRunning() const { return bot_ && bot_->outcome() == GameBot::Outcome::Running; }
  bool botDone() const { return bot_ && bot_->outcome() == GameBot::Outcome::Done; }

  // What the frame about to run will draw (see bench::GameStage).
  std::string_view Stage() { return bench::GameStage(eyes_); }

 private:
  bench::TempFolder data_{"renderbench"};
  std::unique_ptr<engine::DesktopDriver> driver_;
  engine::Ref<GameBot> bot_;
  BotEyes eyes_;
  std::string error_;
};

void BM_GameStages(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  for (auto _ : state) {
    GameWindow game(flags.samples.value_or(engine::DesktopOptions{}.samples));
    if (!game.ok()) {
      state.SkipWithError(game.error().c_str());
      return;
    }
    std::map<std::string, std::vector<FrameTime>> stages;
    auto frame = [&] {
      const std::string stage(game.Stage());
      FrameTime time;
      if (!TimedFrame(game.driver(), time)) return false;
      if (!stage.empty()) stages[stage].push_back(time);
      return true;
    };
    for (int i = 0; game.botRunning() && i < kMaxBotFrames; ++i)
      if (!frame()) break;
    if (!game.botDone()) {
      state.SkipWithError("the bot did not finish its levels");
      return;
    }
    for (int i = 0; i < kHomeFrames; ++i)
      if (!frame()) break;
    for (const std::string_view name : bench::kStages) {
      std::vector<double> wall, cpu;
      for (const FrameTime& t : stages[std::string(name)]) {
        wall.push_back(t.wallMs);
        cpu.push_back(t.cpuMs);
      }
      const std::string prefix(name);
      const double median = bench::Percentile(wall, 0.5);
      state.counters[prefix + "_ms"] = median;
      state.counters[prefix + "_p90_ms"] = bench::Percentile(wall, 0.9);
      state.counters[prefix + "_cpu_ms"] = bench::Percentile(cpu, 0.5);
      state.counters[prefix + "_fps"] = median > 0 ? 1000.0 / median : 0;
      state.counters[prefix + "_frames"] = static_cast<double>(wall.size());
    }
    state.counters["samples"] = game.driver().renderer().windowSamples();
  }
}
BENCHMARK(BM_GameStages)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- --capture -----------------------------------------------------------------

bool WritePpm(const engine::Texture2D& picture, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  out << "P6\n" << picture.width() << " " << picture.height() << "\n255\n";
  const std::vector<engine::Color32> pixels = picture.GetPixels32();
  for (const engine::Color32& p : pixels) out.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
  return static_cast<bool>(out);
}

bool CaptureTo(engine::DesktopDriver& driver, const std::filesystem::path& file) {
  const std::unique_ptr<engine::Texture2D> picture = driver.CaptureFrame();
  if (!picture || !WritePpm(*picture, file)) {
    std::fprintf(stderr, "could not capture %s\n", file.string().c_str());
    return false;
  }
  std::printf("wrote %s\n", file.string().c_str());
  return true;
}

// The frames of the bot's run that are written: the launcher, home, and
// the stages of the first level as seed 3 plays them.
constexpr int kGameCaptureEvery = 150;
constexpr int kGameCaptureLast = 3000;

int Capture(const std::filesystem::path& folder) {
  engine::Debug::SetConsoleEnabled(false);
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  bool ok = true;
  for (int samples : {4, 0}) {
    engine::DesktopDriver driver(WindowOptions(samples));
    if (!driver.ok()) {
      std::fprintf(stderr, "no OpenGL window: %s\n", driver.error().c_str());
      return 1;
    }
    Scene scene;
    scene.Build();
    for (int i = 0; i < 30; ++i) driver.Step();
    ok = CaptureTo(driver, folder / ("scene-" + std::to_string(samples) + "x.ppm")) && ok;
    driver.Close();
  }
  GameWindow game(flags.samples.value_or(engine::DesktopOptions{}.samples));
  if (!game.ok()) {
    std::fprintf(stderr, "%s\n", game.error().c_str());
    return 1;
  }
  for (int frame = 1; frame <= kGameCaptureLast && game.botRunning(); ++frame) {
    if (frame % kGameCaptureEvery != 0) {
      game.driver().Step();
      continue;
    }
    char name[32];
    std::snprintf(name, sizeof name, "game-%04d.ppm", frame);
    ok = CaptureTo(game.driver(), folder / name) && ok;
  }
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg.starts_with("--samples=")) {
      flags.samples = std::atoi(argv[i] + 10);
    } else if (arg.starts_with("--capture=")) {
      flags.capture = std::string(arg.substr(10));
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!flags.capture.empty()) return Capture(flags.capture);
  int count = static_cast<int>(rest.size());
  benchmark::Initialize(&count, rest.data());
  if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
