/*
 * Keeps one block of the cover grid: tests whether a carving disc reaches it, marks cells as
 * carved and rebuilds its meshes from the cells left. Overlap is the cheap rejection before Carve,
 * which works in local cells and clamps the disc to the block. Carve and CarveAt raise carvedCount
 * and set dirty only for cells that change, and UpdateMesh uses dirty to skip untouched blocks.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/math/MathExtensions.h"
#include "workpiece/WoodData.h"
#include "workpiece/support/TexToMesh.h"

using TarsinExtra::MathExtensions;

namespace {

// The largest h with h * h <= value, for value >= 0.
long long FloorSqrt(long long value) {
  // The double root can be slightly off for large values, since a double holds only 53 significant
  // bits; the loops correct it in integers.
  long long h = static_cast<long long>(std::sqrt(static_cast<double>(value)));
  while (h > 0 && h * h > value) --h;
  while ((h + 1) * (h + 1) <= value) ++h;
  return h;
}

}  // namespace

WoodData::CoverSpatial::CoverSpatial() = default;

float WoodData::CoverSpatial::carvedRatio() const {
  // A block without cells counts as finished, which also avoids dividing by zero.
  if (length <= 0) return 1.0f;
  return static_cast<float>(carvedCount) / static_cast<float>(length);
}

bool WoodData::CoverSpatial::Overlap(int x, int y, int radius) const {
  // In 64 bits: a radius from a degenerate cover box can be near the int limit.
  const long long cx = x;
  const long long cy = y;
  const long long r = radius;
  const long long sx = startX;
  const long long sy = startY;
  // Block columns run from startX to startX + 63, so with startX 64 and radius 10 the centres from
  // 54 to 137 pass.
  if (cx < sx - r || cx >= sx + CoverCellSize + r || cy < sy - r || cy >= sy + CoverCellSize + r) return false;
  const bool inColumns = cx >= sx && cx < sx + CoverCellSize;
  const bool inRows = cy >= sy && cy < sy + CoverCellSize;
  // Straight beside the block the nearest cell lies along one axis, and the box test has already
  // bounded that distance.
  if (inColumns || inRows) return true;
  // The centre faces a corner of the block: the corner cell decides.
  const long long dx = (cx < sx ? sx : sx + CoverCellSize - 1) - cx;
  const long long dy = (cy < sy ? sy : sy + CoverCellSize - 1) - cy;
  // For a block at (0, 0) and centre (66, 67) the offsets are -3 and -4: radius 5 reaches the
  // corner cell (25 <= 25), radius 4 does not.
  return dx * dx + dy * dy <= r * r;
}

bool WoodData::CoverSpatial::Carve(int x, int y, long long radiusSquared) {
  if (radiusSquared < 0) return false;
  // Only the disc's bounding box can hold cells within the radius; the cell
  // test itself is the rim-inclusive one on every cell of it.
  const long long reach = FloorSqrt(radiusSquared);
  const long long firstCol = std::max<long long>(0, static_cast<long long>(x) - reach - startX);
  const long long lastCol = std::min<long long>(CoverCellSize - 1, static_cast<long long>(x) + reach - startX);
  bool changed = false;
  for (long long col = firstCol; col <= lastCol; ++col) {
    const long long dx = startX + col - x;
    // dx stays within reach, so the root's argument is not negative. With radiusSquared 25 and dx
    // 3 the span is 4 rows each way.
    const long long span = FloorSqrt(radiusSquared - dx * dx);
    const long long firstRow = std::max<long long>(0, static_cast<long long>(y) - span - startY);
    const long long lastRow = std::min<long long>(CoverCellSize - 1, static_cast<long long>(y) + span - startY);
    for (long long row = firstRow; row <= lastRow; ++row) {
      const int cx = static_cast<int>(col);
      const int cy = static_cast<int>(row);
      // Skipping carved cells keeps carvedCount equal to the number of carved cells however often
      // strokes overlap.
      if (carved(cx, cy)) continue;
      carved.Set(cx, cy, true);
      ++carvedCount;
      dirty = true;
      changed = true;
    }
  }
  return changed;
}

bool WoodData::CoverSpatial::CarveAt(int x, int y) {
  const int lx = x - startX;
  const int ly = y - startY;
  if (lx < 0 || ly < 0 || lx >= CoverCellSize || ly >= CoverCellSize) return false;
  if (carved(lx, ly)) return false;
  carved.Set(lx, ly, true);
  dirty = true;
  ++carvedCount;
  return true;
}

engine::Bounds WoodData::CoverSpatial::GetLocalBounds(const engine::Bounds& bounds) const {
  const engine::Vector3 min = MathExtensions::InnerLerp(bounds, localRect.xMin(), 0, localRect.yMin());
  const engine::Vector3 max = MathExtensions::InnerLerp(bounds, localRect.xMax(), 1, localRect.yMax());
  return engine::Bounds((min + max) / 2.0f, max - min);
}

void WoodData::CoverSpatial::UpdateMesh(const engine::Bounds& localBounds, const engine::Rect& uvRect) {
  MeshScratch scratch;
  UpdateMesh(localBounds, uvRect, scratch);
}

void WoodData::CoverSpatial::UpdateMesh(const engine::Bounds& localBounds, const engine::Rect& uvRect,
                                        MeshScratch& scratch) {
  if (!dirty) return;
  dirty = false;
  Support::TexToMesh::CreateTexMeshData(carved, scratch.regions);
  std::size_t used = 0;
  for (const Support::TexMeshData::PixelRegion& region : scratch.regions.regions) {
    const platform::Triangulation* triangulation = Support::TexToMeshBuilder::BuildRaw(region, scratch.builder);
    // A refused region takes no slot, so the filled meshes stay contiguous from index 0 and the
    // loop below empties the rest.
    if (triangulation == nullptr) continue;
    while (used >= _meshes.size()) _meshes.push_back(CreateMesh(static_cast<int>(_meshes.size())));
    _ApplyMesh(region, *triangulation, *_meshes[used], localBounds, uvRect, scratch.buffers);
    ++used;
  }
  for (std::size_t i = used; i < _meshes.size(); ++i) {
    if (_meshes[i]->vertexCount() > 0) _meshes[i]->Clear();
  }
}

std::unique_ptr<engine::Mesh> WoodData::CoverSpatial::CreateMesh(int index) const {
  // A block with startX 128 and startY 64 names its first mesh "cover-spatial_2-1_0".
  auto mesh = std::make_unique<engine::Mesh>("cover-spatial_" + std::to_string(startX / CoverCellSize) + "-" +
                                             std::to_string(startY / CoverCellSize) + "_" + std::to_string(index));
  mesh->MarkDynamic();
  return mesh;
}

void WoodData::CoverSpatial::Destroy() { _meshes.clear(); }
