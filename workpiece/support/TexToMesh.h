#pragma once
// Texture-to-mesh conversion: the outlines of the uncarved areas of a grid.
// One pass finds the connected regions of uncarved cells (4-neighbour fill),
// marks each region's edge cells, traces the edge cells into closed loops
// (8-neighbour, searching counter-clockwise from the way back), takes the
// largest loop as the region's outer outline and the others as holes, and
// simplifies every loop to its corners.
//
// The scratch grids are shared statics reused from pass to pass: main thread
// only, and a pass must never start from inside another.
#include <array>

#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/render/Texture2D.h"
#include "workpiece/support/BoolGrid.h"
#include "workpiece/support/TexMeshData.h"

namespace Support {

class TexToMesh {
 public:
  // The fewest cells of a region that the fill keeps.
  static constexpr int MinRegionPixelCount = 4;

  // up, right, down, left
  static constexpr std::array<engine::Vector2Int, 4> offsets4{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
  // The diagonals; nothing uses them.
  static constexpr std::array<engine::Vector2Int, 4> offsets4z{{{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
  // The eight neighbours clockwise from up.
  static constexpr std::array<engine::Vector2Int, 8> offsets8{
      {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}}};

  using OffsetOrder = std::array<engine::Vector2Int, 8>;

  // For each offset of offsets8, the order in which the tracer tries the
  // neighbours after a step along it.
  class OrderedOffsetTable {
   public:
    OrderedOffsetTable();
    // step must be one of offsets8; anything else gets the order after up.
    const OffsetOrder& operator[](engine::Vector2Int step) const;

   private:
    std::array<OffsetOrder, 9> rows_;
  };
  static const OrderedOffsetTable offsets8ordered;

  // The eight offsets sorted by the counter-clockwise angle from -v, in
  // [0, 360): the way back first, then the others in 45-degree steps.
  static OffsetOrder orderedOffsets(engine::Vector2Int v);

  // The working record of the fill.
  class PixelRegion {
   public:
    explicit PixelRegion(int coordsCapacity = 10, int edgesCapacity = 5);
    int innerCount = 0;
    std::vector<engine::Vector2Int> coords;
    std::vector<engine::Vector2Int> edges;
  };

  // A cell [x, y] is carved when carve(x, y) is true. No cell is inside.
  static TexMeshData CreateTexMeshData(const BoolGrid& carve);
  // The same into result, reusing the memory of its regions.
  static void CreateTexMeshData(const BoolGrid& carve, TexMeshData& result);
  // Pixel x + y * width (rows from the bottom) is cell [x, y]: carved when
  // its red is above 0.5, inside when its green is above 0.5.
  static TexMeshData CreateTexMeshData(const engine::Texture2D& texture);

  static bool IsCarvedColor(engine::Color color) { return color.r > 0.5f; }
  static bool IsInsideColor(engine::Color color) { return color.g > 0.5f; }

  // Frees the scratch grids, as at start-up. For tests.
  static void ResetScratch();

 private:
  static void _Create(const BoolGrid& carved, const BoolGrid* inside, TexMeshData& result);
  static void _DoCreate(const BoolGrid& carved, const BoolGrid* inside, TexMeshData& result);
  static void _Convert(const PixelRegion& record, engine::Vector2Int size, TexMeshData& result);
  static bool _FindLoops(const PixelRegion& record, engine::Vector2Int size);
  static void _OptimizeLoop(std::vector<engine::Vector2Int>& loop);
};

}  // namespace Support
