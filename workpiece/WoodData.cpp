/*
 * Builds the block grid from the wood mask, passes carve strokes on to the blocks, measures
 * progress and writes region geometry into meshes. A stroke is converted from normalized to cell
 * units, offered to every block and carved where the disc overlaps; the meshes stay as they were
 * until UpdateCoverMesh runs, so several strokes can share one rebuild. _ApplyMesh serves both the
 * cover blocks and the bottom data: it gathers the top face and then the walls in reusable buffers
 * before refilling the mesh. The blocks are rebuilt one after another through a single scratch
 * workspace.
 */
#include "workpiece/WoodData.h"

#include <cstddef>

#include "engine/math/Mathf.h"
#include "foundation/math/MathExtensions.h"
#include "foundation/math/MathUtils.h"

using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using TarsinExtra::MathExtensions;
using TarsinExtra::MathUtils;

namespace {

// A mask pixel outside the mask (an empty mask) is outside the wood.
bool InArea(const Support::BoolGrid& area, Vector2Int cell) { return area.Contains(cell) && area(cell); }

}  // namespace

WoodData::WoodData(const WoodInputData& wood, const Support::BoolGrid& productArea) : bottomData(wood, productArea) {
  const Vector2Int gridSize{CoverResolution, CoverResolution};
  const Vector2Int woodSize{wood.width, wood.height};
  // With 8 blocks the side is 0.125, which a float holds exactly, so neighbouring blocks share the
  // same edge values and their meshes meet without gaps.
  const float blockSide = 1.0f / static_cast<float>(CoverBlockCount);
  for (int bx = 0; bx < CoverBlockCount; ++bx) {
    for (int by = 0; by < CoverBlockCount; ++by) {
      CoverSpatial& block = coverSpatials[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)];
      block.localRect = engine::Rect(static_cast<float>(bx) * blockSide, static_cast<float>(by) * blockSide, blockSide,
                                     blockSide);
      block.startX = bx * CoverCellSize;
      block.startY = by * CoverCellSize;
      block.width = CoverCellSize;
      block.height = CoverCellSize;
      block.carved.Reset(CoverCellSize, CoverCellSize);
      block.length = CoverCellSize * CoverCellSize;
      for (int lx = 0; lx < CoverCellSize; ++lx) {
        for (int ly = 0; ly < CoverCellSize; ++ly) {
          // Grid coordinates, as CarveAt expects: local cell (5, 0) of block (1, 2) is cell (69,
          // 128).
          const Vector2Int cell{block.startX + lx, block.startY + ly};
          const Vector2Int pixel = MathUtils::ScaleCoords(cell, gridSize, woodSize, MathExtensions::ToIntType::Floored);
          if (InArea(wood.inArea, pixel)) continue;
          // CarveAt raises carvedCount as well, so after this loop both counts are equal and later
          // strokes raise only carvedCount.
          block.CarveAt(cell.x, cell.y);
          ++block.precarvedCount;
        }
      }
    }
  }
}

bool WoodData::DoCarveAtNormPos(Vector2 position, float radius) {
  const Vector2Int centre = MathExtensions::Rounded(position * static_cast<float>(CoverResolution));
  // The centre is rounded but the radius floored: 0.01 of the side is 5.12 cells and carves with
  // radius 5. A positive radius below one cell becomes 0 and still carves the centre cell.
  const int cells = MathUtils::ToInt(radius * static_cast<float>(CoverResolution), MathExtensions::ToIntType::Floored);
  return DoCarveAtPixel(centre.x, centre.y, cells);
}

bool WoodData::DoCarveAtPixel(int x, int y, int radius) {
  // A negative radius would pass the overlap test for centres deep inside a
  // block and then carve a disc of its magnitude there.
  if (radius < 0) return false;
  // Widened before multiplying, since the square of a radius above 46340 no longer fits an int.
  const long long radiusSquared = static_cast<long long>(radius) * radius;
  bool changed = false;
  for (auto& column : coverSpatials) {
    for (CoverSpatial& block : column) {
      // Carve stands left of the || so that it runs even after another block has changed; swapped,
      // a stroke across a block border would stop at the first changed block.
      if (block.Overlap(x, y, radius)) changed = block.Carve(x, y, radiusSquared) || changed;
    }
  }
  return changed;
}

bool WoodData::IsFullyCarved(float fromRatio) const {
  int total = 0;
  int carved = 0;
  for (const auto& column : coverSpatials) {
    for (const CoverSpatial& block : column) {
      total += block.length;
      carved += block.carvedCount;
    }
  }
  // Cells outside the wood count as carved, so a shape filling half of the grid starts at 0.5. The
  // total of 262144 is exact in a float.
  return static_cast<float>(carved) / static_cast<float>(total) >= fromRatio;
}

bool WoodData::IsFullyCarved() const {
  for (const auto& column : coverSpatials) {
    for (const CoverSpatial& block : column) {
      // Compares whole counts, so a single uncarved cell is enough to answer no.
      if (block.carvedCount < block.length) return false;
    }
  }
  return true;
}

void WoodData::UpdateCoverMesh(const engine::Bounds& bounds) {
  for (auto& column : coverSpatials) {
    // UpdateMesh returns at once for a clean block. The block's own rectangle serves as UV
    // rectangle, so one texture runs on across all blocks.
    for (CoverSpatial& block : column) block.UpdateMesh(block.GetLocalBounds(bounds), block.localRect, scratch_);
  }
}

void WoodData::Destroy() {
  for (auto& column : coverSpatials) {
    for (CoverSpatial& block : column) block.Destroy();
  }
  bottomData.Destroy();
}

