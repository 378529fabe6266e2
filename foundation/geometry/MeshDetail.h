#pragma once
// A read-only copy of a mesh with a coarse spatial index: the mesh's box is
// cut into cells of a tenth of its size per axis (grown by one cell on every
// side), and each non-empty cell lists the vertices inside it and the
// triangles with a vertex inside it. Proximity queries visit only the cells
// near the point.

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace TarsinExtra {

class MeshDetail {
 public:
  static constexpr float SpatialStepRatio = 0.1f;

  struct Spatial {
    engine::Bounds bounds;
    std::vector<int> indexes;  // vertex indices inside the cell, each once
    std::vector<int> tris;     // start positions in tris() of triangles reaching the cell
  };

  // Copies vertices, the triangles of every submesh, normals and the first
  // texture coordinates, and builds the cells from the mesh's bounds.
  explicit MeshDetail(const engine::Mesh& mesh);

  const std::vector<engine::Vector3>& verts() const { return verts_; }
  const std::vector<int>& tris() const { return tris_; }
  const std::vector<engine::Vector3>& norms() const { return norms_; }
  const std::vector<engine::Vector2>& uvs() const { return uvs_; }
  // The non-empty cells in creation order (x outermost, z innermost).
  const std::vector<Spatial>& spatials() const { return spatials_; }

  // Cells whose box is within radiusSqr (squared distance, 0 inside); in list
  // order, or by ascending distance with ties in list order.
  std::vector<const Spatial*> GetNearbySpatials(engine::Vector3 pos, float radiusSqr, bool ordered) const;
  // The nearest cell, only among cells within withinRadiusSqr when that is
  // given and not negative; null when none qualifies.
  const Spatial* GetNearestSpatial(engine::Vector3 pos, std::optional<float> withinRadiusSqr = std::nullopt) const;
  // Vertices of the nearby cells within radiusSqr of pos (inclusive), less
  // those `except` rejects.
  std::set<int> GetNearbyIndexesSpatial(engine::Vector3 pos, float radiusSqr,
                                        const std::function<bool(int)>& except = {}) const;
  // Triangle start positions of the nearby cells whose closest point (by
  // ProjectPointOnTriangle) is within radiusSqr.
  std::set<int> GetNearbyTriIndexesSpatial(engine::Vector3 pos, float radiusSqr) const;

  // Projects point on the triangle's plane; closestPointInTri is that
  // projection when inside, else the triangle blended by the barycentric
  // weights each limited to [0, 1] (not rescaled: an approximation). A
  // triangle without area gives NaN coordinates and distance.
  static void ProjectPointOnTriangle(engine::Vector3 point, engine::Vector3 p1, engine::Vector3 p2,
                                     engine::Vector3 p3, engine::Vector3& projectedPoint,
                                     engine::Vector3& barycentricCoords, engine::Vector3& closestPointInTri,
                                     float& distanceSqr);

  // The texture coordinate of the nearest triangle of the nearest cell
  // within radiusSqr (0: the cell must contain the point), extrapolated by
  // the unclamped barycentric weights. False with (0, 0) when no cell or no
  // usable triangle qualifies, or the mesh has no texture coordinates.
  bool CalculateUVCoordinate(engine::Vector3 point, engine::Vector2& uv, float radiusSqr = 0) const;

  // The nearest vertex of the nearest cell; `from` itself without one.
  engine::Vector3 GetClosestPoint(engine::Vector3 from) const;

 private:
  void BuildSpatials(const engine::Bounds& box);

  std::vector<engine::Vector3> verts_;
  std::vector<int> tris_;
  std::vector<engine::Vector3> norms_;
  std::vector<engine::Vector2> uvs_;
  std::vector<Spatial> spatials_;
};

}  // namespace TarsinExtra
