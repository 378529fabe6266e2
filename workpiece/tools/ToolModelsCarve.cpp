// The carving tools: a pen-shaped rotary tool with a round burr, an angle
// grinder with a flat disc and a straight die grinder with a cone burr. Each
// handle root turns about y (its back, -z, is where the handle goes); each
// spin root turns about its own y axis, the axis of its bit.

#include <array>
#include <cmath>
#include <span>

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

constexpr PartFinish kSteel{Color(0.78f, 0.8f, 0.83f), 0.8f};
constexpr PartFinish kDarkSteel{Color(0.35f, 0.37f, 0.4f), 0.7f};
constexpr PartFinish kGold{Color(0.93f, 0.74f, 0.3f), 0.85f};
constexpr PartFinish kRubber{Color(0.17f, 0.16f, 0.16f), 0.1f};

// The handle leans back toward the player by this angle from the vertical.
Vector3 LeanAxis(float degrees) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  return {0, std::cos(r), -std::sin(r)};
}

struct CarveRig {
  ModelToolCarve* model;
  ToolModelParts* parts;
  Transform* handle;
  Transform* spin;
};

// The model object with its handle root and a spin root at the tip whose y
// axis is the bit's axis.
CarveRig MakeRig(const char* name, Transform* parent, Vector3 bitAxis, Vector3 spinOffset) {
  GameObject* root = GameObject::Create(name, parent);
  auto* parts = root->AddComponent<ToolModelParts>();
  auto* model = root->AddComponent<ModelToolCarve>();
  GameObject* handle = GameObject::Create("Handle", root->transform());
  GameObject* spin = GameObject::Create("Spin", handle->transform());
  spin->transform()->SetLocalPosition(spinOffset);
  spin->transform()->SetLocalRotation(Quaternion::FromToRotation(Vector3::up, bitAxis));
  model->handleRoot = handle->transform();
  model->spinRoot = spin->transform();
  return {model, parts, handle->transform(), spin->transform()};
}

// A stack of frusta along axis from the origin: {start, length, r0, r1, submesh}.
struct Segment {
  float start, length, r0, r1;
  int submesh;
};
void AddStack(LowPolyMesh& mesh, Vector3 axis, std::span<const Segment> segments, int sides) {
  for (const Segment& s : segments) {
    mesh.Use(s.submesh);
    mesh.AddFrustum(axis * s.start, axis, s.length, s.r0, s.r1, sides, 180.0f / static_cast<float>(sides));
  }
}

}  // namespace

ModelToolCarve* BuildCarvePen(Transform* parent) {
  const Vector3 axis = LeanAxis(28);
  CarveRig rig = MakeRig("Carve Pen", parent, axis, Vector3::zero);

  // Bit, in the spin root's space: a faceted gold ball on a steel shank, with
  // dark flutes so the spin shows.
  LowPolyMesh bit(3);
  bit.Use(0);
  bit.AddSphere({0, 0.24f, 0}, 0.24f, 4, 8);
  bit.Use(1);
  bit.AddFrustum({0, 0.44f, 0}, Vector3::up, 0.4f, 0.05f, 0.05f, 6);
  bit.Use(2);
  for (int i = 0; i < 4; ++i) {
    const Quaternion turn = Quaternion::AngleAxis(45.0f * static_cast<float>(i), Vector3::up);
    bit.AddBox({0, 0.24f, 0}, {0.5f, 0.06f, 0.05f}, turn);
  }
  const std::array bitFinish = {kGold, kSteel, kDarkSteel};
  rig.parts->AddPart("Burr", rig.spin, bit, bitFinish);

  const PartFinish body{Color(0.98f, 0.55f, 0.16f), 0.35f};
  LowPolyMesh grip(3);
  const std::array segments = {
      Segment{0.82f, 0.24f, 0.09f, 0.15f, 1},  // collet
      Segment{1.06f, 0.3f, 0.16f, 0.25f, 0},   // nose
      Segment{1.36f, 1.3f, 0.26f, 0.26f, 0},   // motor
      Segment{1.55f, 0.5f, 0.28f, 0.28f, 2},   // grip band
      Segment{2.66f, 0.14f, 0.26f, 0.17f, 2},  // end cap
      Segment{2.8f, 0.55f, 0.06f, 0.06f, 2},   // cable
  };
  AddStack(grip, axis, segments, 8);
  const std::array gripFinish = {body, kSteel, kRubber};
  rig.parts->AddPart("Body", rig.handle, grip, gripFinish);
  return rig.model;
}

