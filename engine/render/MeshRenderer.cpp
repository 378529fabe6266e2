/*
 * Looks up the MeshFilter on the same object when the cached reference is empty, then asks it
 * afresh for its mesh, so bounds and drawing both follow a swapped mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

const Mesh* MeshRenderer::FilterMesh() const {
  if (!filter_) filter_ = gameObject()->GetComponent<MeshFilter>();
  MeshFilter* filter = filter_.get();
  return filter ? filter->mesh() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
  const Mesh* mesh = FilterMesh();
  return mesh ? mesh->bounds() : Bounds();
}

const Mesh* MeshRenderer::PrepareMesh(const Camera&) { return FilterMesh(); }

}  // namespace engine
