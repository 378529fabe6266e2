#pragma once
// MeshCollider: the triangles of a shared mesh, in the object's space. Rays
// hit front faces only (clockwise as seen from the ray's origin, the mesh's
// own convention). The triangle tree is rebuilt when the mesh is replaced or
// its version changes; a hit reports the triangle (numbered across the
// submeshes in order), its barycentric weights and the interpolated UV0 and
// UV1 of the point.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriangleTree.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
 public:
  Mesh* sharedMesh() const { return mesh_.get(); }
  void SetSharedMesh(Mesh* mesh);

  // The box around the mesh's triangles; an empty box at the object's
  // position without a mesh.
  Bounds bounds() const override;

 protected:
  bool IntersectLocal(const Vector3& origin, const Vector3& direction, float maxT, LocalHit& hit) const override;

 private:
  // The tree for the mesh as it is now; null without a mesh.
  const TriangleTree* Tree() const;

  Ref<Mesh> mesh_;
  // A cache of the mesh's shape, refreshed on use.
  mutable TriangleTree tree_;
  mutable std::int64_t builtMesh_ = 0;  // instance id
  mutable std::uint64_t builtVersion_ = 0;
  mutable std::vector<int> indices_;    // scratch for the rebuild
};

}  // namespace engine
