/*
 * Turns a picture into region meshes, preview pictures and coloured loops, and sets up a scene
 * that shows them. Register loads the picture, tries the conversion once and registers a builder;
 * when that runs, it calls Build for the objects and then starts the first test. Each test
 * replaces the stored result and raises a counter, which the loop view compares with its own in
 * LateUpdate to know when to rebuild. The view and the debug drawing share DrawLoop, so both place
 * and colour the loops alike.
 */
#include "workpiece/scene/TexToMeshTestScene.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Bounds.h"
#include "engine/math/Gradient.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/math/MathExtensions.h"
#include "foundation/time/TarsinExtraTimeUtils.h"
#include "foundation/utils/ObjectExtensionsUtils.h"
#include "workpiece/support/TexToMesh.h"
#include "workpiece/support/TexToMeshBuilder.h"

using engine::Color;
using engine::Texture2D;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// Added to the line ends on all three axes but not to the cubes, so the lines do not lie in the
// plane of the meshes.
constexpr float kGizmoLift = 0.015f;

// Cells outside the texture are skipped, so a loop point beyond the picture's edge is dropped.
void PaintCells(Texture2D& texture, std::span<const Vector2Int> cells, Color color) {
  for (Vector2Int c : cells)
    if (c.x >= 0 && c.y >= 0 && c.x < texture.width() && c.y < texture.height()) texture.SetPixel(c.x, c.y, color);
}

std::unique_ptr<Texture2D> Preview(const Support::TexMeshData::PixelRegion& region, int width, int height) {
  auto preview = std::make_unique<Texture2D>(width, height, engine::TextureFormat::RGBA32, false);
  preview->SetName("preview");
  preview->filterMode = engine::FilterMode::Point;
  // Later calls paint over earlier ones: the loops must follow the region's cells or the white
  // would hide them, and where a raw loop shares a cell with its finished loop the half-strength
  // colour stays.
  PaintCells(*preview, region.coordList, Color::white);
  PaintCells(*preview, region.outLoop, Color::blue);
  PaintCells(*preview, region.outLoopRaw, Color::blue * 0.5f);
  for (int i = 0; i < region.inLoops.size(); ++i) PaintCells(*preview, region.inLoops[i], Color::red);
  for (int i = 0; i < region.inLoopsRaw.size(); ++i) PaintCells(*preview, region.inLoopsRaw[i], Color::red * 0.5f);
  preview->Apply();
  return preview;
}

void DrawLoop(const Support::TexMeshData::PixelRegion& region, std::span<const Vector2Int> loop, Color from, Color to,
              std::vector<SupportTest::WireCube>& cubes, std::vector<SupportTest::Line>& lines) {
  const engine::Bounds box(Vector3::zero, Vector3(SupportTest::AreaSize, 0, SupportTest::AreaSize));
  const Vector3 lift(kGizmoLift, kGizmoLift, kGizmoLift);
  const std::size_t n = loop.size();
  // The index wraps to close the loop: with 4 points the last line runs from point 3 to point 0.
  // The colour ratios are then 0, 0.25, 0.5 and 0.75, so the end colour is approached but not
  // reached. An empty loop adds nothing.
  for (std::size_t i = 0; i < n; ++i) {
    const engine::Vector2 p = region.PixelToNormalized(loop[i]);
    const engine::Vector2 q = region.PixelToNormalized(loop[(i + 1) % n]);
    const Vector3 point = TarsinExtra::MathExtensions::InnerLerp(box, p.x, 0, p.y);
    const Vector3 next = TarsinExtra::MathExtensions::InnerLerp(box, q.x, 0, q.y);
    const Color color = Color::Lerp(from, to, static_cast<float>(i) / static_cast<float>(n));
    cubes.push_back({point, SupportTest::AreaSize / 128, color});
    lines.push_back({point + lift, next + lift, color});
  }
}

// Shows the loops of the last test as lines, one line renderer per loop,
// rebuilt whenever a new test has run.
class SupportTestView final : public engine::Behaviour {
 public:
  engine::Ref<SupportTest> test;

  void LateUpdate() override {
    // Both counters start at 0, so nothing is built before the first test has run.
    if (!test || test->testCount() == shownTest_) return;
    shownTest_ = test->testCount();
    TarsinExtra::ObjectExtensions::ClearChildren(transform(), true);
    if (!test->data()) return;
    const Support::TexMeshData& data = *test->data();
    for (const Support::TexMeshData::PixelRegion& region : data.regions) {
      AddLoop(region, region.outLoopRaw, Color::white * 0.75f, Color::red * 0.75f);
      for (int i = 0; i < region.inLoopsRaw.size(); ++i)
        AddLoop(region, region.inLoopsRaw[i], Color::blue * 0.75f, Color::green * 0.75f);
    }
  }

