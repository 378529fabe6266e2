/*
 * Builds a small scene entirely in code, with no asset files: a table, a painted wooden disc, a
 * tool, a line, particles and a few UI panels. RegisterRenderDemoScene hands the scene manager a
 * builder, and the objects are made when that builder is called. The meshes, textures and
 * materials made here are given to a DemoAssets component on the first object, which owns them,
 * while renderers and materials get plain pointers. That component therefore has to exist before
 * anything else is made. The UI comes last and takes its colours from the shared theme.
 */
#include "app/RenderDemoScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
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
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "framework/localization/LocalizedLabel.h"
#include "workpiece/WorkpieceShaders.h"

namespace {

// Marks the start scene as running; replaced by the game's launcher scene.
class StartMarker final : public engine::Behaviour {
 public:
  void Start() override { engine::Debug::Log("woodpiece: start scene running"); }
};


using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The gold in the counter.
constexpr int kDemoGold = 1250;

// Appends a quad whose front faces the side `outward` points to.
void AddQuad(std::vector<Vector3>& v, std::vector<Vector3>& n, std::vector<Vector2>& uv, std::vector<int>& tris,
             const std::array<Vector3, 4>& corners, Vector3 outward) {
  // Indices count from the vertices already there, so many quads can share the same arrays.
  const int base = static_cast<int>(v.size());
  for (std::size_t i = 0; i < 4; ++i) {
    v.push_back(corners[i]);
    n.push_back(outward);
    // Corners 0 to 3 get the texture corners (0,0), (0,1), (1,1) and (1,0), so the caller must
    // list them in order around the edge.
    uv.emplace_back(i == 2 || i == 3 ? 1.0f : 0.0f, i == 1 || i == 2 ? 1.0f : 0.0f);
  }
  // A triangle's front is the side its cross product points to. If the corners as listed give a
  // product away from outward, both triangles are wound the other way, so callers need not care
  // about direction.
  const bool front = Vector3::Dot(Vector3::Cross(corners[1] - corners[0], corners[2] - corners[0]), outward) > 0;
  const std::array<int, 6> order = front ? std::array<int, 6>{0, 1, 2, 0, 2, 3} : std::array<int, 6>{0, 2, 1, 0, 3, 2};
  for (int o : order) tris.push_back(base + o);
}

// The box is centred on the origin. Each face has its own four vertices, 24 in all, because a
// corner shared by three faces could carry only one normal and the edges would shade as if
// rounded.
std::unique_ptr<engine::Mesh> MakeBox(const std::string& name, Vector3 size) {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> tris;
  const Vector3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 normal;
      normal[axis] = sign;
      // The two axes that span the face, taken in cyclic order: for axis 1 (y) they are 2 (z) and
      // 0 (x).
      const int a = (axis + 1) % 3;
      const int b = (axis + 2) % 3;
      std::array<Vector3, 4> c;
      // The signs walk around the face. The same walk serves both sides of an axis, so it is wound
      // right for the negative side only; AddQuad turns it round for the positive one.
      const float su[4] = {-1, -1, 1, 1};
      const float sv[4] = {-1, 1, 1, -1};
      for (std::size_t i = 0; i < 4; ++i) {
        c[i][axis] = sign * h[axis];
        c[i][a] = su[i] * h[a];
        c[i][b] = sv[i] * h[b];
      }
      AddQuad(v, n, uv, tris, c, normal);
    }
  }
  auto mesh = std::make_unique<engine::Mesh>(name);
  mesh->SetVertices(v);
  mesh->SetNormals(n);
  mesh->SetUVs(0, uv);
  mesh->SetTriangles(tris, 0);
  return mesh;
}

