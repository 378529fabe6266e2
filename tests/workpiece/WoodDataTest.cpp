/*
 * Carves a 512 x 512 wood cover, kept as 8 x 8 blocks of 64 x 64 cells, and checks the cells, the
 * counts and the meshes built from it. A carve changes cells and marks the touched blocks dirty;
 * UpdateCoverMesh then rebuilds those blocks and clears their marks, so a mesh test has to update
 * after carving and before it reads. Small helpers turn grid cells into block positions and read
 * or reset the blocks' counters and marks.
 */
#include "workpiece/WoodData.h"

#include <limits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "tests/workpiece/GridFixtures.h"
#include "workpiece/support/TexToMesh.h"

namespace {

using engine::Bounds;
using engine::Vector2;
using engine::Vector2Int;
using engine::Vector3;
using workpiecetest::MaskGrid;
using workpiecetest::SolidWood;
using workpiecetest::WoodFromMask;
using BlockSet = std::set<std::pair<int, int>>;

// At 512 cells a side this is 262144, the total that completion is measured against.
constexpr int kCells = WoodData::CoverResolution * WoodData::CoverResolution;

// The single true product pixel covers the whole area, so these tests differ only in their wood
// mask.
std::unique_ptr<WoodData> MakeWood(const WoodInputData& wood) {
  return std::make_unique<WoodData>(wood, Support::BoolGrid(1, 1, true));
}

// Takes grid cells from 0 to 511, column first: (300, 300) is in block [4][4]. Negative cells must
// not be passed, as -3 / 64 truncates to 0 and would name the first block.
const WoodData::CoverSpatial& BlockOf(const WoodData& data, int x, int y) {
  return data.coverSpatials[static_cast<std::size_t>(x / 64)][static_cast<std::size_t>(y / 64)];
}

bool IsCarved(const WoodData& data, int x, int y) {
  const WoodData::CoverSpatial& block = BlockOf(data, x, y);
  // A block's carved grid counts from the block's own corner: cell (64, 63) is read in block
  // [1][0] as (0, 63).
  return block.carved(x - block.startX, y - block.startY);
}

// Adds up the counters the blocks keep, not the cells themselves, so a counter that misses a carve
// or counts one twice shows here. Cells carved from the start are included.
int CarvedTotal(const WoodData& data) {
  int total = 0;
  for (const auto& column : data.coverSpatials) {
    for (const WoodData::CoverSpatial& block : column) total += block.carvedCount;
  }
  return total;
}

// New blocks start dirty. Without this reset DirtyBlocks would list all 64 instead of those a
// carve touched.
void MarkAllClean(WoodData& data) {
  for (auto& column : data.coverSpatials) {
    for (WoodData::CoverSpatial& block : column) block.dirty = false;
  }
}

// Gives (column, row) pairs as a set, so a case can list its blocks in any order.
BlockSet DirtyBlocks(const WoodData& data) {
  BlockSet dirty;
  for (int bx = 0; bx < 8; ++bx) {
    for (int by = 0; by < 8; ++by) {
      if (data.coverSpatials[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)].dirty) dirty.insert({bx, by});
    }
  }
  return dirty;
}

class WoodDataTest : public ::testing::Test {
 protected:
  // The scratch is reached by a static call and so is not tied to one WoodData; resetting it keeps
  // each test independent of the meshes built before it.
  void SetUp() override { Support::TexToMesh::ResetScratch(); }
};

struct CarveCase {
  std::string name;
  Vector2Int centre;
  int radius;
  // Expected total over all blocks after clipping; 0 also means that the carve must return false.
  int carvedCells;
  std::vector<Vector2Int> carved;
  std::vector<Vector2Int> untouched;
  BlockSet dirty;
};

class CarveTableTest : public ::testing::TestWithParam<CarveCase> {};

TEST_P(CarveTableTest, CarvesTheDiscAcrossBlocksAndClipsAtTheGrid) {
  const CarveCase& c = GetParam();
  const std::unique_ptr<WoodData> data = MakeWood(SolidWood());
  MarkAllClean(*data);
  // The return value tells whether any cell changed, not whether the disc was valid.
  EXPECT_EQ(data->DoCarveAtPixel(c.centre.x, c.centre.y, c.radius), c.carvedCells > 0);
  EXPECT_EQ(CarvedTotal(*data), c.carvedCells);
  for (const Vector2Int cell : c.carved) EXPECT_TRUE(IsCarved(*data, cell.x, cell.y)) << cell;
  for (const Vector2Int cell : c.untouched) EXPECT_FALSE(IsCarved(*data, cell.x, cell.y)) << cell;
  EXPECT_EQ(DirtyBlocks(*data), c.dirty);

  // The same disc again changes nothing and dirties nothing.
  MarkAllClean(*data);
  EXPECT_FALSE(data->DoCarveAtPixel(c.centre.x, c.centre.y, c.radius));
  EXPECT_TRUE(DirtyBlocks(*data).empty());
}

