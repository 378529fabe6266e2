#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/math/Color32.h"
#include "engine/render/Texture2D.h"
#include "tests/workpiece/GridFixtures.h"
#include "workpiece/WoodData.h"
#include "workpiece/WoodInputData.h"
#include "workpiece/support/TexToMesh.h"

namespace {

using engine::Bounds;
using engine::Vector2Int;
using engine::Vector3;
using Support::BoolGrid;
using workpiecetest::MaskGrid;
using workpiecetest::SolidWood;
using workpiecetest::WoodFromMask;

// The bottom box: x and z from -1 to 1, y from -0.1 to 0.1.
const Bounds kBottom(Vector3(0, 0, 0), Vector3(2, 0.2f, 2));

BoolGrid Band(int width, int height, int x0, int x1, int y0, int y1) {
  BoolGrid grid(width, height);
  for (int x = x0; x <= x1; ++x) {
    for (int y = y0; y <= y1; ++y) grid.Set(x, y, true);
  }
  return grid;
}

class BottomDataTest : public ::testing::Test {
 protected:
  void SetUp() override { Support::TexToMesh::ResetScratch(); }
};

struct CellCase {
  Vector2Int cell;
  bool wood;     // woodCarve
  bool outside;  // outsideCarve
  bool inside;   // insideCarve
};

TEST_F(BottomDataTest, GridsReadMasksOfOtherSizesAtTheFlooredPixel) {
  // Wood 4 x 4 without its top right pixel: cells x, y >= 384 are outside.
  // Product 3 x 1 with only its right pixel: cells x >= 342 (3 x / 512 >= 2).
  const WoodInputData wood = WoodFromMask(MaskGrid({"###.", "####", "####", "####"}));
  const BoolGrid product = MaskGrid({"..#"});
  const WoodData::BottomData bottom(wood, product);
  EXPECT_EQ(bottom.width, 512);
  EXPECT_EQ(bottom.height, 512);
  const std::vector<CellCase> cases{
      {{10, 10}, false, false, true},    // wood outside the product
      {{341, 200}, false, false, true},  // last cell before the product
      {{342, 200}, false, true, false},  // first product cell
      {{511, 383}, false, true, false},
      {{383, 511}, false, true, false},
      {{300, 511}, false, false, true},
      {{384, 384}, true, true, true},  // outside the wood
      {{511, 511}, true, true, true},
  };
  for (const CellCase& c : cases) {
    EXPECT_EQ(bottom.woodCarve(c.cell), c.wood) << c.cell;
    EXPECT_EQ(bottom.outsideCarve(c.cell), c.outside) << c.cell;
    EXPECT_EQ(bottom.insideCarve(c.cell), c.inside) << c.cell;
  }
  EXPECT_EQ(bottom.woodMesh, nullptr);
}

TEST_F(BottomDataTest, WoodMeshIsTheLargestPieceOfTheWood) {
  // Two pieces: the left column of the mask is wider than the right.
  const WoodInputData wood = WoodFromMask(MaskGrid({"##.#", "##.#"}));
  WoodData::BottomData bottom(wood, BoolGrid(1, 1, false));
  bottom.CreateMeshStep1(kBottom);
  ASSERT_NE(bottom.woodMesh, nullptr);
  EXPECT_EQ(bottom.woodMesh->name(), "wood");
  ASSERT_GT(bottom.woodMesh->vertexCount(), 0);
  EXPECT_EQ(bottom.woodMesh->bounds().min(), Vector3(-1, -0.1f, -1));
  // Cells map to their lower corner, so the piece's last column, 255, ends
  // at 255 / 512: only the grid's own last column reaches the far side.
  EXPECT_EQ(bottom.woodMesh->bounds().max(), Vector3(-1 + 2 * 255.0f / 512, 0.1f, 1));
  EXPECT_FLOAT_EQ(bottom.woodMesh->uv()[0].x, (bottom.woodMesh->vertices()[0].x + 1) / 2);
}

TEST_F(BottomDataTest, GuideLoopIsTheProductOutlineOnTheTopPlaneAndOpen) {
  WoodData::BottomData bottom(SolidWood(), Band(512, 512, 100, 299, 100, 299));
  std::optional<std::vector<Vector3>> guide;
  bottom.CreateMeshStep2(kBottom, guide);
  ASSERT_TRUE(guide.has_value());
  const float lo = -1 + 2 * 100.0f / 512;
  const float hi = -1 + 2 * 299.0f / 512;
  EXPECT_EQ(*guide, (std::vector<Vector3>{{lo, 0.1f, lo}, {hi, 0.1f, lo}, {hi, 0.1f, hi}, {lo, 0.1f, hi}}));

  // The waste surrounds the product: its mesh has walls along both outlines.
  ASSERT_NE(bottom.outsideMesh, nullptr);
  ASSERT_NE(bottom.insideMesh, nullptr);
  EXPECT_EQ(bottom.outsideMesh->name(), "outside");
  EXPECT_EQ(bottom.insideMesh->name(), "inside");
  // The hole loop runs through the waste cells beside the product, which
  // skip its corners diagonally: 8 corners. Top: 4 + 8 vertices; walls:
  // 4 + 8 segments of 4 vertices.
  EXPECT_EQ(bottom.outsideMesh->vertexCount(), 12 + 48);
  EXPECT_EQ(bottom.insideMesh->vertexCount(), 4 + 16);
}

TEST_F(BottomDataTest, ProductCoveringTheWoodLeavesTheWasteEmpty) {
  WoodData::BottomData bottom(SolidWood(), BoolGrid(1, 1, true));
  std::optional<std::vector<Vector3>> guide;
  bottom.CreateMeshStep2(kBottom, guide);
  ASSERT_NE(bottom.outsideMesh, nullptr);
  EXPECT_EQ(bottom.outsideMesh->vertexCount(), 0);
  EXPECT_EQ(bottom.insideMesh->vertexCount(), 4 + 16);
  ASSERT_TRUE(guide.has_value());
  EXPECT_EQ(guide->size(), 4u);
  EXPECT_EQ(guide->front(), Vector3(-1, 0.1f, -1));
}

TEST_F(BottomDataTest, SplitWasteBakesOnlyItsLargestPiece) {
  // The product is a band x 200..300: waste 200 columns on the left, 211 on
  // the right.
  WoodData::BottomData bottom(SolidWood(), Band(512, 1, 200, 300, 0, 0));
  std::optional<std::vector<Vector3>> guide;
  bottom.CreateMeshStep2(kBottom, guide);
  ASSERT_GT(bottom.outsideMesh->vertexCount(), 0);
  const float rightEdge = -1 + 2 * 301.0f / 512;
  for (const Vector3 v : bottom.outsideMesh->vertices()) EXPECT_GE(v.x, rightEdge);
  ASSERT_TRUE(guide.has_value());
}

TEST_F(BottomDataTest, NoProductPieceGivesNoGuideLoop) {
  // The product's area lies outside the wood.
  WoodData::BottomData bottom(WoodFromMask(MaskGrid({"#.", "#."})), MaskGrid({".#", ".#"}));
  std::optional<std::vector<Vector3>> guide = std::vector<Vector3>{Vector3::one};
  bottom.CreateMeshStep2(kBottom, guide);
  EXPECT_FALSE(guide.has_value());
  EXPECT_EQ(bottom.insideMesh->vertexCount(), 0);
}

TEST_F(BottomDataTest, BakeOfAGridWithoutRegionLeavesTheMeshAsItWas) {
  WoodData::BottomData bottom(SolidWood(), BoolGrid(1, 1, true));
  engine::Mesh mesh("kept");
  const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  mesh.SetVertices(vertices);
  EXPECT_EQ(bottom.Bake(BoolGrid(512, 512, true), mesh, kBottom), nullptr);
  EXPECT_EQ(mesh.vertexCount(), 3);
}

TEST_F(BottomDataTest, LargestRegionTheTriangulatorRefusesLeavesAnEmptyMesh) {
  // A frame two cells wide: the tracer steps from its outer border onto its
  // inner border and back across, so its outline crosses itself.
  const BoolGrid frame = workpiecetest::CarveGrid({
      "############",
      "############",
      "##........##",
      "##.######.##",
      "##.######.##",
      "##.######.##",
      "##.######.##",
      "##.######.##",
      "##.######.##",
      "##........##",
      "############",
      "############",
  });
  BoolGrid carved(512, 512, true);
  for (int x = 0; x < frame.width(); ++x) {
    for (int y = 0; y < frame.height(); ++y) carved.Set(x + 100, y + 100, frame(x, y));
  }
  WoodData::BottomData bottom(SolidWood(), BoolGrid(1, 1, true));
  engine::Mesh mesh("refused");
  const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  mesh.SetVertices(vertices);
  engine::LogCapture log;
  const Support::TexMeshData::PixelRegion* region = nullptr;
  EXPECT_NO_THROW(region = bottom.Bake(carved, mesh, kBottom));
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->area, 80);
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be triangulated"));
}

TEST_F(BottomDataTest, WoodInputReadsGreyAtLeastHalfAsInsideRowsFromTheBottom) {
  engine::Texture2D mask(3, 2);
  std::vector<engine::Color32> pixels(6, engine::Color32(0, 0, 0, 255));
  pixels[2] = engine::Color32(128, 128, 128, 255);  // (2, 0): bottom right
  pixels[3] = engine::Color32(127, 127, 127, 255);  // (0, 1)
  pixels[4] = engine::Color32(0, 255, 0, 255);      // (1, 1): grey 0.587
  pixels[5] = engine::Color32(255, 0, 0, 255);      // (2, 1): grey 0.299
  mask.SetPixels32(pixels);
  const WoodInputData wood(mask);
  EXPECT_EQ(wood.width, 3);
  EXPECT_EQ(wood.height, 2);
  ASSERT_EQ(wood.inArea.size(), Vector2Int(3, 2));
  EXPECT_TRUE(wood.inArea(2, 0));
  EXPECT_FALSE(wood.inArea(0, 0));
  EXPECT_FALSE(wood.inArea(0, 1));
  EXPECT_TRUE(wood.inArea(1, 1));
  EXPECT_FALSE(wood.inArea(2, 1));
}

}  // namespace
