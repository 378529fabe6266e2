// The cutting tools: a cordless drill, a jigsaw and a plunge router. Each
// drill head (body and bit together) hangs at its resting height and sinks
// to the wood while it drills; the tool turns the model along the cut, so
// forward (+z) is the direction of the cut.

#include <array>

#include "engine/core/GameObject.h"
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

constexpr PartFinish kSteel{Color(0.8f, 0.82f, 0.85f), 0.8f};
constexpr PartFinish kDarkSteel{Color(0.33f, 0.35f, 0.38f), 0.6f};
constexpr PartFinish kRubber{Color(0.16f, 0.15f, 0.15f), 0.1f};

// What a builder works with after MakeRig: the model to return, the component that takes the
// parts, and the head to hang them on.
struct CutRig {
  ModelToolCut* model;
  ToolModelParts* parts;
  Transform* head;
};

// Only the head is raised; the root is left in place. Parts are laid out in head space, where y =
// 0 comes down to the wood once the head is at a drillHeight of 0.
CutRig MakeRig(const char* name, Transform* parent, float restHeight, float drillHeight) {
  GameObject* root = GameObject::Create(name, parent);
  auto* parts = root->AddComponent<ToolModelParts>();
  auto* model = root->AddComponent<ModelToolCut>();
  GameObject* head = GameObject::Create("DrillHead", root->transform());
  head->transform()->SetLocalPosition({0, restHeight, 0});
  model->drillHead = head;
  // First the resting height, then the drilling one, so the values run downward: 0.7 to 0 for the
  // drill.
  model->drillHeadHeights = TarsinExtra::RangeFloat(restHeight, drillHeight);
  return {model, parts, head->transform()};
}

// A twisted bit: stacked square slices, each turned a little further, read as
// a spiral flute.
void AddTwistBit(LowPolyMesh& mesh, float bottom, float top, float width) {
  // Eight slices at 22.5 degrees turn the last one by 157.5. For the drill's bit, from -0.05 to
  // 0.62, a step is 0.67 / 8, about 0.084.
  constexpr int kSlices = 8;
  const float step = (top - bottom) / kSlices;
  for (int i = 0; i < kSlices; ++i) {
    const Quaternion turn = Quaternion::AngleAxis(22.5f * static_cast<float>(i), Vector3::up);
    // Slices sit at the middle of their step and are 2% taller, so neighbours overlap instead of
    // leaving seams. The section is flat, depth 0.45 of width, which makes the turn visible.
    mesh.AddBox({0, bottom + step * (static_cast<float>(i) + 0.5f), 0}, {width, step * 1.02f, width * 0.45f}, turn);
  }
}

}  // namespace

ModelToolCut* BuildCutDrill(Transform* parent) {
  CutRig rig = MakeRig("Cut Drill", parent, 0.7f, 0.0f);

  LowPolyMesh bit(1);
  AddTwistBit(bit, -0.05f, 0.62f, 0.12f);
  // The point ends at -0.17 in head space: 0.53 above the wood at rest, 0.17 below it while
  // drilling.
  bit.AddFrustum({0, -0.05f, 0}, Vector3::down, 0.12f, 0.06f, 0.0f, 6);
  const std::array bitFinish = {kSteel};
  rig.parts->AddPart("Bit", rig.head, bit, bitFinish);

  const PartFinish body{Color(0.86f, 0.2f, 0.17f), 0.35f};
  LowPolyMesh drill(4);
  // Use picks the submesh for the shapes that follow, and its number indexes the finishes below;
  // the order of the Use calls does not matter.
  drill.Use(1);
  drill.AddFrustum({0, 0.6f, 0}, Vector3::up, 0.3f, 0.1f, 0.17f, 8);  // chuck
  drill.Use(0);
  drill.AddFrustum({0, 1.12f, 0.22f}, Vector3::back, 1.15f, 0.28f, 0.3f, 8);  // motor housing
  drill.AddBox({0, 0.92f, 0.1f}, {0.3f, 0.2f, 0.3f});                          // gearbox
  drill.Use(2);
  drill.AddBox({0, 0.68f, -0.66f}, {0.22f, 0.78f, 0.3f}, Quaternion::AngleAxis(-14, Vector3::right));  // grip
  // Its underside is at 0.13, so it stays clear of the wood with the head down.
  drill.AddBox({0, 0.25f, -0.74f}, {0.46f, 0.24f, 0.6f});                                              // battery
  drill.Use(3);
  drill.AddBox({0, 0.9f, -0.45f}, {0.1f, 0.16f, 0.1f});  // trigger
  const std::array drillFinish = {body, kDarkSteel, kRubber, PartFinish{Color(0.98f, 0.8f, 0.2f), 0.3f}};
  rig.parts->AddPart("Body", rig.head, drill, drillFinish);
  return rig.model;
}

