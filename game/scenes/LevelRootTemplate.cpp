#include "game/scenes/LevelRootTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/level/Floor.h"
#include "game/level/LevelRoot.h"
#include "workpiece/WoodObjectTemplate.h"
#include "workpiece/input/InputCatcher.h"
#include "workpiece/tools/LowPolyMesh.h"
#include "workpiece/tools/ToolTemplates.h"

namespace LevelRootTemplate {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// ---- Authored values -----------------------------------------------------------

// The play view: from the -z side at a slant, the piece (6 units square,
// at the origin) centred and filling the width of a portrait screen.
const Vector3 kCamPosition(0, 10.9f, -7.3f);
const Vector3 kCamLookAt(0, 0.4f, -0.8f);
constexpr float kCamFieldOfView = 50;
const Color kBackground(0.96f, 0.91f, 0.83f);

// The completion view (a desktop aid, with left Shift): closer and lower.
const Vector3 kCamCompletePosition(0, 8.4f, -6.6f);
const Vector3 kCamCompleteEuler(48, 0, 0);

// The product picture: the piece is moved far below the floor, where the
// capture camera, moved along with it, sees it alone from straight above.
const Vector3 kCapturePosition(0, -100, 0);
const Vector3 kCaptureCamPosition(0, 12, 0);
constexpr float kCaptureOrthoSize = 3.6f;

// Soft daylight from above and slightly in front; at completion it swings
// round to light the lifted product from the front.
const Vector3 kLightEuler(55, -25, 0);
const Vector3 kLightCompleteEuler(35, 15, 0);
const Color kLightColor(1.0f, 0.95f, 0.88f);
constexpr float kLightIntensity = 0.8f;

// Tools wait off screen to the right, work above the piece (its far side,
// the upper part of the screen) and leave to the left.
const Vector3 kToolStart(11, 2, 2);
const Vector3 kToolIn(1.6f, WoodObjectTemplate::WoodHeight + 1.2f, 3.6f);
const Vector3 kToolOut(-11, 2, 2);

// The finished product rises a little for its spin and wobble.
const Vector3 kWoodComplete(0, 1.2f, 0);

// The floor: a wide plane under the piece; its material comes from
// FloorResources at setup. The highlight under the product at completion.
constexpr float kFloorHalfSide = 30;
constexpr float kFloorUvTile = 10;  // world units per texture repeat
const Color kFloorFallback(0.72f, 0.56f, 0.42f);
constexpr float kSpinSize = 9;
constexpr int kSpinTextureSide = 128;

// Owns what the template made for itself, freed with the level.
class LevelRootAssets final : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Mesh> floorMesh;
  std::unique_ptr<engine::Material> floorMaterial;
  std::unique_ptr<engine::Texture2D> spinTexture;
  std::unique_ptr<engine::Sprite> spinSprite;
};

// ---- Builders ------------------------------------------------------------------------

engine::Camera* BuildPlayCamera(const char* name, Transform* parent, bool mainCamera) {
  GameObject* go = GameObject::Create(name, parent);
  if (mainCamera) go->SetTag("MainCamera");
  go->transform()->SetPosition(kCamPosition);
  go->transform()->LookAt(kCamLookAt);
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetFieldOfView(kCamFieldOfView);
  camera->SetBackgroundColor(kBackground);
  return camera;
}

engine::Camera* BuildCaptureCamera(Transform* parent) {
  GameObject* go = GameObject::Create("Capture Camera", parent);
  go->transform()->SetPosition(kCaptureCamPosition);
  go->transform()->SetEulerAngles({90, 0, 0});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(kCaptureOrthoSize);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(Color(0, 0, 0, 0));
  go->SetActive(false);
  return camera;
}

engine::Light* BuildLight(Transform* parent) {
  GameObject* go = GameObject::Create("Light", parent);
  go->transform()->SetLocalEulerAngles(kLightEuler);
  auto* light = go->AddComponent<engine::Light>();
  light->SetColor(kLightColor);
  light->SetIntensity(kLightIntensity);
  return light;
}

Transform* BuildPose(const char* name, Transform* parent, Vector3 localPosition, Vector3 localEuler = Vector3::zero) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(localPosition);
  go->transform()->SetLocalEulerAngles(localEuler);
  return go->transform();
}

