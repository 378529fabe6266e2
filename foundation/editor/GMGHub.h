#pragma once
// The hub of a ground built from a column grid: the mesh filter, renderer
// and collider that show the ground, and the builder that makes its
// meshes. The hub owns the meshes handed to it; swapping in a new mesh
// destroys the old one when a builder made it (its name starts with
// "gmg-temp-"). Meshes owned elsewhere are only shown, never destroyed.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/editor/GMGBuilder.h"

namespace TarsinExtra {

class GMGHub : public engine::Behaviour {
 public:
  engine::Ref<engine::MeshFilter> mf;
  engine::Ref<engine::MeshRenderer> mr;
  engine::Ref<engine::MeshCollider> mc;
  engine::Ref<GMGBuilder> builder;

  // Each of the four from the hub's object or below it (active objects), or
  // null. Only when called: no authoring tools run it as a hub is added.
  void GetComps();
  // GetComps; with no filter, renderer or collider at all, a child "root"
  // (found or made) with a child "ground" that gets all three; a builder on
  // the hub's object when there is none.
  void Setup();

  // Shows m in the filter and the collider, each when present, after
  // destroying the mesh shown so far (the filter's, else the collider's)
  // when a builder made it and this hub owns it. Showing the mesh already
  // shown destroys nothing.
  void SetMesh(engine::Mesh* m);
  // The same, and the hub takes m over. With neither a filter nor a
  // collider nothing would show it, so it is dropped.
  void SetMesh(std::unique_ptr<engine::Mesh> m);

  std::size_t ownedMeshCount() const { return owned_.size(); }

 private:
  void Show(engine::Mesh* m);

  std::vector<std::unique_ptr<engine::Mesh>> owned_;
};

}  // namespace TarsinExtra