// A disc of wood: the top face maps the unit square over its width (uv2 0),
// the wall wraps around it (uv2.x 1), as the workpiece's meshes are laid out.
std::unique_ptr<engine::Mesh> MakeWoodDisc(float radius, float height, int segments) {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv, uv2;
  std::vector<int> tris;
  // The centre of the top is vertex 0, so rim point i is vertex i + 1.
  v.emplace_back(0.0f, height, 0.0f);
  n.push_back(Vector3::up);
  uv.emplace_back(0.5f, 0.5f);
  uv2.emplace_back(0.0f, 0.0f);
  // One point more than there are segments: the last repeats the first, so the final triangle can
  // use i + 2 without wrapping. With 64 segments the rim is vertices 1 to 65.
  for (int i = 0; i <= segments; ++i) {
    const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    const float x = std::cos(a), z = std::sin(a);
    v.emplace_back(x * radius, height, z * radius);
    n.push_back(Vector3::up);
    uv.emplace_back(0.5f + x * 0.5f, 0.5f + z * 0.5f);
    uv2.emplace_back(0.0f, 0.0f);
  }
  for (int i = 0; i < segments; ++i) {
    // Centre, next point, current point: this order makes the cross product point up. Swapping the
    // last two would turn the top face down.
    tris.push_back(0);
    tris.push_back(i + 2);
    tris.push_back(i + 1);
  }
  for (int i = 0; i < segments; ++i) {
    // The wall cannot reuse the rim vertices, as its normals point outwards and its texture
    // coordinates differ. Each segment adds four: top and bottom at its start (0, 1), then at its
    // end (2, 3). Neighbouring segments have equal normals where they meet, so the wall shades as
    // a smooth curve.
    const int base = static_cast<int>(v.size());
    for (int k : {i, i + 1}) {
      const float a = 2.0f * engine::Mathf::PI * static_cast<float>(k) / static_cast<float>(segments);
      const Vector3 out(std::cos(a), 0.0f, std::sin(a));
      const float u = static_cast<float>(k) / static_cast<float>(segments);
      v.push_back(out * radius + Vector3(0, height, 0));
      v.push_back(out * radius);
      n.push_back(out);
      n.push_back(out);
      // The coordinate runs from 0 to 4 around the wall; with 64 segments each covers 1/16.
      uv.emplace_back(u * 4.0f, 1.0f);
      uv.emplace_back(u * 4.0f, 0.0f);
      uv2.emplace_back(1.0f, 0.0f);
      uv2.emplace_back(1.0f, 0.0f);
    }
    // Both triangles face outwards. The disc gets no underside; in this scene it stands on the
    // table, which hides it.
    for (int o : {0, 2, 1, 2, 3, 1}) tris.push_back(base + o);
  }
  auto mesh = std::make_unique<engine::Mesh>("Wood disc");
  mesh->SetVertices(v);
  mesh->SetNormals(n);
  mesh->SetUVs(0, uv);
  mesh->SetUVs(1, uv2);
  mesh->SetTriangles(tris, 0);
  return mesh;
}

// Honey-coloured wood with annual rings around an off-centre pith and fine grain.
std::unique_ptr<engine::Texture2D> MakeWoodTexture(int size) {
  auto texture = std::make_unique<engine::Texture2D>(size, size);
  texture->SetName("Demo wood");
  const Color light(0.90f, 0.76f, 0.55f), dark(0.76f, 0.58f, 0.38f);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Position relative to the pith, which lies at 0.38 across and 0.44 up the picture.
      const float u = static_cast<float>(x) / static_cast<float>(size) - 0.38f;
      const float w = static_cast<float>(y) / static_cast<float>(size) - 0.44f;
      // The factor 1.3 squeezes the rings into ovals, and the sine of five times the angle makes
      // them waver by up to 0.015.
      const float r = std::sqrt(u * u + w * w * 1.3f) + 0.015f * std::sin(std::atan2(w, u) * 5.0f);
      // A wave from 0 to 1 over the distance, with a ring about every 0.09 (2 pi / 70). Cubing it
      // narrows the dark lines: the halfway value 0.5 drops to 0.125.
      const float ring = std::pow(0.5f + 0.5f * std::sin(r * 70.0f), 3.0f);
      // Fine streaks about 7 pixels apart (2 pi / 0.9), bent sideways by a slow wave along y.
      const float grain = 0.04f * std::sin(static_cast<float>(x) * 0.9f + std::sin(static_cast<float>(y) * 0.05f) * 4.0f);
      // The mix stays between about -0.04 and 0.74, so no pixel reaches the full dark colour.
      texture->SetPixel(x, y, Color::Lerp(light, dark, ring * 0.7f + grain));
    }
  }
  texture->Apply();
  return texture;
}

// A painted heart, the kind of paint layer a player lays on the top face.
// Each pixel's alpha is the share of 4 x 4 samples inside the curve, so the
// edge is smooth everywhere (the curve's own slope is flat near its axes).
std::unique_ptr<engine::Texture2D> MakePaintTexture(int size) {
  auto texture = std::make_unique<engine::Texture2D>(size, size);
  texture->SetName("Demo paint");
  const Color red(0.89f, 0.27f, 0.33f);
  auto inside = [](float px, float py) {
    // Negative inside the curve: the centre gives -1. pow keeps the sign of a negative base only
    // because the exponent is a whole number; with a fractional one it gives NaN and the inside
    // would come out empty.
    return std::pow(px * px + py * py - 1.0f, 3.0f) - px * px * py * py * py < 0.0f;
  };
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          // Samples sit at the middles of a 4 x 4 split, at 0.125, 0.375, 0.625 and 0.875 of the
          // pixel.
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / static_cast<float>(size);
          const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / static_cast<float>(size);
          // The picture covers -1.6 to 1.6 across the curve's own units, and the 0.47 shifts the
          // heart slightly along v.
          if (inside((u - 0.5f) * 3.2f, (v - 0.47f) * 3.2f)) ++hits;
        }
      }
      // The red is kept even where alpha is 0, so blending between neighbouring pixels at the edge
      // brings in no other colour. 8 hits of 16 give alpha 0.5.
      texture->SetPixel(x, y, Color(red.r, red.g, red.b, static_cast<float>(hits) / 16.0f));
    }
  }
  texture->Apply();
  return texture;
}