 private:
  void AddLoop(const Support::TexMeshData::PixelRegion& region, std::span<const Vector2Int> loop, Color from,
               Color to) {
    // The cubes are needed only to call DrawLoop and are dropped here.
    std::vector<SupportTest::WireCube> cubes;
    std::vector<SupportTest::Line> lines;
    DrawLoop(region, loop, from, to, cubes, lines);
    if (lines.empty()) return;
    std::vector<Vector3> points;
    points.reserve(lines.size());
    // Each line ends where the next one starts, so the start points are enough; SetLoop draws the
    // closing segment.
    for (const SupportTest::Line& line : lines) points.push_back(line.from);
    auto* renderer = engine::GameObject::Create("Loop", transform())->AddComponent<engine::LineRenderer>();
    renderer->SetPositions(points);
    renderer->SetLoop(true);
    renderer->SetWidthMultiplier(0.06f);
    engine::Gradient gradient;
    // The colours are rebuilt from r, g and b and the alpha key is 1, so the lines stay opaque
    // whatever alpha the dimmed colours carry.
    gradient.SetKeys({{Color(from.r, from.g, from.b), 0.0f}, {Color(to.r, to.g, to.b), 1.0f}}, {{1.0f, 0.0f}});
    renderer->SetColorGradient(gradient);
  }

  int shownTest_ = 0;
};

// Keeps what the scene shows alive for as long as the scene.
class TexMeshSceneAssets final : public engine::Behaviour {
 public:
  // SupportTest keeps plain pointers to the picture and reads it again on every periodic test, so
  // an owner must live beside it. Stays null when Build is called with a texture owned elsewhere.
  std::shared_ptr<Texture2D> picture;
  std::unique_ptr<engine::Material> meshMaterial;
};

}  // namespace

void SupportTest::TestAt(int index) {
  // An index past the end and a null entry both count as missing. This is checked before the
  // reported list, so a texture supplied later is still tested.
  if (index < static_cast<int>(texs.size()) && texs[static_cast<std::size_t>(index)]) {
    Test(texs[static_cast<std::size_t>(index)]);
    return;
  }
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), index) != reportedMissing_.end()) return;
  reportedMissing_.push_back(index);
  engine::Debug::LogWarning("SupportTest: no test texture " + std::to_string(index), this);
}

void SupportTest::Test(Texture2D* texture) {
  // Returns before anything is replaced, so the previous result stays on show and the counter does
  // not move.
  if (!texture) {
    engine::Debug::LogError("SupportTest: no texture to test", this);
    return;
  }
  // Times the conversion alone; building the meshes and previews comes after the stop.
  auto stopwatch = TarsinExtra::TimeUtils::BeginStopwatch("data");
  data_ = Support::TexToMesh::CreateTexMeshData(*texture);
  stopwatch.StopAndPrint();

  // The old filters were given plain pointers to the meshes in meshes_, so their objects are
  // cleared before the meshes are freed.
  TarsinExtra::ObjectExtensions::ClearChildren(mfParent.get(), true);
  meshes_.clear();
  const Vector3 min(-AreaSize / 2, 0, -AreaSize / 2);
  const Vector3 max(AreaSize / 2, 0, AreaSize / 2);
  for (const Support::TexMeshData::PixelRegion& region : data_->regions) {
    std::unique_ptr<engine::Mesh> mesh = Support::TexToMeshBuilder::Build(region, min, max);
    // A region without a mesh or filter is passed over, so meshes_ can be shorter than the region
    // list and its indexes need not match.
    if (!mesh) continue;
    engine::MeshFilter* filter = TarsinExtra::ObjectUtils::InstantiatePrefab(mfTemplate, mfParent.get());
    if (!filter) continue;
    TarsinExtra::ObjectExtensions::ResetToIdentity(filter->transform());
    filter->SetMesh(mesh.get());
    // Moving the owner does not move the mesh itself, so the pointer just given to the filter
    // stays valid.
    meshes_.push_back(std::move(mesh));
  }

  // One preview per region, even where no mesh was built, so previews_ and the regions share their
  // indexes.
  previews_.clear();
  for (const Support::TexMeshData::PixelRegion& region : data_->regions)
    previews_.push_back(Preview(region, texture->width(), texture->height()));
  // Raised last, once the data, meshes and previews all belong to the new test.
  ++testCount_;
}

