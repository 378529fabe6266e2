// The painting tools: a spray can, a flat brush and a paint roller. The part
// that carries the paint (the can, the bristle tips, the roller sleeve) is a
// material slot of its own, which the tool tints with the current colour.

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "workpiece/tools/LowPolyMesh.h"
#include "workpiece/tools/ToolModelParts.h"
#include "workpiece/tools/ToolModels.h"

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr PartFinish kPaint{Color(0.9f, 0.22f, 0.25f), 0.55f};  // until the first colour is set
constexpr PartFinish kSteel{Color(0.8f, 0.82f, 0.85f), 0.8f};
constexpr PartFinish kWhite{Color(0.96f, 0.95f, 0.92f), 0.4f};
constexpr PartFinish kGrey{Color(0.45f, 0.46f, 0.48f), 0.3f};

ModelToolPaint* MakeModel(const char* name, Transform* parent, ToolModelParts*& parts) {
  GameObject* root = GameObject::Create(name, parent);
  parts = root->AddComponent<ToolModelParts>();
  return root->AddComponent<ModelToolPaint>();
}

// The direction from the tip up to the handle, leaning back toward the player.
Vector3 LeanAxis(float degrees) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  return {0, std::cos(r), -std::sin(r)};
}

}  // namespace

ModelToolPaint* BuildPaintSpray(Transform* parent) {
  ToolModelParts* parts = nullptr;
  ModelToolPaint* model = MakeModel("Paint Spray", parent, parts);

  // Held nozzle first toward the wood: from the nozzle at 0.9 units from the
  // point, the can goes up and back.
  const Vector3 axis = LeanAxis(40);
  const Vector3 nozzle = axis * 0.9f;
  LowPolyMesh can(3);
  can.Use(2);
  can.AddBox(nozzle + axis * 0.06f, {0.1f, 0.12f, 0.1f}, Quaternion::FromToRotation(Vector3::up, axis));
  can.Use(1);
  can.AddFrustum(nozzle + axis * 0.12f, axis, 0.28f, 0.17f, 0.2f, 10);  // cap
  can.AddFrustum(nozzle + axis * 0.4f, axis, 0.16f, 0.2f, 0.32f, 10);   // shoulder
  can.Use(0);
  can.AddFrustum(nozzle + axis * 0.56f, axis, 1.05f, 0.32f, 0.32f, 10);  // the can
  can.Use(2);
  can.AddFrustum(nozzle + axis * 1.61f, axis, 0.06f, 0.32f, 0.28f, 10);  // bottom rim
  const std::array canFinish = {kPaint, kWhite, kGrey};
  model->mr = parts->AddPart("Can", model->transform(), can, canFinish);
  model->paintMaterialIndex = 0;
  return model;
}

ModelToolPaint* BuildPaintBrush(Transform* parent) {
  ToolModelParts* parts = nullptr;
  ModelToolPaint* model = MakeModel("Paint Brush", parent, parts);

  const Vector3 axis = LeanAxis(30);
  const Quaternion along = Quaternion::FromToRotation(Vector3::up, axis);
  LowPolyMesh brush(5);
  brush.Use(0);
  brush.AddBox(axis * 0.12f, {0.62f, 0.24f, 0.16f}, along);  // paint-soaked tips
  brush.Use(1);
  brush.AddBox(axis * 0.38f, {0.64f, 0.3f, 0.18f}, along);  // dry bristles
  brush.Use(2);
  brush.AddBox(axis * 0.66f, {0.68f, 0.28f, 0.22f}, along);  // ferrule
  brush.Use(3);
  brush.AddFrustum(axis * 0.8f, axis, 0.3f, 0.12f, 0.09f, 8);  // handle neck
  brush.AddFrustum(axis * 1.1f, axis, 0.9f, 0.09f, 0.13f, 8);  // handle
  brush.Use(4);
  brush.AddFrustum(axis * 2.0f, axis, 0.18f, 0.13f, 0.1f, 8);  // painted end
  const std::array brushFinish = {kPaint, PartFinish{Color(0.93f, 0.86f, 0.7f), 0.1f}, kSteel,
                                  PartFinish{Color(0.86f, 0.65f, 0.4f), 0.35f},
                                  PartFinish{Color(0.2f, 0.55f, 0.32f), 0.45f}};
  model->mr = parts->AddPart("Brush", model->transform(), brush, brushFinish);
  model->paintMaterialIndex = 0;
  return model;
}

ModelToolPaint* BuildPaintRoller(Transform* parent) {
  ToolModelParts* parts = nullptr;
  ModelToolPaint* model = MakeModel("Paint Roller", parent, parts);

  LowPolyMesh roller(4);
  roller.Use(0);
  roller.AddFrustum({-0.5f, 0.24f, 0}, Vector3::right, 1.0f, 0.24f, 0.24f, 12);  // sleeve
  roller.Use(1);
  roller.AddFrustum({-0.56f, 0.24f, 0}, Vector3::right, 0.06f, 0.1f, 0.1f, 8);  // end caps
  roller.AddFrustum({0.5f, 0.24f, 0}, Vector3::right, 0.06f, 0.1f, 0.1f, 8);
  // The wire frame: out of the right cap, up and back to the handle.
  roller.AddFrustum({0.56f, 0.24f, 0}, Vector3::right, 0.12f, 0.035f, 0.035f, 6);
  const Vector3 elbow(0.68f, 0.24f, 0);
  const Vector3 top(0.68f, 0.9f, -0.45f);
  roller.AddFrustum(elbow, top - elbow, (top - elbow).Magnitude(), 0.035f, 0.035f, 6);
  const Vector3 grip(0, 1.1f, -0.75f);
  roller.AddFrustum(top, grip - top, (grip - top).Magnitude(), 0.035f, 0.035f, 6);
  roller.Use(2);
  const Vector3 axis = LeanAxis(55);
  roller.AddFrustum(grip, axis, 0.95f, 0.1f, 0.12f, 8);  // handle
  roller.Use(3);
  roller.AddFrustum(grip + axis * 0.95f, axis, 0.1f, 0.12f, 0.08f, 8);
  const std::array rollerFinish = {kPaint, kSteel, PartFinish{Color(0.98f, 0.6f, 0.2f), 0.35f}, kGrey};
  model->mr = parts->AddPart("Roller", model->transform(), roller, rollerFinish);
  model->paintMaterialIndex = 0;
  return model;
}
