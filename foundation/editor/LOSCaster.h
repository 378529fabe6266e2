#pragma once
// Sweeps a cone of rays about an up axis and records each ray of the sweep:
// how far it gets before an obstruction blocks it, and whether it reaches a
// target before that. Rays are spaced so that neighbours are about
// arcLengthPerRay apart at the cone's full distance.
//
// A baked cast becomes a mesh in world space, drawn with `material` on the
// caster's layer by Render. Drawing lasts for the frame it was asked in: a
// frame whose updates do not call Render (or have autoRender) shows nothing.
// The drawing is done by a child object "line-of-sight-render" made on the
// first Render.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/editor/LOSCastData.h"

namespace TarsinExtra {

class LOSCaster : public engine::Behaviour {
 public:
  using ConeData = LOSCastData::ConeData;

  // How a baked cast is laid out, front faces toward the cast's up.
  enum class MeshType {
    Visible,  // the area seen: from the cast position out to each ray's near end
    Hidden,   // the area behind obstructions: between each ray's near and far end
  };

  static constexpr const char* kMeshPrefix = "line-of-sight-generated-";

  ConeData cone;
  float arcLengthPerRay = 1;
  // Rays stop at the first of these layers; the empty mask blocks nothing.
  engine::LayerMask obstructionMask;
  // Layers a ray looks for before its near end; the empty mask finds nothing.
  engine::LayerMask targetMask;
  MeshType meshType = MeshType::Visible;
  // Render every frame.
  bool autoRender = false;
  engine::Ref<engine::Material> material;
  // Share of the cone's distance the rays fall short of, limited to [0, 1].
  float coneDistanceReduction = 0;

  // n + 1 rays, n = ceil(angle * distance * 0.0174533 / arcLengthPerRay)
  // and at least 1, turned from -angle/2 to +angle/2 about up, each
  // distance * (1 - reduction) long, cast against the obstruction layers
  // from start to far end and then against the target layers from start to
  // near end. A cone of angle or distance 0 still gives its two (coinciding)
  // edge rays. An arcLengthPerRay that is not above 0 has no ray count: the
  // error is logged and the cast has no lines.
  LOSCastData Cast(engine::Vector3 position, engine::Vector3 direction, engine::Vector3 up) const;

  // lastCastData = Cast(...); the previous mesh is destroyed and a new one,
  // named kMeshPrefix followed by the game time, built from the cast.
  void CastAndBake(engine::Vector3 position, engine::Vector3 direction, engine::Vector3 up);
  // Draws the baked mesh with `material` at the identity transform on the
  // caster's layer, in this frame; nothing without a baked mesh.
  void Render();

  engine::Mesh* mesh() const { return mesh_.get(); }
  const LOSCastData& lastCastData() const { return lastCastData_; }

  // The mesh of a cast laid out by type, in world space.
  static std::unique_ptr<engine::Mesh> BuildMesh(const LOSCastData& cast, MeshType type, std::string name);

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<engine::Mesh> mesh_;
  LOSCastData lastCastData_;
  engine::Ref<engine::MeshRenderer> drawer_;
  int drawFrame_ = -1;
};

}  // namespace TarsinExtra
