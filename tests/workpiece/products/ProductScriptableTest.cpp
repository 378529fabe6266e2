/*
 * Checks how a ProductScriptable turns its masks into ProductInputData, which textures that data
 * owns, and where progress is stored. The first inputData() call prepares the data and later calls
 * return the same object until DestroyData() drops it, so a test sets the product's fields before
 * asking. Below scale 1 the data holds shrunken copies that are destroyed with it; at 1 or above
 * it shares the asset's textures and must leave them alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "foundation/utils/ArrayUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/workpiece/products/ProductTextures.h"
#include "workpiece/products/ProductScriptable.h"

namespace {

using engine::PlayerPrefs;
using engine::Ref;
using engine::Texture2D;
using producttest::AlphaTexture;
using producttest::SolidTexture;

class ProductTest : public testsupport::EngineTest {
 protected:
  // A 4 x 4 product, every pixel inside, with two decal masks and an overlay.
  void MakeProduct(float scale, bool withOverlay = true) {
    area = SolidTexture(4, 4, "area");
    decal0 = SolidTexture(4, 4, "base");
    // Opaque in columns 0 and 1 only, which sets it apart from the solid base mask.
    decal1 = AlphaTexture(
        4, 4, [](int x, int) { return x < 2 ? 1.0f : 0.0f; }, "detail");
    if (withOverlay) overlay = SolidTexture(4, 4, "lines");
    product.guid = "fish";
    product.areaMask = area.get();
    product.decalMasks = {decal0.get(), decal1.get()};
    // Null when no overlay was made, which is a valid product.
    product.overlayTexture = overlay.get();
    product.scale = scale;
  }

  // The fixture owns the textures and the product holds plain pointers to them. Members are
  // destroyed in reverse order, so the product goes before the textures it points at.
  std::unique_ptr<Texture2D> area, decal0, decal1, overlay;
  ProductScriptable product;
};

TEST_F(ProductTest, AreaCellsAreAlphaAboveHalfInPixelOrder) {
  // 3 x 2: alphas 0, 127, 128 on the bottom row; the top row all 255 but its last pixel.
  const float alphas[2][3] = {{0, 127 / 255.0f, 128 / 255.0f}, {1, 1, 0}};
  area = AlphaTexture(3, 2, [&](int x, int y) { return alphas[y][x]; });
  // Only the area mask is set: the data can be prepared without decals, overlay or guid.
  product.areaMask = area.get();
  const ProductInputData& data = product.inputData();
  ASSERT_EQ(data.width, 3);
  ASSERT_EQ(data.height, 2);
  // The test is strictly above one half: 127 / 255 is about 0.498 and stays out, 128 / 255 is
  // about 0.502 and is in. Row 0 is the bottom row.
  const bool expected[2][3] = {{false, false, true}, {true, true, false}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(data.inArea(x, y), expected[y][x]) << x << "," << y;
  // The default scale must not lead to copies.
  EXPECT_FALSE(data.isInstancedTextures);
}

TEST_F(ProductTest, HalfScaleKeepsOnlyTheMiddleCellsOfAFullMask) {
  MakeProduct(0.5f);
  const ProductInputData& data = product.inputData();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Half of 4 cells is 2, centred: cells 1 and 2 on each axis, 4 of the 16 in all.
      const bool middle = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      EXPECT_EQ(data.inArea(x, y), middle) << x << "," << y;
    }
  EXPECT_TRUE(data.isInstancedTextures);
}

TEST_F(ProductTest, ScaledOverlayIsACloneDestroyedWithTheData) {
  MakeProduct(0.5f);
  ProductInputData& data = product.inputData();
  ASSERT_NE(data.finalOverlay, nullptr);
  EXPECT_NE(data.finalOverlay, overlay.get());
  EXPECT_EQ(data.finalOverlay->name(), "lines_cloned");
  // Shrunk like the outline: a corner pixel is now uncovered.
  EXPECT_EQ(data.finalOverlay->GetPixel(0, 0).a, 0.0f);
  EXPECT_EQ(data.finalOverlay->GetPixel(1, 1).a, 1.0f);
  // A Ref does not keep its texture alive and reads null once that is destroyed. They are taken
  // now because the data reference is no longer usable after DestroyData().
  const Ref<Texture2D> overlayCopy(data.finalOverlay);
  std::vector<Ref<Texture2D>> decalCopies;
  for (const auto& decal : data.decals) decalCopies.emplace_back(decal->texture);

  product.DestroyData();
  EXPECT_FALSE(product.HasInputData());
  EXPECT_EQ(overlayCopy.get(), nullptr);
  for (const Ref<Texture2D>& copy : decalCopies) EXPECT_EQ(copy.get(), nullptr);
  // The asset's own textures are untouched.
  EXPECT_EQ(overlay->GetPixel(0, 0).a, 1.0f);
}

TEST_F(ProductTest, FullScaleSharesTheAssetTexturesAndDestroysNone) {
  MakeProduct(1.0f);
  ProductInputData& data = product.inputData();
  EXPECT_FALSE(data.isInstancedTextures);
  EXPECT_EQ(data.finalOverlay, overlay.get());
  ASSERT_EQ(data.decals.size(), 2u);
  EXPECT_EQ(data.decals[0]->texture, decal0.get());
  EXPECT_EQ(data.decals[1]->texture, decal1.get());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_TRUE(data.inArea(x, y));
  // Taken before DestroyData() to show that shared textures outlive the data.
  const std::vector<Ref<Texture2D>> assetTextures = {area.get(), decal0.get(), decal1.get(), overlay.get()};
  product.DestroyData();
  for (const Ref<Texture2D>& texture : assetTextures) EXPECT_NE(texture.get(), nullptr);
}

// A scale above 1 neither enlarges nor copies: the corner cell stays inside and the textures stay
// shared.
TEST_F(ProductTest, ScaleAboveOneIsUsedAsIs) {
  MakeProduct(1.5f);
  EXPECT_FALSE(product.inputData().isInstancedTextures);
  EXPECT_TRUE(product.inputData().inArea(0, 0));
}

// Preparing and destroying must both cope with a null overlay, and without logging an error.
TEST_F(ProductTest, ShrunkProductWithoutOverlayPreparesAndDestroys) {
  MakeProduct(0.5f, false);
  ProductInputData& data = product.inputData();
  EXPECT_EQ(data.finalOverlay, nullptr);
  EXPECT_TRUE(data.isInstancedTextures);
  EXPECT_FALSE(data.inArea(0, 0));
  product.DestroyData();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(ProductTest, InputDataIsCachedUntilDestroyedThenRebuilt) {
  MakeProduct(1.0f);
  // Compared by address, so a rebuild with equal contents in a new place would fail.
  ProductInputData* first = &product.inputData();
  EXPECT_EQ(&product.inputData(), first);
  EXPECT_TRUE(first->inArea(3, 3));

  // A changed mask shows only in data prepared afresh.
  area->SetPixel(3, 3, engine::Color(1, 1, 1, 0));
  area->Apply();
  EXPECT_TRUE(product.inputData().inArea(3, 3));
  product.DestroyData();
  EXPECT_FALSE(product.inputData().inArea(3, 3));
  // Drops the data that the line above prepared again; the next call then finds none.
  product.DestroyData();
  product.DestroyData();  // nothing cached: nothing to do
  EXPECT_FALSE(product.HasInputData());
}

TEST_F(ProductTest, ProgressEntriesLiveUnderTheProductsKeys) {
  product.guid = "heart";
  // With nothing stored, the product reads as not started and completed 0 times.
  EXPECT_FALSE(product.HasStarted());
  EXPECT_EQ(product.CompletedTimes(), 0);
  EXPECT_FALSE(product.HasEverCompleted());

  product.SetHasStarted(true);
  product.SetCompletedTimes(2);
  // The guid sits in the middle of the key, so heart gives _prod_heart_start. The flag is stored
  // as a string and the count as an integer; with other keys or types, progress saved earlier
  // would no longer be found.
  EXPECT_EQ(PlayerPrefs::GetString("_prod_heart_start"), "1");
  EXPECT_EQ(PlayerPrefs::GetInt("_prod_heart_complete"), 2);
  EXPECT_TRUE(product.HasStarted());
  EXPECT_TRUE(product.HasEverCompleted());

  // A second guid must not see the entries of the first.
  ProductScriptable other;
  other.guid = "star";
  EXPECT_FALSE(other.HasStarted());
  EXPECT_EQ(other.CompletedTimes(), 0);
}

}  // namespace