// Owns what the demo made and destroys it with the scene.
class DemoAssets final : public engine::Behaviour {
 public:
  std::vector<std::unique_ptr<engine::Mesh>> meshes;
  std::vector<std::unique_ptr<engine::Texture2D>> textures;
  std::vector<std::unique_ptr<engine::Material>> materials;

  // Keep takes ownership and returns a plain pointer for the components to use. The pointer
  // outlasts later calls, since a growing vector moves the unique_ptrs and not the objects they
  // own. It must not be used once this component is gone.
  engine::Mesh* Keep(std::unique_ptr<engine::Mesh> m) { return meshes.emplace_back(std::move(m)).get(); }
  engine::Texture2D* Keep(std::unique_ptr<engine::Texture2D> t) { return textures.emplace_back(std::move(t)).get(); }
  engine::Material* Keep(std::unique_ptr<engine::Material> m) { return materials.emplace_back(std::move(m)).get(); }
};

// Mesh and material are borrowed: the caller has to keep them alive as long as the object, which
// here means passing them through DemoAssets::Keep first.
engine::GameObject* MakeMeshObject(const std::string& name, engine::Mesh* mesh, engine::Material* material,
                                   Vector3 position, Vector3 euler = {}) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->transform()->SetEulerAngles(euler);
  go->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  return go;
}

// Makes a new material on each call, so changing one object's colour later leaves the others
// alone.
engine::Material* LitMaterial(DemoAssets& assets, Color color, float smoothness) {
  auto material = std::make_unique<engine::Material>("Standard/Lit");
  material->SetColor(color);
  material->SetFloat("_Smoothness", smoothness);
  return assets.Keep(std::move(material));
}

void BuildDemoUI() {
  const engine::UiTheme& theme = engine::kit::Theme();
  engine::Transform* root = engine::kit::NewSceneCanvas()->transform();

  engine::RectTransform* bar = engine::MakeRect("Title bar", root, {0, 1}, {1, 1}, {0, -110}, {-80, 160});
  engine::kit::AddPanel(bar, theme.colors.panel);
  engine::kit::AddLabel(engine::Filling("Title", bar), "Woodpiece", engine::TextRole::Title);

  // The cash counter: a white pill with a coin at its left end.
  engine::RectTransform* pill = engine::MakeRect("Gold", root, {0.5f, 0}, {0.5f, 0}, {0, 170}, {420, 120});
  engine::kit::AddPanel(pill, theme.colors.card, engine::kit::Shape::Round);
  engine::RectTransform* coin = engine::MakeRect("Coin", pill, {0, 0.5f}, {0, 0.5f}, {62, 0}, {96, 96});
  engine::kit::AddPanel(coin, theme.colors.gold, engine::kit::Shape::Round, false);
  // A lighter disc of 78 centred on the coin of 96 leaves a rim of 9 in the darker gold.
  engine::kit::AddPanel(engine::Centred("Lit face", coin, {0, 0}, {78, 78}), theme.colors.goldLight,
                        engine::kit::Shape::Round, false);
  // In the language's grouping ("1,250", "1 250"), written again on each
  // language change.
  LocalizeLabel(engine::kit::AddLabel(engine::MakeRect("Amount", pill, {0, 0}, {1, 1}, {50, 0}, {-120, 0}), "",
                                      engine::TextRole::Number),
                "", kDemoGold);
}

