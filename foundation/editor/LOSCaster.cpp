/*
 * Turns a cone of line casts into per-ray records, and those records into world-space triangles
 * shown by a child object. CastAndBake stores a cast together with its mesh, Render hands that
 * mesh to the child and stamps the frame, and LateUpdate hides the child when the stamp is not the
 * current frame. A Render therefore has to come before LateUpdate in its frame. Cast and BuildMesh
 * change no member, so they can be used without drawing anything.
 */
#include "foundation/editor/LOSCaster.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "foundation/text/TextFormat.h"

namespace TarsinExtra {

using engine::Mathf;
using engine::Vector3;

namespace {

constexpr float kDegreesToRadians = 0.0174533f;

// Draws its mesh where the vertices are: they are in world space already.
class WorldMeshRenderer final : public engine::MeshRenderer {
 public:
  // The drawing object is a child of the caster, so using its own transform would move the
  // vertices a second time.
  engine::Matrix4x4 drawMatrix() const override { return engine::Matrix4x4::identity; }
};

}  // namespace

LOSCastData LOSCaster::Cast(Vector3 position, Vector3 direction, Vector3 up) const {
  LOSCastData data;
  data.position = position;
  data.direction = direction.Normalized();
  data.up = up.Normalized();
  data.coneData = cone;
  // Written as a negated comparison so that NaN is refused as well.
  if (!(arcLengthPerRay > 0.0f)) {
    engine::Debug::LogError("LOSCaster.Cast: arcLengthPerRay must be above 0", this);
    return data;
  }

  // The reduction shortens the rays but not their number, which comes from the full distance:
  // distance 10 with reduction 0.25 gives a reach of 7.5.
  const float reach = cone.distance * (1.0f - Mathf::Clamp01(coneDistanceReduction));
  const Vector3 far = data.direction * reach;
  // With an angle or distance of 0 the count would be 0 and the ratio i / n
  // would be 0 / 0.
  const int n = std::max(1, Mathf::CeilToInt(cone.angle * cone.distance * kDegreesToRadians / arcLengthPerRay));
  // Angle 90, distance 10 and spacing 1 give 15.7, so n = 16 and there are 17 rays, 5.625 degrees
  // apart, at -45, 0 and +45 for i = 0, 8 and 16.
  data.lines.reserve(static_cast<std::size_t>(n) + 1);
  for (std::int64_t i = 0; i <= n; ++i) {  // 64 bits: n may be the largest int
    LOSLine line;
    line.sweepRatio = static_cast<float>(i) / static_cast<float>(n);
    line.angle = (line.sweepRatio - 0.5f) * cone.angle;
    line.start = position;
    // The turn is about up, so a direction that is not perpendicular to up sweeps a conical
    // surface instead of a flat fan.
    line.farEnd = position + engine::Quaternion::AngleAxis(line.angle, data.up) * far;
    line.nearEnd = line.farEnd;
    line.nearDistance = reach;
    if (obstructionMask != 0) {
      line.isHitObstruct = engine::Physics::Linecast(line.start, line.farEnd, line.hitObstruct, obstructionMask);
      if (line.isHitObstruct) {
        line.nearEnd = line.hitObstruct.point;
        line.nearDistance = line.hitObstruct.distance;
      }
    }
    // Has to follow the obstruction cast, because nearEnd may just have been pulled in; a target
    // behind the obstruction is then out of range.
    if (targetMask != 0)
      line.isHitTarget = engine::Physics::Linecast(line.start, line.nearEnd, line.hitTarget, targetMask);
    data.lines.push_back(line);
  }
  return data;
}

std::unique_ptr<engine::Mesh> LOSCaster::BuildMesh(const LOSCastData& cast, MeshType type, std::string name) {
  auto built = std::make_unique<engine::Mesh>(std::move(name));
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  // Triangles share no vertices: each adds three of its own, so the third one uses indices 6, 7
  // and 8.
  const auto add = [&](Vector3 a, Vector3 b, Vector3 c) {
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    triangles.insert(triangles.end(), {first, first + 1, first + 2});
  };
  // The sweep turns clockwise as seen from up, so each pair of neighbouring
  // rays, taken in order, gives clockwise triangles facing up.
  for (std::size_t i = 1; i < cast.lines.size(); ++i) {
    const LOSLine& a = cast.lines[i - 1];
    const LOSLine& b = cast.lines[i];
    if (type == MeshType::Visible) {
      add(cast.position, a.nearEnd, b.nearEnd);
    } else {
      // The quad between the near and far ends; an unblocked ray's side of
      // it has no area and is left out.
      if (a.isHitObstruct) add(a.nearEnd, a.farEnd, b.farEnd);
      // When only b is blocked, a.nearEnd equals a.farEnd and this triangle alone covers the
      // hidden part; when both are, the two triangles meet along a.nearEnd to b.farEnd.
      if (b.isHitObstruct) add(a.nearEnd, b.farEnd, b.nearEnd);
    }
  }
  built->SetVertices(vertices);
  built->SetTriangles(triangles, 0);
  built->RecalculateNormals();
  return built;
}

void LOSCaster::CastAndBake(Vector3 position, Vector3 direction, Vector3 up) {
  lastCastData_ = Cast(position, direction, up);
  const std::string name = TextFormat::Format(std::string(kMeshPrefix) + "{0}", engine::Time::time());
  // Replacing mesh_ destroys the mesh last handed to the child, so Render has to run again after a
  // bake.
  mesh_ = BuildMesh(lastCastData_, meshType, name);
}

void LOSCaster::Render() {
  if (!mesh_) return;
  if (!drawer_) {
    engine::GameObject* go = engine::GameObject::Create("line-of-sight-render", transform());
    drawer_ = go->AddComponent<WorldMeshRenderer>();
    go->AddComponent<engine::MeshFilter>();
  }
  engine::MeshRenderer* drawer = drawer_.get();
  // Layer, mesh and material are passed on at every call, so changes made to the caster since the
  // last one take effect.
  drawer->gameObject()->SetLayer(gameObject()->layer());
  drawer->gameObject()->GetComponent<engine::MeshFilter>()->SetSharedMesh(mesh_.get());
  drawer->SetSharedMaterial(material.get());
  drawer->SetEnabled(true);
  drawFrame_ = engine::Time::frameCount();
}

void LOSCaster::Update() {
  if (autoRender) Render();
}

void LOSCaster::LateUpdate() {
  if (drawer_ && drawFrame_ != engine::Time::frameCount()) drawer_->SetEnabled(false);
}

void LOSCaster::OnDestroy() {
  // The child is a scene object of its own drawing a mesh that mesh_ owns, so it leaves together
  // with the caster.
  if (drawer_) engine::DestroyImmediate(drawer_->gameObject());
}

}  // namespace TarsinExtra
