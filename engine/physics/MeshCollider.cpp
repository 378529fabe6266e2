/*
 * Answers rays and bounds queries from a triangle tree built over the indices of every submesh,
 * joined in order. Each query goes through Tree(), which rebuilds when the mesh or its version has
 * changed. A tree hit gives a triangle number and two weights, from which the corners, normal and
 * texture coordinates are then read out of the mesh itself.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {
Vector2 Interpolate(std::span<const Vector2> values, int a, int b, int c, const Vector3& weights) {
  // A mesh may lack this UV channel; the hit then reports zero.
  if (values.empty()) return Vector2::zero;
  return values[static_cast<std::size_t>(a)] * weights.x + values[static_cast<std::size_t>(b)] * weights.y +
         values[static_cast<std::size_t>(c)] * weights.z;
}

// The triangle's three vertex indices, counting triangles across the submeshes in order.
bool Corners(const Mesh& mesh, int triangle, int& a, int& b, int& c) {
  // Counts in the same order in which Tree() joins the submeshes. With submeshes of 2 and 4
  // triangles, triangle 3 becomes triangle 1 of the second, whose indices are at 3, 4 and 5.
  for (int submesh = 0; submesh < mesh.subMeshCount(); ++submesh) {
    const std::span<const int> indices = mesh.GetTriangles(submesh);
    const int count = static_cast<int>(indices.size() / 3);
    if (triangle < count) {
      a = indices[static_cast<std::size_t>(3 * triangle)];
      b = indices[static_cast<std::size_t>(3 * triangle + 1)];
      c = indices[static_cast<std::size_t>(3 * triangle + 2)];
      return true;
    }
    triangle -= count;
  }
  return false;
}
}  // namespace

void MeshCollider::SetSharedMesh(Mesh* mesh) {
  mesh_ = mesh;
  // Drops the record of what the tree was built from; the rebuild waits for the next bounds or ray
  // query.
  builtMesh_ = 0;
}

const TriangleTree* MeshCollider::Tree() const {
  const Mesh* mesh = mesh_.get();
  if (!mesh) return nullptr;
  // Both are compared, since two different meshes can carry the same version number.
  if (builtMesh_ != mesh->instanceId() || builtVersion_ != mesh->version()) {
    indices_.clear();
    for (int submesh = 0; submesh < mesh->subMeshCount(); ++submesh) {
      const std::span<const int> part = mesh->GetTriangles(submesh);
      indices_.insert(indices_.end(), part.begin(), part.end());
    }
    tree_.Build(mesh->vertices(), indices_);
    builtMesh_ = mesh->instanceId();
    builtVersion_ = mesh->version();
  }
  return &tree_;
}

Bounds MeshCollider::bounds() const {
  const TriangleTree* tree = Tree();
  if (!tree) return Bounds(transform()->position(), Vector3::zero);
  return WorldBounds(tree->bounds());
}

bool MeshCollider::IntersectLocal(const Vector3& origin, const Vector3& direction, float maxT, LocalHit& hit) const {
  const TriangleTree* tree = Tree();
  TriangleTree::Hit found;
  if (!tree || !tree->Raycast(origin, direction, maxT, found)) return false;
  const Mesh& mesh = *mesh_.get();
  int a = 0, b = 0, c = 0;
  if (!Corners(mesh, found.triangle, a, b, c)) return false;
  const std::span<const Vector3> vertices = mesh.vertices();
  // u weighs corner b, v corner c, and a takes the remainder: u = 0.25 and v = 0.25 give (0.5,
  // 0.25, 0.25).
  const Vector3 weights(1.0f - found.u - found.v, found.u, found.v);
  hit.t = found.t;
  // The face normal comes from the winding a, b, c. Its length is left as it falls, because
  // Collider::Raycast normalises after the move to world space.
  hit.normal = Vector3::Cross(vertices[static_cast<std::size_t>(b)] - vertices[static_cast<std::size_t>(a)],
                              vertices[static_cast<std::size_t>(c)] - vertices[static_cast<std::size_t>(a)]);
  hit.barycentric = weights;
  hit.uv = Interpolate(mesh.uv(), a, b, c, weights);
  hit.uv2 = Interpolate(mesh.uv2(), a, b, c, weights);
  hit.triangle = found.triangle;
  return true;
}

}  // namespace engine