void BuildDemoScene() {
  engine::GameObject* holder = engine::GameObject::Create("Demo");
  holder->AddComponent<StartMarker>();
  DemoAssets& assets = *holder->AddComponent<DemoAssets>();

  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 7.5f, -6.2f});
  // The target's z of 0.4 is the centre of the disc, which stands at z 0.4.
  cameraObject->transform()->LookAt(Vector3(0, 0.2f, 0.4f));
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetFieldOfView(50);
  camera->SetBackgroundColor(Color(0.96f, 0.91f, 0.83f));

  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({55, -25, 0});
  auto* light = sun->AddComponent<engine::Light>();
  light->SetColor(Color(1.0f, 0.95f, 0.88f));
  light->SetIntensity(0.75f);

  // The slab is 0.4 thick and centred at y -0.2, so its top lies at y 0, where the disc's wall
  // begins.
  MakeMeshObject("Table", assets.Keep(MakeBox("Table", {14, 0.4f, 14})), LitMaterial(assets, Color(0.62f, 0.47f, 0.36f), 0.1f),
                 {0, -0.2f, 0});

  // The workpiece's own shader, registered by its first use.
  auto wood = std::make_unique<engine::Material>(WorkpieceShaders::Wood());
  wood->SetTexture("_MainTex", assets.Keep(MakeWoodTexture(256)));
  wood->SetTexture("_PaintTex", assets.Keep(MakePaintTexture(256)));
  // The textures are set before this line because the move leaves wood empty.
  MakeMeshObject("Workpiece", assets.Keep(MakeWoodDisc(2.0f, 0.45f, 64)), assets.Keep(std::move(wood)), {0, 0, 0.4f});

  engine::GameObject* tool = engine::GameObject::Create("Carving tool");
  tool->transform()->SetPosition({1.8f, 1.75f, -0.5f});
  tool->transform()->SetEulerAngles({0, 0, -35});
  engine::Material* handle = LitMaterial(assets, Color(0.24f, 0.62f, 0.66f), 0.5f);
  engine::Material* metal = LitMaterial(assets, Color(0.82f, 0.83f, 0.86f), 0.8f);
  MakeMeshObject("Handle", assets.Keep(MakeBox("Handle", {0.34f, 2.2f, 0.34f})), handle, {0, 0, 0})
      ->transform()->SetParent(tool->transform(), false);
  // The handle reaches from -1.1 to 1.1 along the tool. The burr is 0.4 high and centred at -1.3,
  // so its upper end meets the handle at -1.1.
  MakeMeshObject("Burr", assets.Keep(MakeBox("Burr", {0.5f, 0.4f, 0.5f})), metal, {0, -1.3f, 0})
      ->transform()->SetParent(tool->transform(), false);

  engine::GameObject* cut = engine::GameObject::Create("Cut line");
  auto* line = cut->AddComponent<engine::LineRenderer>();
  std::vector<Vector3> loop;
  // 72 points 5 degrees apart, ending at 355: SetLoop draws the closing stretch, so the first
  // point is not repeated. The radius of 2.25 stays 0.25 outside the disc, and y 0.03 lifts the
  // line off the table top, where the two would compete for the same depth.
  for (int i = 0; i < 72; ++i) {
    const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / 72.0f;
    loop.emplace_back(std::cos(a) * 2.25f, 0.03f, 0.4f + std::sin(a) * 2.25f);
  }
  line->SetPositions(loop);
  line->SetLoop(true);
  line->SetWidthMultiplier(0.08f);
  engine::Gradient fade;
  // Colours come first, then opacity, each with its place along the line: opacity falls from 1 at
  // the start to 0.15 at the end.
  fade.SetKeys({{Color(1, 1, 1), 0.0f}, {Color(1.0f, 0.95f, 0.8f), 1.0f}}, {{1.0f, 0.0f}, {0.15f, 1.0f}});
  line->SetColorGradient(fade);

  engine::GameObject* chips = engine::GameObject::Create("Chips");
  // Just below the burr: 1.3 down a handle tilted by 35 degrees from (1.8, 1.75) comes to about
  // (1.05, 0.69).
  chips->transform()->SetPosition({1.05f, 0.55f, -0.5f});
  chips->transform()->SetEulerAngles({-70, 0, 0});
  auto* particles = chips->AddComponent<engine::ParticleSystem>();
  particles->main.startLifetime = engine::MinMaxFloat(0.6f, 1.2f);
  particles->main.startSpeed = engine::MinMaxFloat(2.0f, 3.5f);
  particles->main.startSize = engine::MinMaxFloat(0.06f, 0.14f);
  particles->main.startRotation = engine::MinMaxFloat(0.0f, 90.0f);
  particles->main.startColor = engine::MinMaxColor(Color(0.55f, 0.36f, 0.22f), Color(0.86f, 0.7f, 0.48f));
  particles->main.gravityModifier = 0.9f;
  particles->main.simulationSpace = engine::ParticleSimulationSpace::World;
  particles->emission.rateOverTime = 40;
  particles->shape.radius = 0.15f;
  particles->shape.angle = 35;

  BuildDemoUI();
}

}  // namespace

void RegisterRenderDemoScene(engine::SceneManager& scenes) {
  scenes.RegisterBuilder(kRenderDemoScene, [](engine::Scene&) { BuildDemoScene(); });
}
