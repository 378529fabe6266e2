#pragma once
// Triangulation of one region: its outer loop and hole loops, normalized to
// the unit square, handed to the constrained Delaunay triangulator. The
// vertex list comes back in the triangulator's order and every triangle
// counter-clockwise in the (x, y) plane; the mesh layout reverses them.
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "platform/triangulator/Triangulator.h"
#include "workpiece/support/TexMeshData.h"

namespace Support {

class TexToMeshBuilder {
 public:
  using Region = TexMeshData::PixelRegion;

  // A caller's triangulator and buffers, reused from region to region.
  struct Workspace {
    Workspace();
    std::unique_ptr<platform::Triangulator> triangulator;
    platform::TriangulatorPolygon polygon;
    platform::Triangulation triangulation;
  };

  // None when the outer loop has no points, and when the triangulator
  // refuses the polygon (crossing or degenerate loops; it logs why): the
  // callers skip the region either way.
  static std::optional<platform::Triangulation> BuildRaw(const Region& region);
  // The same in the workspace's buffers; null for none. The result lives
  // until the workspace's next use.
  static const platform::Triangulation* BuildRaw(const Region& region, Workspace& workspace);

  // The cells normalized by PixelToNormalized, as one contour of polygon.
  static void _RegionContour(const Region& region, std::span<const engine::Vector2Int> cells, bool hole,
                             platform::TriangulatorPolygon& polygon);

  // A flat face at height max.y over the region, normals up; null for none.
  static std::unique_ptr<engine::Mesh> Build(const Region& region, engine::Vector3 min, engine::Vector3 max);
  static std::unique_ptr<engine::Mesh> _BuildFlatMesh(const Region& region, engine::Vector3 min, engine::Vector3 max);
  // (Lerp(min.x, max.x, v.x), max.y, Lerp(min.z, max.z, v.y)).
  static engine::Vector3 _VertexToPos(const Region& region, const platform::TriangulationVertex& v,
                                      engine::Vector3 min, engine::Vector3 max);
};

}  // namespace Support
