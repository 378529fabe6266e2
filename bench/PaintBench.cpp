// One paint stroke of the wood painter into its 512 x 512 textures: the
// disc blended into "current" and, through the layer's mask, into "total",
// both applied. The stroke moves along a circle so the pixels it meets are
// partly painted already, as in play. Argument "radius_px": the brush's
// radius in pixels; the product's box is sized so that the game's paint
// radius (0.75 world units) gives it (64 pixels: a box side of 6, 96: 4).
// The glossy stroke is measured apart.
//
// Targets: median at most 0.2 ms per stroke at 64 pixels and 0.4 ms at 96
// (Release):
//   build/<dir>/bench/bench_PaintBench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/backend/headless/HeadlessDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "workpiece/painting/PaintDecalData.h"
#include "workpiece/painting/WoodPainter.h"

namespace {

using engine::Vector3;

constexpr int kTextureSize = 512;
constexpr float kPaintRadius = 0.75f;

struct PaintScene {
  explicit PaintScene(float side) {
    engine::Debug::SetConsoleEnabled(false);
    // A mask with soft stripes, so both the masked and the skipped branch run.
    mask = std::make_unique<engine::Texture2D>(kTextureSize, kTextureSize);
    std::vector<engine::Color> pixels(static_cast<std::size_t>(kTextureSize) * kTextureSize);
    for (int y = 0; y < kTextureSize; ++y)
      for (int x = 0; x < kTextureSize; ++x)
        pixels[static_cast<std::size_t>(y) * kTextureSize + x] =
            engine::Color(1, 1, 1, 0.5f + 0.5f * std::sin(static_cast<float>(x + y) * 0.05f));
    mask->SetPixels(pixels);
    mask->Apply();
    layer = std::make_unique<DecalData>(mask.get(), 1.0f);
    painter = engine::GameObject::Create("painter")->AddComponent<WoodPainting::WoodPainter>();
    std::vector<DecalData*> layers = {layer.get()};
    bounds = engine::Bounds(Vector3(0, 0, 0), Vector3(side, 0.4f, side));
    painter->Setup(layers, bounds, kTextureSize);
  }

  Vector3 PointAt(int step) const {
    const float angle = static_cast<float>(step) * 0.05f;
    const float reach = bounds.extents.x * 0.5f;
    return {reach * std::cos(angle), 0, reach * std::sin(angle)};
  }

  engine::HeadlessDriver driver;
  std::unique_ptr<engine::Texture2D> mask;
  std::unique_ptr<DecalData> layer;
  WoodPainting::WoodPainter* painter = nullptr;
  engine::Bounds bounds;
};

// The box side at which the paint radius is radiusPx pixels of the texture.
float SideForRadius(std::int64_t radiusPx) {
  return kPaintRadius * static_cast<float>(kTextureSize) / static_cast<float>(radiusPx);
}

void BM_PaintStroke(benchmark::State& state) {
  PaintScene scene(SideForRadius(state.range(0)));
  const engine::Color color(0.9f, 0.3f, 0.2f, 1.0f);
  int step = 0;
  for (auto _ : state) {
    scene.painter->Paint(0, scene.PointAt(step++), kPaintRadius, color);
    benchmark::DoNotOptimize(scene.painter->totalPaints()->GetRawTextureData().data());
  }
  // The radius the painter sees, as it rounds it: a check on the argument.
  state.counters["disc_px"] = std::floor(kPaintRadius / scene.bounds.size().z * kTextureSize);
}
BENCHMARK(BM_PaintStroke)->ArgName("radius_px")->Arg(64)->Arg(96)->Unit(benchmark::kMillisecond);

void BM_GlossyStroke(benchmark::State& state) {
  PaintScene scene(SideForRadius(state.range(0)));
  int step = 0;
  for (auto _ : state) {
    scene.painter->Paint(scene.painter->GetGlossyLayer(), scene.PointAt(step++), kPaintRadius, engine::Color::white);
    benchmark::DoNotOptimize(scene.painter->glossyPaints()->GetRawTextureData().data());
  }
}
BENCHMARK(BM_GlossyStroke)->ArgName("radius_px")->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
