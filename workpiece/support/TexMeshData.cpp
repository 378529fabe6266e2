/*
 * Converts grid cells to unit-square coordinates and recycles the region storage of a mesh pass.
 * ClearRegions moves finished regions into the spare pool and AddRegion takes them back from its
 * end, so a refill starts with ClearRegions and then adds regions one at a time.
 */
#include "workpiece/support/TexMeshData.h"

#include <utility>

namespace Support {

engine::Vector2 TexMeshData::PixelRegion::PixelToNormalized(engine::Vector2Int p) const {
  // In a grid 4 wide, columns 0, 1, 2 and 3 map to 0, 0.25, 0.5 and 1: the last one skips 0.75.
  const int ex = p.x == size.x - 1 ? 1 : 0;
  const int ey = p.y == size.y - 1 ? 1 : 0;
  return {static_cast<float>(p.x + ex) / static_cast<float>(size.x),
          static_cast<float>(p.y + ey) / static_cast<float>(size.y)};
}

std::vector<engine::Vector2> TexMeshData::PixelRegion::PixelToNormalized(
    std::span<const engine::Vector2Int> cells) const {
  std::vector<engine::Vector2> out;
  PixelToNormalized(cells, out);
  return out;
}

void TexMeshData::PixelRegion::PixelToNormalized(std::span<const engine::Vector2Int> cells,
                                                 std::vector<engine::Vector2>& out) const {
  out.clear();
  for (const engine::Vector2Int p : cells) out.push_back(PixelToNormalized(p));
}

void TexMeshData::PixelRegion::Clear() {
  size = {};
  area = 0;
  innerArea = 0;
  coordList.clear();
  coordSet.clear();
  edgeList.clear();
  outLoop.clear();
  inLoops.Clear();
  outLoopRaw.clear();
  inLoopsRaw.Clear();
}

void TexMeshData::ClearRegions() {
  // Last region first, so that AddRegion hands region i the lists that
  // region i had: passes over the same grid then never regrow a list.
  for (auto it = regions.rbegin(); it != regions.rend(); ++it) spares_.push_back(std::move(*it));
  regions.clear();
}

TexMeshData::PixelRegion& TexMeshData::AddRegion() {
  if (spares_.empty()) {
    regions.emplace_back();
  } else {
    regions.push_back(std::move(spares_.back()));
    spares_.pop_back();
  }
  PixelRegion& region = regions.back();
  // A spare still holds its old cells and loops, so it is emptied here. The returned reference
  // lasts only until regions next grows or is cleared.
  region.Clear();
  return region;
}

}  // namespace Support