void SupportTest::Update() {
  if (engine::Time::frameCount() % 5 == 0) Test5();
}

// Appends to both vectors without clearing them; before the first test it adds nothing.
void SupportTest::DrawGizmos(std::vector<WireCube>& cubes, std::vector<Line>& lines) const {
  if (!data_) return;
  for (const Support::TexMeshData::PixelRegion& region : data_->regions) {
    DrawLoop(region, region.outLoopRaw, Color::white * 0.75f, Color::red * 0.75f, cubes, lines);
    for (int i = 0; i < region.inLoopsRaw.size(); ++i)
      DrawLoop(region, region.inLoopsRaw[i], Color::blue * 0.75f, Color::green * 0.75f, cubes, lines);
  }
}

namespace TexToMeshTestScene {

// Runs no test itself: unless the caller starts one, the first comes from Update on a frame number
// divisible by 5.
SupportTest* Build(Texture2D* picture) {
  engine::BuildScope scope;
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 10, 0});
  // Pitched by 90 degrees to look straight down on the square at height 0.
  cameraObject->transform()->SetEulerAngles({90, 0, 0});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  // Tall enough that the whole square fits across a portrait window.
  camera->SetOrthographicSize(SupportTest::AreaSize * 0.95f);
  camera->SetBackgroundColor(Color(0.16f, 0.17f, 0.2f));

  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({60, -20, 0});
  sun->AddComponent<engine::Light>();

  engine::GameObject* root = engine::GameObject::Create("Support Test");
  auto* test = root->AddComponent<SupportTest>();
  auto* assets = root->AddComponent<TexMeshSceneAssets>();
  assets->meshMaterial = std::make_unique<engine::Material>("Standard/Lit");
  assets->meshMaterial->SetColor(Color(0.86f, 0.7f, 0.5f));
  engine::Material* material = assets->meshMaterial.get();
  // All five entries hold the same picture, so the periodic Test5 repeats what Test1 showed.
  test->texs.assign(5, picture);
  test->mfParent = engine::GameObject::Create("Meshes", root->transform())->transform();
  // The template captures a plain pointer to the material, which the assets component on the same
  // root object owns.
  test->mfTemplate = [material](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create("Region", parent);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go->AddComponent<engine::MeshFilter>();
  };
  auto* view = engine::GameObject::Create("Loops", root->transform())->AddComponent<SupportTestView>();
  view->test = test;
  return test;
}

bool Register(engine::SceneManager& scenes, const std::filesystem::path& file) {
  const std::string name = "--texmesh: " + file.string();
  engine::FileBytes read = engine::ReadFileBytes(file, kMaxPictureBytes);
  if (!read.ok()) {
    engine::Debug::LogError(name + " " + read.error);
    return false;
  }
  // Shared between the registered builder and the scene it builds, so the picture outlives this
  // function. The 1 x 1 texture is only a start for TryLoadImage to fill.
  auto picture = std::make_shared<Texture2D>(1, 1);
  picture->SetName(file.filename().string());
  std::string error;
  // The checks run in order and the first failure stops the rest: an empty file is not decoded,
  // and a picture that fails to load is not converted.
  if (read.bytes.empty()) error = "is empty";
  if (error.empty() && !picture->TryLoadImage(read.bytes, error, false, kMaxPictureSide))
    error = "is no picture the scene can show (" + error + ")";
  // A trial run whose result is discarded, so a picture without regions is refused here and not
  // shown as an empty scene.
  if (error.empty() && Support::TexToMesh::CreateTexMeshData(*picture).regions.empty())
    error = "has nothing to turn into a mesh: red above one half marks a carved pixel and every region here is"
            " carved; draw the part to keep with less red (green above one half marks its inside)";
  if (!error.empty()) {
    engine::Debug::LogError(name + " " + error);
    return false;
  }
  scenes.RegisterBuilder(SceneName, [picture](engine::Scene&) {
    SupportTest* test = Build(picture.get());
    test->GetComponent<TexMeshSceneAssets>()->picture = picture;
    // Run at once, so the scene has its meshes without waiting for the periodic test.
    test->Test1();
  });
  return true;
}

}  // namespace TexToMeshTestScene