ModelToolCut* BuildCutJigsaw(Transform* parent) {
  CutRig rig = MakeRig("Cut Jigsaw", parent, 0.6f, 0.0f);

  LowPolyMesh blade(1);
  // Reaches from -0.15 up to 0.55, into the shoe plate, which starts at 0.535.
  blade.AddBox({0, 0.2f, 0.32f}, {0.03f, 0.7f, 0.16f});
  // Teeth sit 0.1 apart from -0.08 to 0.42. Turned by 45 degrees, each shows a corner beyond the
  // blade's front edge at z = 0.4.
  for (int i = 0; i < 6; ++i)  // teeth along the front edge
    blade.AddBox({0, -0.08f + 0.1f * static_cast<float>(i), 0.41f}, {0.03f, 0.05f, 0.05f},
                 Quaternion::AngleAxis(45, Vector3::right));
  const std::array bladeFinish = {kSteel};
  rig.parts->AddPart("Blade", rig.head, blade, bladeFinish);

  const PartFinish body{Color(0.98f, 0.76f, 0.14f), 0.35f};
  LowPolyMesh saw(3);
  saw.Use(1);
  saw.AddBox({0, 0.56f, 0.05f}, {0.56f, 0.05f, 1.15f});  // shoe plate
  saw.Use(0);
  saw.AddBox({0, 0.86f, 0.02f}, {0.42f, 0.55f, 1.0f});  // body
  saw.AddBox({0, 0.9f, 0.55f}, {0.3f, 0.4f, 0.14f});    // nose
  saw.Use(2);
  saw.AddBox({0, 1.38f, -0.05f}, {0.2f, 0.14f, 0.78f});  // loop handle
  // The posts run from 1.08 to 1.36, into the body below (top 1.135) and the bar above (underside
  // 1.31), so the loop closes.
  saw.AddBox({0, 1.22f, 0.3f}, {0.18f, 0.28f, 0.12f});
  saw.AddBox({0, 1.22f, -0.4f}, {0.18f, 0.28f, 0.12f});
  const std::array sawFinish = {body, kDarkSteel, kRubber};
  rig.parts->AddPart("Body", rig.head, saw, sawFinish);
  return rig.model;
}

ModelToolCut* BuildCutRouter(Transform* parent) {
  CutRig rig = MakeRig("Cut Router", parent, 0.55f, 0.0f);

  LowPolyMesh bit(1);
  // No point is added here, so the bit ends flat at -0.08.
  AddTwistBit(bit, -0.08f, 0.5f, 0.16f);
  const std::array bitFinish = {kSteel};
  rig.parts->AddPart("Bit", rig.head, bit, bitFinish);

  const PartFinish body{Color(0.2f, 0.45f, 0.86f), 0.35f};
  LowPolyMesh router(4);
  router.Use(3);
  router.AddFrustum({0, 0.5f, 0}, Vector3::up, 0.06f, 0.62f, 0.62f, 12);  // base plate
  router.Use(1);
  router.AddFrustum({0.42f, 0.56f, 0}, Vector3::up, 0.5f, 0.05f, 0.05f, 6);  // plunge posts
  router.AddFrustum({-0.42f, 0.56f, 0}, Vector3::up, 0.5f, 0.05f, 0.05f, 6);
  router.Use(0);
  router.AddFrustum({0, 0.7f, 0}, Vector3::up, 0.85f, 0.34f, 0.3f, 10);  // motor
  router.Use(2);
  router.AddFrustum({0, 1.55f, 0}, Vector3::up, 0.12f, 0.3f, 0.2f, 10);  // cap
  router.AddSphere({0.62f, 0.95f, 0}, 0.16f, 3, 6);                      // knobs
  router.AddSphere({-0.62f, 0.95f, 0}, 0.16f, 3, 6);
  // The arms start inside the motor and end at x = 0.5 on either side, within the knobs, which
  // begin at 0.46.
  router.AddFrustum({0.3f, 0.95f, 0}, Vector3::right, 0.2f, 0.06f, 0.06f, 6);
  router.AddFrustum({-0.3f, 0.95f, 0}, Vector3::left, 0.2f, 0.06f, 0.06f, 6);
  const std::array routerFinish = {body, kDarkSteel, PartFinish{Color(0.98f, 0.55f, 0.16f), 0.3f},
                                   PartFinish{Color(0.75f, 0.85f, 0.9f), 0.6f}};
  rig.parts->AddPart("Body", rig.head, router, routerFinish);
  return rig.model;
}
