/*
 * Checks the paint decals at two levels: the data object that pairs a texture with its alpha mask,
 * and the scene component that shows paint through a mask. The first group compares mask cells
 * with source pixels and follows who destroys the texture. The second builds a fresh decal for
 * each test, drives its setters and tweens, and reads the outcome back from the renderer and the
 * transform. In both groups Ref handles act as witnesses of lifetime: they keep nothing alive and
 * read null once their object is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "foundation/utils/ArrayUtils.h"
#include "tests/support/EngineFixture.h"
#include "tests/workpiece/products/ProductTextures.h"
#include "workpiece/painting/PaintDecal.h"
#include "workpiece/painting/PaintDecalData.h"
#include "workpiece/painting/PaintDecalTemplate.h"
#include "workpiece/products/ProductScriptable.h"
#include "workpiece/WorkpieceShaders.h"

namespace {

using engine::Ref;
using engine::Texture2D;
using engine::Vector3;
using producttest::AlphaTexture;
using producttest::SolidTexture;

// An uneven pattern, so a shift of one cell shows.
float Pattern(int x, int y) { return ((x * 7 + y * 3) % 5 < 2) ? 1.0f : ((x + y) % 3 == 0 ? 0.4f : 0.0f); }

class DecalDataTest : public testsupport::EngineTest {};

TEST_F(DecalDataTest, FullScaleSharesTheTextureAndReadsItsAlpha) {
  auto mask = AlphaTexture(5, 3, Pattern, "stripes");
  DecalData data(mask.get(), 1.0f);
  EXPECT_EQ(data.texture, mask.get());
  EXPECT_FALSE(data.isInstancedTextures);
  ASSERT_EQ(data.width, 5);
  ASSERT_EQ(data.height, 3);
  // The tolerance is one step of an 8-bit channel, since the alpha has been through a texture.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_NEAR(data.mask(x, y), Pattern(x, y), 1.0f / 255) << x << "," << y;
  // The handle is taken before Destroy, so a non-null read afterwards shows that data at full
  // scale leaves the caller's texture alive.
  const Ref<Texture2D> shared(mask.get());
  data.Destroy();
  EXPECT_NE(shared.get(), nullptr);
}

TEST_F(DecalDataTest, ShrunkMaskIsAClonedCopyDestroyedWithTheData) {
  auto mask = SolidTexture(8, 8, "base");
  // The source is opaque everywhere, so the zero at (0, 0) can only come from shrinking: at half
  // scale the content no longer reaches that corner but still covers (4, 4).
  DecalData data(mask.get(), 0.5f);
  ASSERT_TRUE(data.isInstancedTextures);
  ASSERT_NE(data.texture, mask.get());
  EXPECT_EQ(data.texture->name(), "base_cloned");
  EXPECT_EQ(data.mask(0, 0), 0.0f);
  EXPECT_EQ(data.mask(4, 4), 1.0f);
  const Ref<Texture2D> copy(data.texture);
  data.Destroy();
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(mask->GetPixel(0, 0).a, 1.0f);
}

// The decals of a shrunk product must cover the same cells as its outline:
// both follow ArrayUtils::Scale2DContent's choice of source cells.
TEST_F(DecalDataTest, ShrunkMasksAlignWithTheProductArea) {
  // These scales give the 17 by 12 grid fractional content sizes, such as 17 * 0.5 = 8.5 and 12 *
  // 0.93 = 11.16, so area and mask agree only if they round alike.
  for (float scale : {0.5f, 0.7f, 0.93f}) {
    SCOPED_TRACE(scale);
    auto area = AlphaTexture(17, 12, Pattern, "area");
    ProductScriptable product;
    product.guid = "p";
    product.areaMask = area.get();
    product.decalMasks = {area.get()};
    product.scale = scale;
    const ProductInputData& data = product.inputData();

    const std::vector<engine::Color> pixels = area->GetPixels();
    // Above 0.5 counts as inside, so the pattern's 0.4 cells fall outside. The decal's mask is cut
    // at the same value below.
    const auto original = TarsinExtra::ArrayUtils::To2D(pixels, 17, [](const engine::Color& c) { return c.a > 0.5f; });
    const auto expected = TarsinExtra::ArrayUtils::Scale2DContent(original, scale, std::nullopt, false);
    const DecalData& decal = *data.decals[0];
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 17; ++x) {
        EXPECT_EQ(data.inArea(x, y), expected(x, y)) << x << "," << y;
        EXPECT_EQ(decal.mask(x, y) > 0.5f, expected(x, y)) << x << "," << y;
      }
  }
}

class PaintDecalTest : public testsupport::EngineTest {
 protected:
  // The decal gets bare pointers to the mesh and the material. The fixture owns both and must keep
  // them for as long as the decal is used.
  void SetUp() override {
    mesh = PaintDecalTemplate::CreateSheetMesh({2, 2}, 4);
    material = std::make_unique<engine::Material>(WorkpieceShaders::Decal());
    parent = engine::GameObject::Create("decals");
    decal = PaintDecalTemplate::Build(parent->transform(), mesh.get(), material.get());
  }

  // Reads the values from the renderer instead of the decal's own fields, so a setter that stores
  // a value without sending it on fails the test.
  engine::MaterialPropertyBlock RendererBlock() const {
    engine::MaterialPropertyBlock block;
    decal->mr->GetPropertyBlock(block);
    return block;
  }

  std::unique_ptr<engine::Mesh> mesh;
  std::unique_ptr<engine::Material> material;
  engine::GameObject* parent = nullptr;
  PaintDecal* decal = nullptr;
};

// The tweens' weights are looked up by these constants as indices, so the order of the mesh's
// shape keys must match them.
TEST_F(PaintDecalTest, SheetMeshHasTheTwoShapeKeys) {
  EXPECT_EQ(mesh->blendShapeCount(), 2);
  EXPECT_EQ(mesh->GetBlendShapeIndex("leave"), PaintDecal::LeavingShape);
  EXPECT_EQ(mesh->GetBlendShapeIndex("arrive"), PaintDecal::ArrivingShape);
}

TEST_F(PaintDecalTest, PropertiesReachTheRenderersBlock) {
  auto paint = SolidTexture(2, 2, "paint");
  auto mask = SolidTexture(2, 2, "mask");
  decal->SetPaintTexture(paint.get(), true);
  decal->SetMask(mask.get());
  decal->SetPaintUseMask(false);
  EXPECT_EQ(decal->currentPaints.get(), paint.get());
  EXPECT_EQ(RendererBlock().GetTexture("_PaintTex"), paint.get());
  EXPECT_EQ(RendererBlock().GetTexture("_Mask"), mask.get());
  EXPECT_EQ(RendererBlock().GetFloat("_PaintUseMask"), 0.0f);

  // Shown but not remembered as the current paint.
  auto other = SolidTexture(2, 2, "other");
  decal->SetPaintTexture(other.get(), false);
  EXPECT_EQ(decal->currentPaints.get(), paint.get());
  EXPECT_EQ(RendererBlock().GetTexture("_PaintTex"), other.get());
  EXPECT_EQ(RendererBlock().GetTexture("_Mask"), mask.get());
}

// Neither property may appear in the block: without a current paint the call must leave before it
// writes anything, the mask flag included.
TEST_F(PaintDecalTest, SeparatePaintWithoutCurrentPaintChangesNothing) {
  decal->SeparatePaint();
  EXPECT_EQ(decal->separatedPaints, nullptr);
  EXPECT_FALSE(RendererBlock().HasProperty("_PaintTex"));
  EXPECT_FALSE(RendererBlock().HasProperty("_PaintUseMask"));
}

TEST_F(PaintDecalTest, SeparatePaintKeepsOnlyTheLatestCopy) {
  auto paint = AlphaTexture(3, 3, Pattern, "current");
  decal->SetPaintTexture(paint.get(), true);
  decal->SeparatePaint();
  // Watches the first copy without owning it, so that the second call can be seen to destroy it.
  const Ref<Texture2D> first(decal->separatedPaints.get());
  ASSERT_NE(first.get(), nullptr);
  EXPECT_NE(first.get(), paint.get());
  EXPECT_EQ(first->GetPixels(), paint->GetPixels());
  EXPECT_EQ(RendererBlock().GetTexture("_PaintTex"), first.get());
  EXPECT_EQ(RendererBlock().GetFloat("_PaintUseMask"), 1.0f);

  // The second copy is again made from currentPaints, which the first call did not replace. The
  // older copy must go at this point, or one texture would leak with each call.
  decal->SeparatePaint();
  EXPECT_EQ(first.get(), nullptr);
  ASSERT_NE(decal->separatedPaints, nullptr);
  EXPECT_EQ(RendererBlock().GetTexture("_PaintTex"), decal->separatedPaints.get());
  // The current paint stays the painter's texture.
  EXPECT_EQ(decal->currentPaints.get(), paint.get());

  const Ref<Texture2D> second(decal->separatedPaints.get());
  // Immediate destruction lets the next line check, without running a frame, that the decal takes
  // its last copy with it.
  engine::DestroyImmediate(decal->gameObject());
  EXPECT_EQ(second.get(), nullptr);
}

TEST_F(PaintDecalTest, ComeInPutsTheStartPoseAtOnceAndSettlesAtTheOrigin) {
  // A position unlike both ends of the tween, so the check before any frame has run proves that
  // creating the tween sets the start pose.
  decal->transform()->SetLocalPosition({1, 2, 3});
  engine::Sequence arrival = decal->ComeInTween();
  EXPECT_EQ(decal->transform()->localPosition(), PaintDecal::ComeInStart);
  EXPECT_EQ(decal->mr->GetBlendShapeWeight(PaintDecal::ArrivingShape), 100.0f);
  EXPECT_NEAR(arrival.Duration(), 0.55f, 1e-4f);

  // A linear ramp over the whole 0.55 s would be down to 100 * (1 - 0.33 / 0.55) = 40 here, so a
  // weight above 50 shows that the shape key lags behind the move.
  Run(20);  // 0.33 s: moving, the shape key only just started
  EXPECT_GT(decal->mr->GetBlendShapeWeight(PaintDecal::ArrivingShape), 50.0f);
  EXPECT_NE(decal->transform()->localPosition(), PaintDecal::ComeInStart);
  Run(20);  // 0.67 s: done
  EXPECT_EQ(decal->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(decal->mr->GetBlendShapeWeight(PaintDecal::ArrivingShape), 0.0f);
}

TEST_F(PaintDecalTest, ComeOutLeavesToTheSideWithTheLeavingShape) {
  engine::Sequence departure = decal->ComeOutTween();
  EXPECT_NEAR(departure.Duration(), 0.6f, 1e-4f);
  Run(6);  // 0.1 s: shape key moving, the slide not started yet
  EXPECT_GT(decal->mr->GetBlendShapeWeight(PaintDecal::LeavingShape), 0.0f);
  EXPECT_EQ(decal->transform()->localPosition(), Vector3(0, 0, 0));
  // Together with the first 6 frames this makes 42, past the 0.6 s duration, so the end values can
  // be compared exactly.
  Run(36);  // 0.7 s
  EXPECT_EQ(decal->transform()->localPosition(), PaintDecal::ComeOutEnd);
  EXPECT_EQ(decal->mr->GetBlendShapeWeight(PaintDecal::LeavingShape), 100.0f);
}

}  // namespace