// A cell is in the disc when dx * dx + dy * dy is at most the squared radius, which gives 81 cells
// for radius 5. Centred at (-3, 10), that disc keeps only columns 0, 1 and 2, with 9, 7 and 1
// cells: 17. A block that the disc's square overlaps but its cells miss stays clean, as [0][0]
// does for the disc at (64, 64).
INSTANTIATE_TEST_SUITE_P(
    Discs, CarveTableTest,
    ::testing::Values(
        CarveCase{"RadiusZeroIsOneCell", {100, 100}, 0, 1, {{100, 100}}, {{101, 100}, {100, 99}}, {{1, 1}}},
        // (64, 63) is at exactly the radius, in the block to the right.
        CarveCase{"RimCellInTheNextBlock", {60, 60}, 5, 81, {{64, 63}, {60, 65}, {55, 60}, {65, 60}}, {{64, 64}, {66, 60}},
                  {{0, 0}, {1, 0}, {0, 1}}},
        CarveCase{"CentreOnABlockCorner", {64, 64}, 1, 5, {{63, 64}, {64, 63}, {65, 64}, {64, 65}}, {{63, 63}},
                  {{0, 1}, {1, 0}, {1, 1}}},
        CarveCase{"CentreLeftOfTheGrid", {-3, 10}, 5, 17, {{0, 14}, {0, 6}, {1, 13}, {2, 10}}, {{3, 10}, {2, 11}},
                  {{0, 0}}},
        CarveCase{"TopRightCorner", {511, 511}, 2, 6, {{509, 511}, {511, 509}, {510, 510}}, {{509, 510}}, {{7, 7}}},
        CarveCase{"BelowTheGridOutOfReach", {80, -30}, 29, 0, {}, {{80, 0}}, {}},
        CarveCase{"BelowTheGridJustReaching", {80, -30}, 30, 1, {{80, 0}}, {{79, 0}, {81, 0}}, {{1, 0}}}),
    [](const ::testing::TestParamInfo<CarveCase>& param) { return param.param.name; });

TEST_F(WoodDataTest, NegativeRadiusCarvesNothing) {
  const std::unique_ptr<WoodData> data = MakeWood(SolidWood());
  // Squaring loses the sign: -5 would act like 5 and carve 81 cells if only squares were compared.
  EXPECT_FALSE(data->DoCarveAtPixel(100, 100, -5));
  EXPECT_EQ(CarvedTotal(*data), 0);
}

TEST_F(WoodDataTest, NormalizedCarveRoundsHalvesToEvenAndFloorsTheRadius) {
  const std::unique_ptr<WoodData> data = MakeWood(SolidWood());
  // 100.5 cells rounds to 100; 0.9 cells of radius floors to 0.
  EXPECT_TRUE(data->DoCarveAtNormPos(Vector2(100.5f / 512, 10.0f / 512), 0.9f / 512));
  // A radius rounded up to 1 would have carved 5 cells here.
  EXPECT_EQ(CarvedTotal(*data), 1);
  EXPECT_TRUE(IsCarved(*data, 100, 10));
  EXPECT_TRUE(data->DoCarveAtNormPos(Vector2(0.5f, 0.5f), 0.01f));  // radius floor(5.12) = 5
  EXPECT_EQ(CarvedTotal(*data), 1 + 81);
}

