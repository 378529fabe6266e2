#include "workpiece/WoodObjectTemplate.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "workpiece/WorkpieceShaders.h"

namespace WoodObjectTemplate {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

MeshObject* BuildMeshObject(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  auto* meshObject = go->AddComponent<MeshObject>();
  meshObject->mf = go->AddComponent<engine::MeshFilter>();
  meshObject->mr = go->AddComponent<engine::MeshRenderer>();
  return meshObject;
}

engine::BoxCollider* BuildBox(const std::string& name, Transform* parent, Vector3 position, Vector3 center,
                              Vector3 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetCenter(center);
  box->SetSize(size);
  return box;
}

engine::LineRenderer* BuildLine(const std::string& name, Transform* parent, float width, Color color, int order) {
  GameObject* go = GameObject::Create(name, parent);
  auto* line = go->AddComponent<engine::LineRenderer>();
  line->SetUseWorldSpace(false);
  line->SetWidthMultiplier(width);
  line->SetSortingOrder(order);
  engine::Gradient gradient;
  gradient.SetKeys({{color, 0.0f}, {color, 1.0f}}, {{1.0f, 0.0f}});
  line->SetColorGradient(gradient);
  return line;
}

CutGuide* BuildCutGuide(Transform* parent) {
  GameObject* go = GameObject::Create("Cut Guide", parent);
  auto* guide = go->AddComponent<CutGuide>();
  // A walnut guide, at least 3 : 1 against the palest and the darkest wood,
  // under a wider, near-black cut that follows the tool: the cut reads as a
  // groove taking over the guide, not as more of the same line.
  guide->lrGuide = BuildLine("Guide Line", go->transform(), 0.07f, Color(0.45f, 0.2f, 0.09f, 1.0f), 1);
  guide->lrCut = BuildLine("Cut Line", go->transform(), 0.12f, Color(0.16f, 0.07f, 0.03f, 1.0f), 2);
  return guide;
}

// The spray's falloff over 1 - (d / radius)^2: full weight over the inner
// sqrt(0.7) of the radius, easing to nothing on the rim, and held at 1 after
// its last key so the core is exactly opaque. A sweep's rows (1.2 radii
// apart, points 0.6 radii apart) leave no pixel more than 0.68 radii from a
// centre, so every pixel gets one full-weight pass and overlapping passes of
// one colour lay one even coat; the soft rim keeps the edge of a stroke gentle.
engine::AnimationCurve BrushCurve() {
  return engine::AnimationCurve{engine::Keyframe(0.0f, 0.0f, 0.0f, 0.0f), engine::Keyframe(0.3f, 1.0f, 0.0f, 0.0f)};
}

}  // namespace

MeshObject* BuildCoverMesh(Transform* parent) { return BuildMeshObject("Cover Mesh", parent); }

WoodObject* Build(Transform* parent) {
  // Before the painter makes its decal sheet and the piece reads its looks.
  WorkpieceShaders::Register();
  engine::BuildScope scope;
  GameObject* root = GameObject::Create("Wood Object", parent);
  Transform* space = root->transform();
  auto* wood = root->AddComponent<WoodObject>();

  const Vector3 bottomCenter(0, WoodHeight * 0.5f, 0);
  const Vector3 bottomSize(Side, WoodHeight, Side);
  wood->bottomArea = BuildBox("Bottom Area", space, Vector3::zero, bottomCenter, bottomSize);
  wood->paintCastArea = BuildBox("Paint Cast Area", space, Vector3::zero, bottomCenter, bottomSize);

  wood->woodMesh = BuildMeshObject("Wood", space);
  wood->outerMesh = BuildMeshObject("Outer", space);
  wood->innerMesh = BuildMeshObject("Inner", space);
  wood->innerInvertMesh = BuildMeshObject("Inner Invert", wood->innerMesh->transform());

  const Vector3 coverCenter(0, CoverHeight * 0.5f, 0);
  engine::BoxCollider* cover =
      BuildBox("Cover", space, Vector3(0, WoodHeight, 0), coverCenter, Vector3(Side, CoverHeight, Side));
  wood->coverArea = cover;
  wood->coverParent = cover->transform();
  wood->coverMeshTemplate = &BuildCoverMesh;
  wood->coverCastArea = BuildBox("Cover Cast Area", space, Vector3(0, WoodHeight, 0), coverCenter,
                                 Vector3(Side + 2 * CastMargin, CoverHeight, Side + 2 * CastMargin));

  wood->cutGuide = BuildCutGuide(space);

  GameObject* painterObject = GameObject::Create("Painter", space);
  painterObject->transform()->SetLocalPosition(Vector3(0, WoodHeight + 0.02f, 0));
  auto* painter = painterObject->AddComponent<WoodPainting::WoodPainter>();
  painter->UseDefaultDecalTemplate(engine::Vector2(Side, Side));
  painter->paintCurve = BrushCurve();
  wood->woodPainter = painter;
  return wood;
}

}  // namespace WoodObjectTemplate