ModelToolCarve* BuildCarveGrinder(Transform* parent) {
  CarveRig rig = MakeRig("Carve Grinder", parent, Vector3::up, {0, 0.02f, 0});

  // A flat abrasive disc with a yellow arrow printed on it.
  LowPolyMesh disc(3);
  disc.Use(0);
  disc.AddFrustum(Vector3::zero, Vector3::up, 0.07f, 0.72f, 0.72f, 16);
  disc.Use(1);
  disc.AddFrustum({0, 0.07f, 0}, Vector3::up, 0.05f, 0.14f, 0.14f, 8);
  disc.Use(2);
  disc.AddBox({0.36f, 0.075f, 0}, {0.5f, 0.015f, 0.1f});
  disc.AddBox({-0.4f, 0.075f, 0}, {0.12f, 0.015f, 0.3f});
  const std::array discFinish = {PartFinish{Color(0.3f, 0.28f, 0.27f), 0.15f}, kSteel,
                                 PartFinish{Color(0.98f, 0.85f, 0.2f), 0.2f}};
  rig.parts->AddPart("Disc", rig.spin, disc, discFinish);

  const PartFinish body{Color(0.1f, 0.62f, 0.62f), 0.35f};
  LowPolyMesh shell(3);
  shell.Use(1);
  shell.AddFrustum({0, 0.12f, 0}, Vector3::up, 0.2f, 0.06f, 0.06f, 6);  // spindle
  shell.AddBox({0, 0.44f, 0.02f}, {0.5f, 0.34f, 0.56f});                  // gear head
  shell.AddBox({0, 0.2f, -0.36f}, {1.5f, 0.05f, 0.5f});                   // guard
  shell.Use(0);
  shell.AddFrustum({0, 0.48f, -0.24f}, Vector3::back, 1.35f, 0.27f, 0.23f, 8);  // motor
  shell.Use(2);
  shell.AddFrustum({0, 0.48f, -1.59f}, Vector3::back, 0.5f, 0.22f, 0.17f, 8);  // grip
  shell.AddFrustum({0.24f, 0.46f, 0.06f}, Vector3::right, 0.55f, 0.07f, 0.09f, 6);  // side handle
  const std::array shellFinish = {body, kDarkSteel, kRubber};
  rig.parts->AddPart("Body", rig.handle, shell, shellFinish);
  return rig.model;
}

ModelToolCarve* BuildCarveStraight(Transform* parent) {
  const Vector3 axis = LeanAxis(14);
  CarveRig rig = MakeRig("Carve Straight", parent, axis, Vector3::zero);

  // A six-sided cone burr, tip down, on a shank; its ridges catch the light.
  LowPolyMesh bit(2);
  bit.Use(0);
  bit.AddFrustum(Vector3::zero, Vector3::up, 0.5f, 0.02f, 0.26f, 6);
  bit.Use(1);
  bit.AddFrustum({0, 0.5f, 0}, Vector3::up, 0.35f, 0.05f, 0.05f, 6);
  for (int i = 0; i < 3; ++i) {
    const Quaternion turn = Quaternion::AngleAxis(60.0f * static_cast<float>(i), Vector3::up);
    bit.AddBox({0, 0.32f, 0}, {0.44f, 0.05f, 0.04f}, turn);
  }
  const std::array bitFinish = {PartFinish{Color(0.82f, 0.25f, 0.22f), 0.7f}, kSteel};
  rig.parts->AddPart("Burr", rig.spin, bit, bitFinish);

  const PartFinish body{Color(0.55f, 0.32f, 0.78f), 0.35f};
  LowPolyMesh grip(3);
  const std::array segments = {
      Segment{0.85f, 0.2f, 0.12f, 0.2f, 1},   // collet nut
      Segment{1.05f, 0.25f, 0.3f, 0.3f, 1},   // front ring
      Segment{1.3f, 1.25f, 0.32f, 0.3f, 0},   // body
      Segment{2.55f, 0.25f, 0.3f, 0.22f, 2},  // exhaust
  };
  AddStack(grip, axis, segments, 6);
  grip.Use(2);
  // The throttle lever along the front of the body.
  grip.AddBox(axis * 1.9f + Vector3(0, 0, 0.34f), {0.14f, 0.9f, 0.08f},
              Quaternion::FromToRotation(Vector3::up, axis));
  const std::array gripFinish = {body, kDarkSteel, kRubber};
  rig.parts->AddPart("Body", rig.handle, grip, gripFinish);
  return rig.model;
}