TEST_F(WoodDataTest, InfiniteRadiusFromAFlatBoxCarvesEverythingSafely) {
  const std::unique_ptr<WoodData> data = MakeWood(SolidWood());
  // Infinity has no int value, so this radius cannot go through the plain floor and cast that a
  // finite one can.
  EXPECT_TRUE(data->DoCarveAtNormPos(Vector2(0.5f, 0.5f), std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(data->IsFullyCarved());
  EXPECT_FALSE(data->DoCarveAtNormPos(Vector2(std::numeric_limits<float>::quiet_NaN(), 0.5f), 0.1f));
}

// 0.99 * 262144 is 259522.56, so 259522 cells fall short and 259523 is the first count to pass.
TEST_F(WoodDataTest, CompletionTurnsTrueAt259523CarvedCells) {
  const std::unique_ptr<WoodData> data = MakeWood(SolidWood());
  int carved = 0;
  // The target is a running total, not an amount to add. Each call scans again from (0, 0), and
  // CarveAt returns true only for a newly carved cell, so earlier ones are passed over uncounted.
  const auto carveUpTo = [&](int target) {
    for (int x = 0; x < 512 && carved < target; ++x) {
      for (int y = 0; y < 512 && carved < target; ++y) {
        if (data->coverSpatials[static_cast<std::size_t>(x / 64)][static_cast<std::size_t>(y / 64)].CarveAt(x, y)) {
          ++carved;
        }
      }
    }
  };
  carveUpTo(259522);
  EXPECT_FALSE(data->IsFullyCarved(0.99f));
  carveUpTo(259523);
  EXPECT_TRUE(data->IsFullyCarved(0.99f));
  EXPECT_FALSE(data->IsFullyCarved(1.0f));
  // With 2621 cells left this is still false: the default threshold is stricter than 0.99.
  EXPECT_FALSE(data->IsFullyCarved());
  carveUpTo(kCells);
  EXPECT_TRUE(data->IsFullyCarved(1.0f));
  EXPECT_TRUE(data->IsFullyCarved());
}

TEST_F(WoodDataTest, CellsOutsideTheWoodStartCarvedAndCount) {
  // A 2 x 2 mask without its top right pixel: that quarter is precarved.
  const std::unique_ptr<WoodData> data = MakeWood(WoodFromMask(MaskGrid({"#.", "##"})));
  int precarved = 0;
  for (const auto& column : data->coverSpatials) {
    for (const WoodData::CoverSpatial& block : column) {
      precarved += block.precarvedCount;
      // Precarved cells are part of carvedCount, so they count towards completion from the start.
      EXPECT_EQ(block.carvedCount, block.precarvedCount);
      EXPECT_TRUE(block.dirty);
    }
  }
  // Each mask pixel covers 256 x 256 cells, here exactly 16 whole blocks.
  EXPECT_EQ(precarved, 65536);
  EXPECT_TRUE(IsCarved(*data, 256, 256));
  EXPECT_FALSE(IsCarved(*data, 255, 256));
  EXPECT_EQ(BlockOf(*data, 300, 300).carvedRatio(), 1.0f);
  EXPECT_EQ(BlockOf(*data, 0, 0).carvedRatio(), 0.0f);
}

TEST_F(WoodDataTest, MaskOfAnotherSizeIsReadAtTheFlooredPixel) {
  // 3 x 2 mask with pixel (1, 0) outside: grid cells x in [171, 341], y < 256.
  const std::unique_ptr<WoodData> data = MakeWood(WoodFromMask(MaskGrid({"###", "#.#"})));
  // The mask column is floor(3 * x / 512): 170 gives 510 / 512, column 0, while 171 gives 513 /
  // 512, column 1. Column 1 lasts until 341 (1023 / 512), and 342 starts column 2.
  EXPECT_FALSE(IsCarved(*data, 170, 0));
  EXPECT_TRUE(IsCarved(*data, 171, 0));
  EXPECT_TRUE(IsCarved(*data, 341, 255));
  EXPECT_FALSE(IsCarved(*data, 342, 0));
  EXPECT_FALSE(IsCarved(*data, 200, 256));
  EXPECT_EQ(CarvedTotal(*data), 171 * 256);
}

// The cover box of these tests: x and z from -4 to 4, y from 0 to 1, so
// block [0, 0] spans x and z from -4 to -3.
const Bounds kCover(Vector3(0, 0.5f, 0), Vector3(8, 1, 8));

TEST_F(WoodDataTest, FullBlockHasASquareTopAndFourOutwardWalls) {
  const std::unique_ptr<WoodData> data = MakeWood(SolidWood());
  data->UpdateCoverMesh(kCover);
  const WoodData::CoverSpatial& block = data->coverSpatials[0][0];
  EXPECT_FALSE(block.dirty);
  ASSERT_EQ(block.meshes().size(), 1u);
  const engine::Mesh& mesh = *block.meshes()[0];
  EXPECT_EQ(mesh.name(), "cover-spatial_0-0_0");
  EXPECT_EQ(data->coverSpatials[2][5].meshes()[0]->name(), "cover-spatial_2-5_0");
  // The top has 4 vertices and each of the four walls has 4 of its own, so that normals and uv2
  // can change sharply at the edges.
  ASSERT_EQ(mesh.vertexCount(), 4 + 16);
  ASSERT_EQ(mesh.triangles().size(), 6u + 4u * 6u);

  const auto vertices = mesh.vertices();
  const auto normals = mesh.normals();
  const auto uv = mesh.uv();
  const auto uv2 = mesh.uv2();
  std::set<std::pair<float, float>> topCorners;
  for (int i = 0; i < 4; ++i) {
    const Vector3 v = vertices[static_cast<std::size_t>(i)];
    EXPECT_EQ(v.y, 1.0f);
    topCorners.insert({v.x, v.z});
    EXPECT_EQ(normals[static_cast<std::size_t>(i)], Vector3::up);
    // The uv runs over the whole cover box, not the block, so this block uses only 0 to 1/8.
    EXPECT_EQ(uv[static_cast<std::size_t>(i)], Vector2((v.x + 4) / 8, (v.z + 4) / 8));
    EXPECT_EQ(uv2[static_cast<std::size_t>(i)], Vector2(0, 0));
  }
  EXPECT_EQ(topCorners, (std::set<std::pair<float, float>>{{-4, -4}, {-3, -4}, {-3, -3}, {-4, -3}}));
  // uv2.x tells the surfaces apart: 0 on the top, 1 on the walls.
  for (std::size_t i = 4; i < 20; ++i) EXPECT_EQ(uv2[i], Vector2(1, 0));

  const Vector3 centre(-3.5f, 0.5f, -3.5f);
  std::set<std::pair<int, int>> wallDirections;
  const auto tris = mesh.triangles();
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    const Vector3 a = vertices[static_cast<std::size_t>(tris[t])];
    const Vector3 b = vertices[static_cast<std::size_t>(tris[t + 1])];
    const Vector3 c = vertices[static_cast<std::size_t>(tris[t + 2])];
    // Front faces wind clockwise to the viewer, so this is their outward side.
    const Vector3 front = Vector3::Cross(b - a, c - a).Normalized();
    const Vector3 normal = normals[static_cast<std::size_t>(tris[t])];
    // The winding and the stored normal must agree, since the side a triangle shows and its
    // shading come from different data.
    EXPECT_GT(Vector3::Dot(front, normal), 0.99f) << "triangle " << t / 3;
    // The first six indices are the two top triangles; the walls follow.
    if (t < 6) {
      EXPECT_EQ(front, Vector3::up);
      continue;
    }
    EXPECT_GT(Vector3::Dot(front, (a + b + c) / 3.0f - centre), 0.0f) << "wall triangle " << t / 3 << " faces inward";
    // The cast truncates, so a wall normal has to be exactly 1 or -1 along its axis; 0.999 would
    // become 0 and spoil the set.
    wallDirections.insert({static_cast<int>(normal.x), static_cast<int>(normal.z)});
  }
  EXPECT_EQ(wallDirections, (std::set<std::pair<int, int>>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}));
  EXPECT_EQ(mesh.bounds().min(), Vector3(-4, 0, -4));
  EXPECT_EQ(mesh.bounds().max(), Vector3(-3, 1, -3));
}