Vector3 WoodData::_VertToPos(Vector2 v, Vector3 min, Vector3 max) {
  // With min (-2, 0, -2) and max (2, 1, 2) the point (0.25, 0.5) becomes (-1, 1, 0): the second
  // coordinate moves along z, and the height is always the top.
  return {engine::Mathf::Lerp(min.x, max.x, v.x), max.y, engine::Mathf::Lerp(min.z, max.z, v.y)};
}

Vector3 WoodData::_VertToPos(const platform::TriangulationVertex& v, Vector3 min, Vector3 max) {
  return _VertToPos(Vector2(static_cast<float>(v.x), static_cast<float>(v.y)), min, max);
}

void WoodData::_ApplyMesh(const Support::TexMeshData::PixelRegion& region, const platform::Triangulation& triangulation,
                          engine::Mesh& mesh, const engine::Bounds& bounds, const engine::Rect& uvRect) {
  MeshBuffers buffers;
  _ApplyMesh(region, triangulation, mesh, bounds, uvRect, buffers);
}

namespace {

// One loop's walls: a quad of four vertices per segment (top and bottom at
// each end). The quads of the outer loop face out of the region (clockwise
// seen from its right-hand side), those of a hole into the hole, and each
// normal points out of its quad's front face.
void AddWalls(std::span<const Vector2> loop, bool hole, Vector3 min, Vector3 max, const engine::Rect& uvRect,
              WoodData::MeshBuffers& b) {
  const Vector3 down{0, min.y - max.y, 0};
  const std::size_t n = loop.size();
  for (std::size_t i = 1; i <= n; ++i) {
    const Vector2 a = loop[i - 1];
    // The index wraps so that the last segment closes the loop: with four points the segments are
    // 0-1, 1-2, 2-3 and 3-0.
    const Vector2 c = loop[i % n];
    const Vector3 pa = WoodData::_VertToPos(a, min, max);
    const Vector3 pc = WoodData::_VertToPos(c, min, max);
    const Vector3 d = pc - pa;
    // A quarter turn of the segment in the ground plane. For d = (1, 0, 0) an outer wall gets (0,
    // 0, -1) and a hole wall (0, 0, 1).
    const Vector3 normal = hole ? Vector3(-d.z, 0, d.x).Normalized() : Vector3(d.z, 0, -d.x).Normalized();
    const int base = static_cast<int>(b.vertices.size());
    // Walls get vertices of their own because their normals and UV channel 1 differ from the top
    // face at the same points. The order is top and bottom of the start, then top and bottom of
    // the end, which the indices below rely on.
    b.vertices.insert(b.vertices.end(), {pa, pa + down, pc, pc + down});
    const Vector2 uvA = MathExtensions::InnerLerp(uvRect, a);
    const Vector2 uvC = MathExtensions::InnerLerp(uvRect, c);
    b.uv0.insert(b.uv0.end(), {uvA, uvA, uvC, uvC});
    b.uv1.insert(b.uv1.end(), 4, Vector2(1, 0));
    b.normals.insert(b.normals.end(), 4, normal);
    if (hole) {
      b.triangles.insert(b.triangles.end(), {base + 1, base + 3, base + 2, base + 1, base + 2, base});
    } else {
      b.triangles.insert(b.triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
    }
  }
}

}  // namespace

void WoodData::_ApplyMesh(const Support::TexMeshData::PixelRegion& region, const platform::Triangulation& triangulation,
                          engine::Mesh& mesh, const engine::Bounds& bounds, const engine::Rect& uvRect,
                          MeshBuffers& buffers) {
  const Vector3 min = bounds.min();
  const Vector3 max = bounds.max();
  // Clearing a vector keeps its capacity, which is what lets later refills go without allocating.
  buffers.vertices.clear();
  buffers.normals.clear();
  buffers.uv0.clear();
  buffers.uv1.clear();
  buffers.triangles.clear();

  for (const platform::TriangulationVertex& v : triangulation.vertices) {
    const Vector2 p(static_cast<float>(v.x), static_cast<float>(v.y));
    buffers.vertices.push_back(_VertToPos(p, min, max));
    buffers.normals.push_back(Vector3::up);
    buffers.uv0.push_back(MathExtensions::InnerLerp(uvRect, p));
    buffers.uv1.emplace_back(0, 0);
  }
  // Counter-clockwise from the triangulator, so reversed: clockwise seen
  // from above, the front face.
  for (const platform::TriangulationTriangle& t : triangulation.triangles) {
    // The triangulator's indices are used without an offset, so the top vertices must be the first
    // in the buffers and the walls may only be added afterwards.
    buffers.triangles.insert(buffers.triangles.end(), {t.corners[2], t.corners[1], t.corners[0]});
  }

  region.PixelToNormalized(region.outLoop, buffers.loop);
  AddWalls(buffers.loop, false, min, max, uvRect, buffers);
  for (int i = 0; i < region.inLoops.size(); ++i) {
    region.PixelToNormalized(region.inLoops[i], buffers.loop);
    AddWalls(buffers.loop, true, min, max, uvRect, buffers);
  }

  // Emptied first so that indices from the previous, possibly larger, geometry never meet the new
  // vertex list.
  mesh.Clear();
  mesh.SetVertices(buffers.vertices);
  mesh.SetNormals(buffers.normals);
  mesh.SetUVs(0, buffers.uv0);
  mesh.SetUVs(1, buffers.uv1);
  mesh.SetTriangles(buffers.triangles, 0, false);
  mesh.RecalculateBounds();
}
