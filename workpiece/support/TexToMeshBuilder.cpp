/*
 * Turns one region's outlines into a flat, horizontal mesh. BuildRaw feeds the outer loop and the
 * holes, scaled to the unit square, to a constrained Delaunay triangulator. _BuildFlatMesh then
 * stretches the result between min and max, and Build adds the normals.
 */
#include "workpiece/support/TexToMeshBuilder.h"

#include <vector>

#include "engine/math/Mathf.h"

namespace Support {

TexToMeshBuilder::Workspace::Workspace() : triangulator(platform::CreateConstrainedDelaunayTriangulator()) {}

std::optional<platform::Triangulation> TexToMeshBuilder::BuildRaw(const Region& region) {
  Workspace workspace;
  if (BuildRaw(region, workspace) == nullptr) return std::nullopt;
  // The workspace dies with this call, so its triangulation is moved out rather than pointed to.
  return std::move(workspace.triangulation);
}

const platform::Triangulation* TexToMeshBuilder::BuildRaw(const Region& region, Workspace& workspace) {
  // Cleared before the empty check, so a region without an outline leaves no earlier triangles in
  // a reused workspace.
  workspace.triangulation.Clear();
  if (region.outLoop.empty()) return nullptr;
  workspace.polygon.Clear();
  _RegionContour(region, region.outLoop, false, workspace.polygon);
  for (int i = 0; i < region.inLoops.size(); ++i) _RegionContour(region, region.inLoops[i], true, workspace.polygon);
  if (!workspace.triangulator->Triangulate(workspace.polygon, workspace.triangulation)) return nullptr;
  // The result belongs to the workspace: the next BuildRaw with the same workspace overwrites it.
  return &workspace.triangulation;
}

void TexToMeshBuilder::_RegionContour(const Region& region, std::span<const engine::Vector2Int> cells, bool hole,
                                      platform::TriangulatorPolygon& polygon) {
  polygon.BeginContour(hole);
  for (const engine::Vector2Int cell : cells) {
    const engine::Vector2 p = region.PixelToNormalized(cell);
    polygon.AddPoint(p.x, p.y);
  }
}

std::unique_ptr<engine::Mesh> TexToMeshBuilder::Build(const Region& region, engine::Vector3 min, engine::Vector3 max) {
  std::unique_ptr<engine::Mesh> mesh = _BuildFlatMesh(region, min, max);
  if (!mesh) return nullptr;
  const std::vector<engine::Vector3> normals(static_cast<std::size_t>(mesh->vertexCount()), engine::Vector3::up);
  mesh->SetNormals(normals);
  return mesh;
}

std::unique_ptr<engine::Mesh> TexToMeshBuilder::_BuildFlatMesh(const Region& region, engine::Vector3 min,
                                                               engine::Vector3 max) {
  const std::optional<platform::Triangulation> t = BuildRaw(region);
  if (!t) return nullptr;
  std::vector<engine::Vector3> vertices;
  std::vector<engine::Vector2> uvs;
  vertices.reserve(t->vertices.size());
  uvs.reserve(t->vertices.size());
  for (const platform::TriangulationVertex& v : t->vertices) {
    vertices.push_back(_VertexToPos(region, v, min, max));
    // The UVs keep the unit-square position, so they do not depend on min and max.
    uvs.emplace_back(static_cast<float>(v.x), static_cast<float>(v.y));
  }
  std::vector<int> triangles;
  triangles.reserve(t->triangles.size() * 3);
  for (const platform::TriangulationTriangle& tri : t->triangles) {
    // Corners are positions in t->vertices, while the mesh gets each vertex's index field; the two
    // must agree, because the mesh vertices were added in list order. Taking corners 2, 1, 0
    // reverses the triangulator's winding.
    triangles.push_back(t->vertices[static_cast<std::size_t>(tri.corners[2])].index);
    triangles.push_back(t->vertices[static_cast<std::size_t>(tri.corners[1])].index);
    triangles.push_back(t->vertices[static_cast<std::size_t>(tri.corners[0])].index);
  }
  auto mesh = std::make_unique<engine::Mesh>();
  mesh->SetVertices(vertices);
  mesh->SetUVs(0, uvs);
  mesh->SetTriangles(triangles, 0);
  return mesh;
}

engine::Vector3 TexToMeshBuilder::_VertexToPos(const Region& /*region*/, const platform::TriangulationVertex& v,
                                               engine::Vector3 min, engine::Vector3 max) {
  // The triangulation's y becomes the mesh's z, and min.y plays no part. With min.x = -1 and max.x
  // = 3, a v.x of 0.25 lands at x = 0.
  return {engine::Mathf::Lerp(min.x, max.x, static_cast<float>(v.x)), max.y,
          engine::Mathf::Lerp(min.z, max.z, static_cast<float>(v.y))};
}

}  // namespace Support
