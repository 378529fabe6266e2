/*
 * Copies a mesh into flat arrays, sorts its triangle corners into a grid once, and answers
 * proximity questions from the grid cells afterwards. The constructor joins the triangles of the
 * submeshes before it calls BuildSpatials, which reads both the vertices and that joined list. A
 * query first picks cells by box distance, then measures the vertices or triangles listed in them.
 * Cells are filled by walking the triangles, so a vertex that no triangle uses is in no cell and
 * no proximity query returns it.
 */
#include "foundation/geometry/MeshDetail.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3Int.h"
#include "foundation/geometry/Math3DUtils.h"
#include "foundation/text/TextFormat.h"

namespace TarsinExtra {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using engine::Vector3Int;

namespace {

// Two separate marks: a vertex not looked up yet, and one looked up and found outside the grid.
constexpr int kUnseen = -2;
constexpr int kNoCell = -1;

// An axis along which the mesh has no extent has step 0: it gets one layer,
// and every vertex lies in layer 0 (0 / 0 would be NaN).
int CellCount(float size, float step) {
  if (!(step > 0.0f)) return 1;
  return std::max(1, Mathf::CeilToInt(size / step));
}

int CellOf(float offset, float step) {
  if (!(step > 0.0f)) return 0;
  return Mathf::FloorToInt(offset / step);
}

std::string Text(Vector3Int v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

MeshDetail::MeshDetail(const engine::Mesh& mesh)
    : verts_(mesh.vertices().begin(), mesh.vertices().end()),
      norms_(mesh.normals().begin(), mesh.normals().end()),
      uvs_(mesh.uv().begin(), mesh.uv().end()) {
  // Submesh boundaries are dropped here. If submesh 0 has 6 indices, the first triangle of submesh
  // 1 starts at position 6 of the joined list.
  for (int submesh = 0; submesh < mesh.subMeshCount(); ++submesh) {
    const auto indices = mesh.GetTriangles(submesh);
    tris_.insert(tris_.end(), indices.begin(), indices.end());
  }
  BuildSpatials(mesh.bounds());
}

// For a box from 0 to 10 along x the step is 1 and the grown range is -1 to 11, which gives 12
// layers. A vertex at x = 10 then has offset 11 and lands in layer 11; without the growth its
// offset would be 10 in a grid of 10 layers, outside the table.
void MeshDetail::BuildSpatials(const engine::Bounds& box) {
  const Vector3 step = box.size() * SpatialStepRatio;
  engine::Bounds grown = box;
  grown.SetMin(grown.min() - step);
  grown.SetMax(grown.max() + step);
  const Vector3 origin = grown.min();
  const Vector3 size = grown.size();
  const int nx = CellCount(size.x, step.x);
  const int ny = CellCount(size.y, step.y);
  const int nz = CellCount(size.z, step.z);

  // All cells, then the table from (x, y, z) to a cell, x outermost.
  std::vector<Spatial> cells;
  cells.reserve(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) * static_cast<std::size_t>(nz));
  for (int x = 0; x < nx; ++x) {
    for (int y = 0; y < ny; ++y) {
      for (int z = 0; z < nz; ++z) {
        const Vector3 normalized{static_cast<float>(x) / static_cast<float>(nx),
                                 static_cast<float>(y) / static_cast<float>(ny),
                                 static_cast<float>(z) / static_cast<float>(nz)};
        Spatial cell;
        // Bounds takes a centre, hence the half step added to the cell's lower corner. In the 0 to
        // 10 example, layer 3 starts at 2 and is centred on 2.5.
        cell.bounds = engine::Bounds(origin + Vector3::Scale(size, normalized) + step / 2.0f, step);
        cell.indexes.reserve(4);
        cell.tris.reserve(4);
        cells.push_back(std::move(cell));
      }
    }
  }
  // Must match the nesting of the loops above, since it computes the position at which they pushed
  // the cell. With 12 layers per axis, (1, 2, 3) is cell (1 * 12 + 2) * 12 + 3 = 171.
  const auto tableIndex = [&](Vector3Int c) -> int {
    if (c.x < 0 || c.y < 0 || c.z < 0 || c.x >= nx || c.y >= ny || c.z >= nz) return kNoCell;
    return (c.x * ny + c.y) * nz + c.z;
  };

  // Remembers the cell of a vertex shared by several triangles, so it is listed once and a vertex
  // outside the grid is logged once.
  std::vector<int> vertexCell(verts_.size(), kUnseen);
  const auto cellOfVertex = [&](int index) -> int {
    int& cached = vertexCell[static_cast<std::size_t>(index)];
    if (cached != kUnseen) return cached;
    const Vector3 offset = verts_[static_cast<std::size_t>(index)] - origin;
    const Vector3Int c{CellOf(offset.x, step.x), CellOf(offset.y, step.y), CellOf(offset.z, step.z)};
    cached = tableIndex(c);
    if (cached == kNoCell) {
      engine::Debug::LogError(TextFormat::Format("SPATIAL PROBLEM {0}", Text(c)));
    } else {
      cells[static_cast<std::size_t>(cached)].indexes.push_back(index);
    }
    return cached;
  };

  // The step of 3 makes start the first corner of a triangle, and indices left over after the last
  // full triple are ignored.
  for (std::size_t start = 0; start + 2 < tris_.size(); start += 3) {
    int found[3];
    int count = 0;
    for (std::size_t corner = 0; corner < 3; ++corner) {
      const int vertex = tris_[start + corner];
      if (vertex < 0 || static_cast<std::size_t>(vertex) >= verts_.size()) continue;
      const int cell = cellOfVertex(vertex);
      // A triangle with two or three corners in one cell is listed there once; at most three
      // different cells can list it.
      if (cell == kNoCell || std::find(found, found + count, cell) != found + count) continue;
      found[count++] = cell;
    }
    for (int i = 0; i < count; ++i)
      cells[static_cast<std::size_t>(found[i])].tris.push_back(static_cast<int>(start));
  }

  // Runs last because it moves the cells out, after which the positions computed by tableIndex no
  // longer lead to them.
  for (Spatial& cell : cells)
    if (!cell.indexes.empty() && !cell.tris.empty()) spatials_.push_back(std::move(cell));
}

std::vector<const MeshDetail::Spatial*> MeshDetail::GetNearbySpatials(Vector3 pos, float radiusSqr,
                                                                      bool ordered) const {
  std::vector<std::pair<float, const Spatial*>> near;
  for (const Spatial& cell : spatials_) {
    // A negative radius matches nothing here, since a squared distance is at least 0.
    const float distance = cell.bounds.SqrDistance(pos);
    if (distance <= radiusSqr) near.emplace_back(distance, &cell);
  }
  if (ordered) {
    std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  // The pointers refer to elements of spatials_, so they are usable only as long as this object
  // lives and is not assigned to.
  std::vector<const Spatial*> result;
  result.reserve(near.size());
  for (const auto& entry : near) result.push_back(entry.second);
  return result;
}

const MeshDetail::Spatial* MeshDetail::GetNearestSpatial(Vector3 pos, std::optional<float> withinRadiusSqr) const {
  // A negative radius means no limit here, unlike in GetNearbySpatials. A NaN radius counts as a
  // limit that no cell meets, so the result is null.
  const bool limited = withinRadiusSqr && !(*withinRadiusSqr < 0.0f);
  const Spatial* best = nullptr;
  float bestDistance = 0;
  for (const Spatial& cell : spatials_) {
    const float distance = cell.bounds.SqrDistance(pos);
    if (limited && !(distance <= *withinRadiusSqr)) continue;
    // The strict comparison keeps the earlier cell on a tie.
    if (!best || distance < bestDistance) {
      best = &cell;
      bestDistance = distance;
    }
  }
  return best;
}

std::set<int> MeshDetail::GetNearbyIndexesSpatial(Vector3 pos, float radiusSqr,
                                                  const std::function<bool(int)>& except) const {
  std::set<int> result;
  for (const Spatial* cell : GetNearbySpatials(pos, radiusSqr, false)) {
    for (const int index : cell->indexes) {
      // The cell test is coarse, because a box may touch the radius while a vertex in its far
      // corner lies beyond it.
      if ((verts_[static_cast<std::size_t>(index)] - pos).SqrMagnitude() > radiusSqr) continue;
      if (except && except(index)) continue;
      result.insert(index);
    }
  }
  return result;
}

std::set<int> MeshDetail::GetNearbyTriIndexesSpatial(Vector3 pos, float radiusSqr) const {
  std::set<int> result;
  for (const Spatial* cell : GetNearbySpatials(pos, radiusSqr, false)) {
    for (const int start : cell->tris) {
      // Neighbouring cells can list the same triangle, and an accepted one need not be projected
      // again.
      if (result.contains(start)) continue;
      const auto s = static_cast<std::size_t>(start);
      Vector3 projected, barycentric, closest;
      float distanceSqr = 0;
      ProjectPointOnTriangle(pos, verts_[static_cast<std::size_t>(tris_[s])],
                             verts_[static_cast<std::size_t>(tris_[s + 1])],
                             verts_[static_cast<std::size_t>(tris_[s + 2])], projected, barycentric, closest,
                             distanceSqr);
      // A NaN distance from a triangle without area fails this comparison, so such a triangle is
      // left out.
      if (distanceSqr <= radiusSqr) result.insert(start);
    }
  }
  return result;
}

void MeshDetail::ProjectPointOnTriangle(Vector3 point, Vector3 p1, Vector3 p2, Vector3 p3, Vector3& projectedPoint,
                                        Vector3& barycentricCoords, Vector3& closestPointInTri,
                                        float& distanceSqr) {
  // The unnormalised cross product: a unit normal would vanish for small
  // triangles, whose points would then not be projected at all.
  const Vector3 normal = Vector3::Cross(p2 - p1, p3 - p1);
  const float normalSqr = normal.SqrMagnitude();
  // Dividing by the squared length makes up for the unnormalised normal. For corners (0,0,0),
  // (2,0,0), (0,0,2) and point (0.5,3,0.5), the normal is (0,-4,0) and the factor -12 / 16 =
  // -0.75, so (0,3,0) is subtracted and (0.5,0,0.5) remains. Without area there is no plane, and
  // the point stays where it is.
  projectedPoint = normalSqr > 0.0f ? point - normal * (Vector3::Dot(point - p1, normal) / normalSqr) : point;

  float u = 0, v = 0, w = 0;
  const bool inside = Math3DUtils::Barycentric(projectedPoint, p1, p2, p3, u, v, w);
  // Stored before any clamping, because CalculateUVCoordinate needs the raw weights.
  barycentricCoords = {u, v, w};
  closestPointInTri = inside ? projectedPoint
                             : Math3DUtils::InverseBarycentric(p1, p2, p3, Mathf::Clamp01(u), Mathf::Clamp01(v),
                                                               Mathf::Clamp01(w));
  distanceSqr = (point - closestPointInTri).SqrMagnitude();
}

bool MeshDetail::CalculateUVCoordinate(Vector3 point, Vector2& uv, float radiusSqr) const {
  uv = Vector2::zero;
  // Texture coordinates are read with vertex indices below, so the two lists must have the same
  // length.
  if (uvs_.size() != verts_.size()) return false;
  // The radius goes through unchanged, so a negative one searches without a limit.
  const Spatial* cell = GetNearestSpatial(point, radiusSqr);
  if (!cell) return false;

  bool taken = false;
  float best = 0;
  for (const int start : cell->tris) {
    const auto s = static_cast<std::size_t>(start);
    const auto a = static_cast<std::size_t>(tris_[s]);
    const auto b = static_cast<std::size_t>(tris_[s + 1]);
    const auto c = static_cast<std::size_t>(tris_[s + 2]);
    Vector3 projected, barycentric, closest;
    float distanceSqr = 0;
    ProjectPointOnTriangle(point, verts_[a], verts_[b], verts_[c], projected, barycentric, closest, distanceSqr);
    // A triangle without area gives a NaN distance, which no later triangle
    // could beat and whose texture coordinate would be NaN: skip it.
    if (!std::isfinite(distanceSqr)) continue;
    // The first usable triangle is accepted at any distance; later ones must be strictly nearer,
    // so a tie keeps the earlier triangle.
    if (taken && !(distanceSqr < best)) continue;
    taken = true;
    best = distanceSqr;
    // The weights computed for the positions are applied to the texture coordinates, which are
    // widened to Vector3 so the same blend function serves both.
    const Vector3 blended = Math3DUtils::InverseBarycentric(Vector3(uvs_[a]), Vector3(uvs_[b]), Vector3(uvs_[c]),
                                                            barycentric.x, barycentric.y, barycentric.z);
    uv = Vector2(blended);
  }
  return taken;
}

Vector3 MeshDetail::GetClosestPoint(Vector3 from) const {
  // Called without a radius, so some cell is found however far away the point is, provided the
  // mesh has cells.
  const Spatial* cell = GetNearestSpatial(from);
  if (!cell || cell->indexes.empty()) return from;
  // Starting from a real vertex means the loop needs no special case for its first comparison.
  Vector3 best = verts_[static_cast<std::size_t>(cell->indexes.front())];
  float bestDistance = (best - from).SqrMagnitude();
  for (const int index : cell->indexes) {
    const Vector3 v = verts_[static_cast<std::size_t>(index)];
    const float distance = (v - from).SqrMagnitude();
    if (distance < bestDistance) {
      best = v;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace TarsinExtra
