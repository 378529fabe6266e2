#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object. Material
// slot i draws submesh i; slots beyond the last submesh draw the last one
// again, submeshes beyond the last slot are not drawn.

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
 public:
  Bounds localBounds() const override;
  const Mesh* PrepareMesh(const Camera& camera) override;

 private:
  const Mesh* FilterMesh() const;

  mutable Ref<MeshFilter> filter_;
};

}  // namespace engine
