// Checks over the shipped catalogue and the generated pictures: every wood
// shape with every product must give a product piece well inside the wood
// with a guide loop around it, or a level with that pair could not be cut.

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/WoodData.h"
#include "workpiece/WoodInputData.h"
#include "workpiece/products/ProductResources.h"
#include "workpiece/support/TexToMesh.h"

namespace {

using engine::Resources;
using engine::Texture2D;

// The wood shapes the content generator draws.
const std::vector<std::string> kWoodShapes = {"rounded_square", "circle", "shield", "rounded_hexagon", "egg", "plank"};
// Cells of wood every product cell keeps around it (in the 512 grids).
constexpr int kMargin = 8;

// Works on the real catalogue, so a failure points at the content as often as at the code.
class ShippedProductsTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    catalogue = ProductResources::Instance();
    ASSERT_NE(catalogue, nullptr) << Resources::LastError();
  }

  // Normal products first, then special ones. The pointers lead into the catalogue's own lists and
  // hold only while those lists are unchanged.
  std::vector<ProductScriptable*> All() const {
    std::vector<ProductScriptable*> all;
    for (bool special : {false, true})
      for (ProductScriptable& p : catalogue->GetProducts(special)) all.push_back(&p);
    return all;
  }

  ProductResources* catalogue = nullptr;
};

TEST_F(ShippedProductsTest, CatalogueHoldsEnoughWellFormedProducts) {
  EXPECT_GE(catalogue->products.size(), 8u);
  EXPECT_GE(catalogue->specialProducts.size(), 2u);
  std::set<std::string> guids;
  for (ProductScriptable* p : All()) {
    SCOPED_TRACE(p->guid);
    // insert() reports false for a guid already in the set, which covers both lists together.
    EXPECT_TRUE(guids.insert(p->guid).second) << "duplicate guid";
    EXPECT_GT(p->scale, 0.0f);
    // Narrower than the loader, which accepts 1 to 8 layers.
    EXPECT_GE(p->decalMasks.size(), 2u);
    EXPECT_LE(p->decalMasks.size(), 3u);
    EXPECT_NE(p->overlayTexture, nullptr);
    EXPECT_NE(p->icon, nullptr);
  }
}

TEST_F(ShippedProductsTest, DecalMasksStayInsideTheProduct) {
  for (ProductScriptable* p : All()) {
    SCOPED_TRACE(p->guid);
    ProductInputData& data = p->inputData();
    for (std::size_t i = 0; i < data.decals.size(); ++i) {
      const DecalData& decal = *data.decals[i];
      // The same x and y are used in both grids below, which means the same spot only if the sizes
      // agree.
      ASSERT_EQ(decal.width, data.width);
      ASSERT_EQ(decal.height, data.height);
      // Cells above one half let paint through; outside counts those of them that the area does
      // not cover. A decal with no painted cell would pass the outside check, hence the separate
      // check on painted.
      int painted = 0, outside = 0;
      for (int y = 0; y < decal.height; ++y)
        for (int x = 0; x < decal.width; ++x) {
          if (decal.mask(x, y) <= 0.5f) continue;
          ++painted;
          if (!data.inArea(x, y)) ++outside;
        }
      EXPECT_GT(painted, 0) << "decal " << i << " lets no paint through";
      EXPECT_EQ(outside, 0) << "decal " << i;
    }
    // The prepared data stays cached in the product until dropped, so it is released once its
    // references are done with.
    p->DestroyData();
  }
}

TEST_F(ShippedProductsTest, EveryWoodShapeAndProductGiveAPieceWithAGuideLoop) {
  const engine::Bounds bounds(engine::Vector3(0, 0, 0), engine::Vector3(6, 0.4f, 6));
  for (const std::string& shape : kWoodShapes) {
    const Texture2D* mask = Resources::Load<Texture2D>("Wood/Shapes/" + shape);
    ASSERT_NE(mask, nullptr) << Resources::LastError();
    const WoodInputData wood(*mask);
    ASSERT_EQ(wood.width, WoodData::BottomResolution);
    for (ProductScriptable* p : All()) {
      SCOPED_TRACE(shape + " x " + p->guid);
      // Refers into the product's cached data, so DestroyData() has to wait until the end of the
      // loop body.
      const Support::BoolGrid& area = p->inputData().inArea;
      ASSERT_EQ(area.width(), wood.width);
      ASSERT_EQ(area.height(), wood.height);

      int cells = 0, nearEdge = 0;
      for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
          if (!area(x, y)) continue;
          ++cells;
          // Looks at 9 points, the cell itself and those 8 cells away along each axis and
          // diagonal, not at the whole square. Contains() comes first so that no cell off the grid
          // is read: x = 5 gives -3, which counts as near the edge.
          bool inside = true;
          for (int dy = -kMargin; dy <= kMargin && inside; dy += kMargin)
            for (int dx = -kMargin; dx <= kMargin && inside; dx += kMargin)
              inside = wood.inArea.Contains(x + dx, y + dy) && wood.inArea(x + dx, y + dy);
          if (!inside) ++nearEdge;
        }
      EXPECT_GT(cells, 0);
      EXPECT_EQ(nearEdge, 0) << "product cells within " << kMargin << " cells of the wood's edge";

      // Clears the shared grids, so each pair starts from the same state whatever ran before it.
      Support::TexToMesh::ResetScratch();
      WoodData::BottomData bottom(wood, area);
      // The first step has to run before the second, with the same bounds; the second fills in the
      // guide.
      bottom.CreateMeshStep1(bounds);
      std::optional<std::vector<engine::Vector3>> guide;
      bottom.CreateMeshStep2(bounds, guide);
      ASSERT_TRUE(guide.has_value());
      // Fewer than 3 points cannot enclose anything.
      EXPECT_GE(guide->size(), 3u);
      EXPECT_GT(bottom.insideMesh->vertexCount(), 0) << testing::PrintToString(log.Texts(engine::LogLevel::Error));
      EXPECT_GT(bottom.outsideMesh->vertexCount(), 0) << testing::PrintToString(log.Texts(engine::LogLevel::Error));
      // The log is printed when a mesh is empty; clearing it keeps one pair's errors out of the
      // next pair's message.
      log.Clear();
      p->DestroyData();
    }
  }
}

}  // namespace