TEST_F(WoodDataTest, HoleWallsFaceIntoTheHole) {
  const std::unique_ptr<WoodData> data = MakeWood(SolidWood());
  data->DoCarveAtPixel(32, 32, 6);
  data->UpdateCoverMesh(kCover);
  const engine::Mesh& mesh = *data->coverSpatials[0][0].meshes()[0];
  const Vector3 holeCentre(-4.0f + 32.0f / 64.0f, 0.5f, -4.0f + 32.0f / 64.0f);
  const auto vertices = mesh.vertices();
  const auto tris = mesh.triangles();
  int holeWallTriangles = 0;
  for (std::size_t t = 0; t < tris.size(); t += 3) {
    const Vector3 a = vertices[static_cast<std::size_t>(tris[t])];
    const Vector3 b = vertices[static_cast<std::size_t>(tris[t + 1])];
    const Vector3 c = vertices[static_cast<std::size_t>(tris[t + 2])];
    const Vector3 mid = (a + b + c) / 3.0f;
    // A wall triangle's middle lies a sixth above or below the centre height. Six cells out, 6 /
    // 64 = 0.094, that makes a distance of about 0.19, inside the limit, while the outer walls are
    // at least 0.5 away.
    if (mid.y == 1.0f || (mid - holeCentre).Magnitude() > 0.2f) continue;  // top face, outer walls
    ++holeWallTriangles;
    const Vector3 front = Vector3::Cross(b - a, c - a).Normalized();
    EXPECT_LT(Vector3::Dot(front, mid - holeCentre), 0.0f);
    EXPECT_GT(Vector3::Dot(front, mesh.normals()[static_cast<std::size_t>(tris[t])]), 0.99f);
  }
  // Without this the test would pass even if the loop had skipped every triangle.
  EXPECT_GT(holeWallTriangles, 0);
}

