#pragma once
// The result of one texture-to-mesh pass: the connected regions of uncarved
// cells of a grid, each with its cells, its edge cells and its outlines
// (an outer loop and hole loops, raw and simplified to their corners).
//
// A TexMeshData can be refilled by the next pass: regions and their lists
// keep their capacity, so the carve stroke re-outlines a block without
// allocating once the buffers have grown to their working size.
#include <cstddef>
#include <functional>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/render/Texture2D.h"

namespace Support {

struct CellHash {
  std::size_t operator()(engine::Vector2Int c) const {
    return std::hash<long long>()((static_cast<long long>(c.x) << 32) ^ static_cast<unsigned>(c.y));
  }
};

// A list of loops of cells kept in one flat buffer, so that clearing and
// refilling it keeps its memory. Loop i is a span of its cells.
class LoopList {
 public:
  int size() const { return static_cast<int>(ends_.size()); }
  bool empty() const { return ends_.empty(); }
  std::span<const engine::Vector2Int> operator[](int i) const {
    const std::size_t begin = i == 0 ? 0 : ends_[static_cast<std::size_t>(i) - 1];
    return std::span<const engine::Vector2Int>(cells_).subspan(begin, ends_[static_cast<std::size_t>(i)] - begin);
  }
  void Clear() {
    cells_.clear();
    ends_.clear();
  }
  void Add(std::span<const engine::Vector2Int> loop) {
    cells_.insert(cells_.end(), loop.begin(), loop.end());
    ends_.push_back(cells_.size());
  }
  // All cells of all loops, loop after loop.
  std::span<const engine::Vector2Int> cells() const { return cells_; }

  friend bool operator==(const LoopList& a, const LoopList& b) { return a.cells_ == b.cells_ && a.ends_ == b.ends_; }

 private:
  std::vector<engine::Vector2Int> cells_;
  std::vector<std::size_t> ends_;
};

// One cell of the unused raw-data table.
class PixelData {
 public:
  bool isCarved = false;
};

class TexMeshData {
 public:
  class PixelRegion {
   public:
    engine::Vector2Int size;  // the grid the region was found in
    int area = 0;
    int innerArea = 0;
    std::vector<engine::Vector2Int> coordList;  // in the order the fill took them
    std::unordered_set<engine::Vector2Int, CellHash> coordSet;  // never filled
    std::vector<engine::Vector2Int> edgeList;
    std::vector<engine::Vector2Int> outLoop;  // simplified to its corners
    LoopList inLoops;                         // empty: the region has no hole ("none")
    std::vector<engine::Vector2Int> outLoopRaw;
    LoopList inLoopsRaw;

    bool hasInLoops() const { return !inLoops.empty(); }

    // Cells to the unit square: p / size, except that the last column and
    // the top row map to exactly 1, so a region reaching the grid's far
    // border reaches the far side and neighbouring blocks meet without a gap.
    engine::Vector2 PixelToNormalized(engine::Vector2Int p) const;
    std::vector<engine::Vector2> PixelToNormalized(std::span<const engine::Vector2Int> cells) const;
    // The same into out, reusing its capacity.
    void PixelToNormalized(std::span<const engine::Vector2Int> cells, std::vector<engine::Vector2>& out) const;

    // Empties every list, keeping the memory.
    void Clear();
  };

  engine::Ref<const engine::Texture2D> rawTexture;  // the texture form's source; null for a grid
  std::vector<std::vector<PixelData>> rawData;       // nothing fills or reads it
  std::vector<PixelRegion> regions;                  // in the order of discovery

  // Drops every region into a pool of spares so their lists keep their memory.
  void ClearRegions();
  // Appends an empty region, reusing a spare when there is one.
  PixelRegion& AddRegion();

 private:
  std::vector<PixelRegion> spares_;
};

}  // namespace Support