std::unique_ptr<engine::Texture2D> MakeSpinTexture() {
  // A white disc whose alpha falls off softly towards its rim.
  auto texture = std::make_unique<engine::Texture2D>(kSpinTextureSide, kSpinTextureSide);
  const float half = static_cast<float>(kSpinTextureSide) * 0.5f;
  for (int y = 0; y < kSpinTextureSide; ++y) {
    for (int x = 0; x < kSpinTextureSide; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float alpha = std::clamp((1.0f - r) * 2.5f, 0.0f, 1.0f);
      texture->SetPixel(x, y, Color(1, 1, 1, alpha * alpha));
    }
  }
  texture->Apply();
  texture->SetName("level_spin");
  return texture;
}

Floor* BuildFloor(Transform* parent, LevelRootAssets& assets) {
  LowPolyMesh plane(1);
  const float s = kFloorHalfSide;
  plane.AddQuad({-s, 0, -s}, {-s, 0, s}, {s, 0, s}, {s, 0, -s}, Vector3::up);
  assets.floorMesh = plane.Build("Floor");
  std::vector<Vector2> uvs;
  for (const Vector3& v : assets.floorMesh->vertices()) uvs.emplace_back(v.x / kFloorUvTile, v.z / kFloorUvTile);
  assets.floorMesh->SetUVs(0, uvs);
  assets.floorMaterial = std::make_unique<engine::Material>("Standard/Lit");
  assets.floorMaterial->SetColor(kFloorFallback);

  GameObject* go = GameObject::Create("Floor", parent);
  auto* floor = go->AddComponent<Floor>();
  floor->mf = go->AddComponent<engine::MeshFilter>();
  floor->mf->SetMesh(assets.floorMesh.get());
  floor->mr = go->AddComponent<engine::MeshRenderer>();
  floor->mr->SetSharedMaterial(assets.floorMaterial.get());

  assets.spinTexture = MakeSpinTexture();
  assets.spinSprite =
      engine::Sprite::Create(assets.spinTexture.get(), static_cast<float>(kSpinTextureSide) / kSpinSize);
  GameObject* spin = GameObject::Create("Spin", go->transform());
  spin->transform()->SetLocalPosition({0, 0.02f, 0});
  spin->transform()->SetLocalEulerAngles({90, 0, 0});
  floor->spin = spin->AddComponent<engine::SpriteRenderer>();
  floor->spin->SetSprite(assets.spinSprite.get());
  floor->spin->SetColor(Color(1, 1, 1, 0));
  return floor;
}

}  // namespace

LevelRoot* Build(Transform* parent) {
  engine::BuildScope scope;
  GameObject* go = GameObject::Create("LevelRoot", parent);
  Transform* t = go->transform();
  auto* assets = go->AddComponent<LevelRootAssets>();
  auto* root = go->AddComponent<LevelRoot>();

  root->cam = BuildPlayCamera("Main Camera", t, true);
  root->camStartTemplate = BuildPlayCamera("Cam Start", t, false);
  root->captureCam = BuildCaptureCamera(t);
  root->lighting = BuildLight(t);
  root->floor = BuildFloor(t, *assets);
  root->inputCatcher = go->AddComponent<InputCatcher>();
  root->woodObject = WoodObjectTemplate::Build(t);
  root->carveTool = BuildToolCarve(t);
  root->cutTool = BuildToolCut(t);
  root->paintTool = BuildToolPaint(t);

  root->toolStartPos = BuildPose("Tool Start", t, kToolStart);
  root->toolInPos = BuildPose("Tool In", t, kToolIn);
  root->toolOutPos = BuildPose("Tool Out", t, kToolOut);
  root->capturePos = BuildPose("Capture Pos", t, kCapturePosition);
  root->woodCompletePos = BuildPose("Wood Complete", t, kWoodComplete);
  root->camCompletePos = BuildPose("Cam Complete", t, kCamCompletePosition, kCamCompleteEuler);
  root->lightCompletePos = BuildPose("Light Complete", t, Vector3::zero, kLightCompleteEuler);
  return root;
}

}  // namespace LevelRootTemplate