TEST_F(WoodDataTest, OnlyDirtyBlocksAreRebuiltAndMeshesKeepTheirIdentity) {
  const std::unique_ptr<WoodData> data = MakeWood(SolidWood());
  data->UpdateCoverMesh(kCover);
  const engine::Mesh* first = data->coverSpatials[0][0].meshes()[0].get();
  const std::uint64_t untouchedVersion = data->coverSpatials[5][5].meshes()[0]->version();

  // Split block [0, 0] in two by a carved band: two regions, two meshes.
  for (int y = 0; y < 64; ++y) data->DoCarveAtPixel(32, y, 1);
  // The band clears columns 31 to 33, leaving 0 to 30 and 34 to 63 as separate regions. The first
  // reuses the existing mesh and the second adds one.
  data->UpdateCoverMesh(kCover);
  ASSERT_EQ(data->coverSpatials[0][0].meshes().size(), 2u);
  EXPECT_EQ(data->coverSpatials[0][0].meshes()[0].get(), first);
  EXPECT_EQ(data->coverSpatials[0][0].meshes()[1]->name(), "cover-spatial_0-0_1");
  // An unchanged version shows that the clean block's mesh was not written again, which its
  // pointer alone could not show.
  EXPECT_EQ(data->coverSpatials[5][5].meshes()[0]->version(), untouchedVersion);

  // Carving the whole block empties both meshes and keeps them.
  data->DoCarveAtPixel(32, 32, 46);
  // The farthest cell, (0, 0), is at squared distance 2048. Radius 46 reaches it with 2116, while
  // 45 would stop at 2025 and leave the corner standing.
  data->UpdateCoverMesh(kCover);
  ASSERT_EQ(data->coverSpatials[0][0].meshes().size(), 2u);
  EXPECT_EQ(data->coverSpatials[0][0].meshes()[0].get(), first);
  EXPECT_EQ(data->coverSpatials[0][0].meshes()[0]->vertexCount(), 0);
  EXPECT_EQ(data->coverSpatials[0][0].meshes()[1]->vertexCount(), 0);
}

TEST_F(WoodDataTest, NeighbouringBlocksMeetWithoutAGap) {
  const std::unique_ptr<WoodData> data = MakeWood(SolidWood());
  data->UpdateCoverMesh(kCover);
  float leftMaxX = -100;
  for (const Vector3 v : data->coverSpatials[0][0].meshes()[0]->vertices()) leftMaxX = std::max(leftMaxX, v.x);
  float rightMinX = 100;
  for (const Vector3 v : data->coverSpatials[1][0].meshes()[0]->vertices()) rightMinX = std::min(rightMinX, v.x);
  // The left block has to end where column 64 begins, at -3. Ending at the lower corner of column
  // 63 would give -3.015625, a gap one cell wide.
  EXPECT_EQ(leftMaxX, rightMinX);
}

TEST_F(WoodDataTest, DestroyFreesEveryMesh) {
  const std::unique_ptr<WoodData> data = MakeWood(SolidWood());
  data->UpdateCoverMesh(kCover);
  data->bottomData.CreateMeshStep1(kCover);
  // Both references are taken before Destroy, which empties the lists they are read from. They do
  // not keep the meshes alive and turn false once those are gone.
  const engine::Ref<engine::Mesh> cover(data->coverSpatials[3][4].meshes()[0].get());
  const engine::Ref<engine::Mesh> wood(data->bottomData.woodMesh.get());
  ASSERT_TRUE(cover);
  ASSERT_TRUE(wood);
  data->Destroy();
  EXPECT_FALSE(cover);
  EXPECT_FALSE(wood);
  EXPECT_TRUE(data->coverSpatials[3][4].meshes().empty());
}

}  // namespace
