// Frames per second of the window backend on a scene of the game's size:
// 64 small meshes (the carve blocks), 3 larger ones (table, piece, tool),
// 30 interface elements (images and texts), a line and some particles, at
// 540 x 960 with vsync off. Run it under Xvfb:
//   xvfb-run -a -s "-screen 0 1024x1024x24" build/<dir>/bench/bench_RenderBench
// Each iteration is one whole frame (update, draw, UI, swap) followed by a
// glFinish, so the GPU's share is counted too.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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

void BM_RenderFrame(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::DesktopOptions options;
  options.samples = static_cast<int>(state.range(0));
  options.vsync = false;
  options.fixedDelta = 1.0 / 60.0;
  engine::DesktopDriver driver(std::move(options));
  if (!driver.ok()) {
    state.SkipWithError(("no OpenGL window: " + driver.error()).c_str());
    return;
  }
  Scene scene;
  scene.Build();
  for (int i = 0; i < 10; ++i) driver.Step();  // uploads and the first layout happen here
  glFinish();

  for (auto _ : state) {
    if (!driver.Step()) {
      state.SkipWithError("the window closed");
      break;
    }
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = static_cast<double>(driver.renderer().stats().lastCameraItems);
  state.counters["ui_commands"] = driver.renderer().lastUICommands();
}

// The argument is the window's multisampling: 4 as the game runs, 0 without.
BENCHMARK(BM_RenderFrame)->Arg(4)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
