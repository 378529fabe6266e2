/*
 * Checks how TexToMesh::CreateTexMeshData() splits a grid into regions of uncarved cells and
 * traces each one's outline and holes. In the text grids a # is a cell of a region and a dot is
 * carved; in a BoolGrid, true means carved. Each region keeps its cells, the loops as traced and
 * the loops simplified to their corners. The passes share scratch grids, which the fixtures reset
 * so that no test depends on the one before; one test skips that reset between passes on purpose.
 */
#include "workpiece/support/TexToMesh.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "tests/workpiece/GridFixtures.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using Support::BoolGrid;
using Support::TexMeshData;
using Support::TexToMesh;
using workpiecetest::CarveGrid;
using Cells = std::vector<Vector2Int>;

// Spans have no comparison of their own, so loops are copied into vectors that can be compared and
// sorted.
Cells ToCells(std::span<const Vector2Int> span) { return Cells(span.begin(), span.end()); }

class TexToMeshTest : public ::testing::Test {
 protected:
  void SetUp() override { TexToMesh::ResetScratch(); }
  void TearDown() override { TexToMesh::ResetScratch(); }
};

// One grid and the regions expected from it. The two lists run in parallel, one entry per region,
// and are both empty when no region may be left.
struct RegionCase {
  // Also becomes part of the gtest name, so it must be unique and hold only letters and digits.
  std::string name;
  std::vector<std::string> rows;
  std::vector<int> areas;       // per region, in the order found
  std::vector<int> holeLoops;   // per region
};

class RegionTableTest : public ::testing::TestWithParam<RegionCase> {
 protected:
  void SetUp() override { TexToMesh::ResetScratch(); }
};

TEST_P(RegionTableTest, FindsTheRegionsAndTheirHoles) {
  const RegionCase& c = GetParam();
  const TexMeshData data = TexToMesh::CreateTexMeshData(CarveGrid(c.rows));
  // Fatal, since the loop below uses the same index for the regions and the expected lists.
  ASSERT_EQ(data.regions.size(), c.areas.size());
  for (std::size_t i = 0; i < c.areas.size(); ++i) {
    const TexMeshData::PixelRegion& region = data.regions[i];
    EXPECT_EQ(region.area, c.areas[i]) << "region " << i;
    // The list holds one entry per cell of the region.
    EXPECT_EQ(static_cast<int>(region.coordList.size()), region.area);
    EXPECT_EQ(region.inLoops.size(), c.holeLoops[i]) << "region " << i;
    EXPECT_EQ(region.inLoopsRaw.size(), c.holeLoops[i]);
    // A plain grid carries no inside marks; these come only from the green channel of a texture.
    EXPECT_EQ(region.innerArea, 0);
    // The size of the whole grid, not of the box around the region.
    EXPECT_EQ(region.size, Vector2Int(static_cast<int>(c.rows.front().size()), static_cast<int>(c.rows.size())));
    EXPECT_GE(region.outLoop.size(), 4u);
  }
}

// Small or thin pieces give no region: three cells in a corner are dropped, and so are six in a
// line one cell wide. The square with a hole counts 64 - 4 = 60 cells.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RegionTableTest,
    ::testing::Values(
        RegionCase{"AllCarved", {"......", "......", "......"}, {}, {}},
        RegionCase{"ThreeCellSpeck", {"......", "..##..", "..#...", "......"}, {}, {}},
        RegionCase{"OneWideColumn", {"..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}, {}, {}},
        RegionCase{"OneWideRow", {".......", ".######", "......."}, {}, {}},
        RegionCase{"Square", {"........", "........", "..####..", "..####..", "..####..", "..####..", "........",
                              "........"},
                   {16}, {0}},
        RegionCase{"SquareWithHole",
                   {"########", "########", "########", "###..###", "###..###", "########", "########",
                    "########"},
                   {60}, {1}},
        // The corridor's cells are blocked above and below, so the fill stops
        // at the first of them: it joins the left blob, the others are
        // regions of one cell and dropped.
        RegionCase{"TwoBlobsAndACorridor",
                   {"####.....####", "####.....####", "#############", "####.....####"}, {17, 16}, {0, 0}}),
    [](const ::testing::TestParamInfo<RegionCase>& param) { return param.param.name; });

TEST_F(TexToMeshTest, SquareSimplifiesToItsFourCornersCounterClockwise) {
  const TexMeshData data = TexToMesh::CreateTexMeshData(
      CarveGrid({"........", "........", "..####..", "..####..", "..####..", "..####..", "........", "........"}));
  ASSERT_EQ(data.regions.size(), 1u);
  const TexMeshData::PixelRegion& region = data.regions[0];
  // Corners only, starting at the lowest left one and turning counter-clockwise with y up.
  EXPECT_EQ(region.outLoop, (Cells{{2, 2}, {5, 2}, {5, 5}, {2, 5}}));
  // A 4 x 4 block has 16 cells, 4 of them within, which leaves 12 on the border. Simplifying drops
  // the 8 that lie along straight sides.
  EXPECT_EQ(region.outLoopRaw.size(), 12u);
  EXPECT_EQ(region.edgeList.size(), 12u);
  EXPECT_FALSE(region.hasInLoops());
}

TEST_F(TexToMeshTest, HoleLoopIsTheRingAroundTheHole) {
  const TexMeshData data = TexToMesh::CreateTexMeshData(CarveGrid(
      {"########", "########", "########", "###..###", "###..###", "########", "########", "########"}));
  ASSERT_EQ(data.regions.size(), 1u);
  const TexMeshData::PixelRegion& region = data.regions[0];
  EXPECT_EQ(region.outLoop, (Cells{{0, 0}, {7, 0}, {7, 7}, {0, 7}}));
  ASSERT_EQ(region.inLoops.size(), 1);
  // The loop consists of the region's own cells, those that share a side with the 2 x 2 hole.
  // Cells that touch it only at a corner, such as (2, 2), are stepped past diagonally.
  Cells hole = ToCells(region.inLoops[0]);
  // Every ring cell is a corner of the octagon, so simplification keeps all.
  EXPECT_EQ(hole, ToCells(region.inLoopsRaw[0]));
  // Sorted because it does not matter here where the trace begins. This must follow the comparison
  // with the raw loop, which depends on the order.
  std::sort(hole.begin(), hole.end(), [](Vector2Int a, Vector2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  EXPECT_EQ(hole, (Cells{{2, 3}, {2, 4}, {3, 2}, {3, 5}, {4, 2}, {4, 5}, {5, 3}, {5, 4}}));
}

TEST_F(TexToMeshTest, RegionAtTheFarBorderNormalizesToExactlyOne) {
  const TexMeshData data = TexToMesh::CreateTexMeshData(BoolGrid(64, 64, false));
  ASSERT_EQ(data.regions.size(), 1u);
  const TexMeshData::PixelRegion& region = data.regions[0];
  EXPECT_EQ(region.outLoop, (Cells{{0, 0}, {63, 0}, {63, 63}, {0, 63}}));
  // The last cell of an axis maps to 1, not 63 / 64, so that a mesh reaches the far side of its
  // box without a gap.
  const std::vector<Vector2> normalized = region.PixelToNormalized(region.outLoop);
  ASSERT_EQ(normalized.size(), 4u);
  EXPECT_EQ(normalized[0].x, 0.0f);
  EXPECT_EQ(normalized[1].x, 1.0f);
  EXPECT_EQ(normalized[2].x, 1.0f);
  EXPECT_EQ(normalized[2].y, 1.0f);
  EXPECT_EQ(normalized[3].y, 1.0f);
  // Cells short of the border are simply divided by the size: 62 / 64 is 0.96875, and only the
  // step to 63 is longer.
  EXPECT_EQ(region.PixelToNormalized(Vector2Int(62, 31)), Vector2(62.0f / 64.0f, 31.0f / 64.0f));
}

TEST_F(TexToMeshTest, BlockInsideAFramesHoleIsARegionOfItsOwn) {
  const TexMeshData data = TexToMesh::CreateTexMeshData(CarveGrid({
      "##############",
      "##############",
      "##############",
      "###........###",
      "###.######.###",
      "###.######.###",
      "###.######.###",
      "###.######.###",
      "###.######.###",
      "###.######.###",
      "###........###",
      "##############",
      "##############",
      "##############",
  }));
  // The frame is found first. Its area lacks the whole 8 x 8 hole, although the block fills 36 of
  // those cells.
  ASSERT_EQ(data.regions.size(), 2u);
  // The frame: its outer border, then the ring along its inner side, whose
  // corners are cut by the tracer's diagonal steps.
  EXPECT_EQ(data.regions[0].area, 196 - 64);
  EXPECT_EQ(data.regions[0].outLoop, (Cells{{0, 0}, {13, 0}, {13, 13}, {0, 13}}));
  ASSERT_EQ(data.regions[0].inLoops.size(), 1);
  // Has 8 corners and not 4: next to the hole's corner at (3, 3) the trace goes from (2, 3) to (3,
  // 2) and leaves out (2, 2).
  Cells ring = ToCells(data.regions[0].inLoops[0]);
  std::sort(ring.begin(), ring.end(), [](Vector2Int a, Vector2Int b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  EXPECT_EQ(ring, (Cells{{2, 3}, {2, 10}, {3, 2}, {3, 11}, {10, 2}, {10, 11}, {11, 3}, {11, 10}}));
  EXPECT_EQ(data.regions[1].area, 36);
  EXPECT_EQ(data.regions[1].outLoop, (Cells{{4, 4}, {9, 4}, {9, 9}, {4, 9}}));
  EXPECT_FALSE(data.regions[1].hasInLoops());
}

TEST_F(TexToMeshTest, SimplificationKeepsACornerWhereTheLoopDoesNotClose) {
  // This outline is traced in pieces; its outer loop ends at (3, 5) without
  // coming back next to its first cell (0, 4). The step from the first cell
  // to the last, (3, 1), and the step before it, (1, 0), are not parallel, so
  // (3, 5) is a corner. A slope test by truncating integer division,
  // (1 * 1) / 3 == 0, would call them parallel and drop it.
  const TexMeshData data = TexToMesh::CreateTexMeshData(CarveGrid({
      ".#####",
      "######",
      "#.#..#",
      "###.#.",
      ".#####",
      "##..##",
  }));
  // Found by its first traced cell, not by an index, as the outline gives several pieces. The last
  // text row is y = 0, so (0, 4) is the first # of the second row.
  const auto found = std::find_if(data.regions.begin(), data.regions.end(), [](const TexMeshData::PixelRegion& r) {
    return !r.outLoopRaw.empty() && r.outLoopRaw.front() == Vector2Int(0, 4);
  });
  ASSERT_NE(found, data.regions.end());
  const TexMeshData::PixelRegion& region = *found;
  // Fatal, because the simplified loop below follows from exactly this path.
  ASSERT_EQ(region.outLoopRaw,
            (Cells{{0, 4}, {1, 4}, {2, 5}, {3, 4}, {4, 4}, {5, 3}, {5, 4}, {5, 5}, {4, 5}, {3, 5}}));
  // Two cells go: (5, 4), halfway between (5, 3) and (5, 5), and (4, 5), halfway between (5, 5)
  // and (3, 5).
  EXPECT_EQ(region.outLoop, (Cells{{0, 4}, {1, 4}, {2, 5}, {3, 4}, {4, 4}, {5, 3}, {5, 5}, {3, 5}}));
}

TEST_F(TexToMeshTest, OrderedOffsetsStartWithTheWayBackAndTurnCounterClockwise) {
  // After a step up, (0, 1), the search begins with the cell it came from, (0, -1), and turns from
  // there through all eight neighbours.
  EXPECT_EQ(TexToMesh::orderedOffsets({0, 1}),
            (TexToMesh::OffsetOrder{{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}}));
  // offsets8 runs clockwise, so counter-clockwise is the reverse cycle.
  for (std::size_t k = 0; k < 8; ++k) {
    const Vector2Int step = TexToMesh::offsets8[k];
    const TexToMesh::OffsetOrder& row = TexToMesh::offsets8ordered[step];
    EXPECT_EQ(row, TexToMesh::orderedOffsets(step));
    // The opposite direction lies four places on in the ring of eight: for k = 6 it is (6 + 4) % 8
    // = 2.
    const std::size_t back = (k + 4) % 8;
    // Adding 8 keeps the unsigned difference from going below zero: back = 1 and i = 3 give index
    // 6.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(row[i], TexToMesh::offsets8[(back + 8 - i) % 8]) << k << "," << i;
  }
}

// Lists are compared in order, so the same cells found in another sequence count as a difference.
bool SameRegion(const TexMeshData::PixelRegion& a, const TexMeshData::PixelRegion& b) {
  return a.size == b.size && a.area == b.area && a.innerArea == b.innerArea && a.coordList == b.coordList &&
         a.edgeList == b.edgeList && a.outLoop == b.outLoop && a.inLoops == b.inLoops &&
         a.outLoopRaw == b.outLoopRaw && a.inLoopsRaw == b.inLoopsRaw;
}

// Carves a disc of radius 7 around (20, 30), a block in the corner and the last column. Only the
// disc is enclosed by uncarved cells; the other two lie along the border and shape the outer loop,
// so the region has a single hole.
BoolGrid BlockWithHoles() {
  BoolGrid grid(64, 64, false);
  for (int x = 0; x < 64; ++x) {
    for (int y = 0; y < 64; ++y) {
      const int dx = x - 20;
      const int dy = y - 30;
      if (dx * dx + dy * dy <= 49 || (x > 40 && y > 45) || x == 63) grid.Set(x, y, true);
    }
  }
  return grid;
}

TEST_F(TexToMeshTest, APassAfterOthersOfOtherSizesEqualsAFreshOne) {
  const BoolGrid block = BlockWithHoles();
  // The reference result, made straight after the reset in SetUp.
  const TexMeshData fresh = TexToMesh::CreateTexMeshData(block);
  ASSERT_EQ(fresh.regions.size(), 1u);
  ASSERT_EQ(fresh.regions[0].inLoops.size(), 1);

  // A 512 x 512 pass, then a different 64 x 64 one, leave their marks in the
  // shared grids; the next pass must not see them.
  BoolGrid large(512, 512, false);
  // A cut of 200 cells that reaches no border, so the cells around it remain one region.
  for (int x = 100; x < 300; ++x) large.Set(x, 200, true);
  ASSERT_EQ(TexToMesh::CreateTexMeshData(large).regions.size(), 1u);
  // The opposite of the others: all carved but for a block of 20 x 20 cells.
  BoolGrid other(64, 64, true);
  for (int x = 10; x < 30; ++x) {
    for (int y = 10; y < 30; ++y) other.Set(x, y, false);
  }
  ASSERT_EQ(TexToMesh::CreateTexMeshData(other).regions.size(), 1u);

  // Filled twice to show that a pass replaces the earlier contents. If it added to them, the
  // region of the large grid would still be in the list.
  TexMeshData reused;
  TexToMesh::CreateTexMeshData(large, reused);
  TexToMesh::CreateTexMeshData(block, reused);
  ASSERT_EQ(reused.regions.size(), fresh.regions.size());
  EXPECT_TRUE(SameRegion(reused.regions[0], fresh.regions[0]));
  EXPECT_TRUE(SameRegion(TexToMesh::CreateTexMeshData(block).regions[0], fresh.regions[0]));
}

TEST_F(TexToMeshTest, TextureFormReadsRedAsCarvedAndGreenAsInside) {
  engine::Texture2D texture(6, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // The carved border leaves 4 x 4 = 16 cells. Of these, columns 1 and 2 are marked inside, 2
      // x 4 = 8 cells.
      const bool carved = x == 0 || y == 0 || x == 5 || y == 5;
      const bool inside = !carved && x <= 2;
      texture.SetPixel(x, y, engine::Color(carved ? 1.0f : 0.0f, inside ? 1.0f : 0.0f, 0.0f, 1.0f));
    }
  }
  texture.Apply();
  const TexMeshData data = TexToMesh::CreateTexMeshData(texture);
  ASSERT_EQ(data.regions.size(), 1u);
  EXPECT_EQ(data.regions[0].area, 16);
  EXPECT_EQ(data.regions[0].innerArea, 8);
  // The data points back at the texture it was given, not at a copy.
  EXPECT_EQ(data.rawTexture.get(), &texture);
  EXPECT_EQ(data.regions[0].outLoop, (Cells{{1, 1}, {4, 1}, {4, 4}, {1, 4}}));
}

TEST_F(TexToMeshTest, AllRedTextureGivesNoRegion) {
  engine::Texture2D texture(8, 8);
  const std::vector<engine::Color> red(64, engine::Color::red);
  texture.SetPixels(red);
  EXPECT_TRUE(TexToMesh::CreateTexMeshData(texture).regions.empty());
  // Exactly one half is not carved; the value has to be above it.
  EXPECT_FALSE(TexToMesh::IsCarvedColor(engine::Color(0.5f, 0, 0)));
  EXPECT_TRUE(TexToMesh::IsInsideColor(engine::Color(0, 0.51f, 0)));
}

// A grid without cells is valid input and gives an empty result.
TEST_F(TexToMeshTest, EmptyGridGivesNoRegion) {
  EXPECT_TRUE(TexToMesh::CreateTexMeshData(BoolGrid()).regions.empty());
}

}  // namespace
