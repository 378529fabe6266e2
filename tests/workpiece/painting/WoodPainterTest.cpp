#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Texture2D.h"
#include "tests/support/EngineFixture.h"
#include "tests/workpiece/products/ProductTextures.h"
#include "workpiece/WoodObject.h"
#include "workpiece/WoodObjectTemplate.h"
#include "workpiece/painting/PaintDecalData.h"
#include "workpiece/painting/WoodPainter.h"

namespace {

using engine::Bounds;
using engine::Color;
using engine::Ref;
using engine::Texture2D;
using engine::Vector3;
using WoodPainting::WoodPainter;

using Bytes = std::array<int, 4>;

constexpr int kSize = 64;
// x and z from -1 to 1: world (x, z) maps to pixel ((x + 1) * 32, (z + 1) * 32).
const Bounds kBounds(Vector3(0, 0, 0), Vector3(2, 0.2f, 2));
// 8 pixels at 64 pixels per 2 units.
constexpr float kRadius8 = 0.25f;
// Channels chosen so that x 255 lands mid-way between bytes.
const Color kPaint(0.3f, 0.5f, 0.7f, 1.0f);

Bytes At(const Texture2D* texture, int x, int y) {
  const std::uint8_t* p =
      texture->GetRawTextureData().data() + (static_cast<std::size_t>(y) * texture->width() + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

const Bytes kClear{255, 255, 255, 0};

// The world point at the centre of pixel (x, y).
Vector3 PixelCentre(int x, int y) {
  return {(static_cast<float>(x) + 0.5f) / 32.0f - 1.0f, 0, (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f};
}

class WoodPainterTest : public testsupport::EngineTest {
 protected:
  // Decal layers whose masks hold one value everywhere. The grid is set
  // exactly: through the texture's bytes 0.5 would read 128 / 255.
  void SetupLayers(const std::vector<float>& maskValues, int maskSize = kSize) {
    for (float value : maskValues) {
      maskTextures.push_back(producttest::AlphaTexture(maskSize, maskSize, [value](int, int) { return value; }));
      datas.push_back(std::make_unique<DecalData>(maskTextures.back().get(), 1.0f));
      datas.back()->mask.Fill(value);
    }
    std::vector<DecalData*> layers;
    for (const auto& d : datas) layers.push_back(d.get());
    painter->Setup(layers, kBounds, kSize);
  }

  void SetUp() override { painter = engine::GameObject::Create("painter")->AddComponent<WoodPainter>(); }

  WoodPainter* painter = nullptr;
  std::vector<std::unique_ptr<Texture2D>> maskTextures;
  std::vector<std::unique_ptr<DecalData>> datas;
};

TEST_F(WoodPainterTest, SetupMakesThreeClearTexturesOfTheSize) {
  SetupLayers({1.0f});
  for (Texture2D* texture : {painter->totalPaints(), painter->currentPaints(), painter->glossyPaints()}) {
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), kSize);
    EXPECT_EQ(texture->height(), kSize);
    EXPECT_EQ(texture->mipmapCount(), 1);
    EXPECT_EQ(texture->filterMode, engine::FilterMode::Bilinear);
    EXPECT_EQ(At(texture, 0, 0), kClear);
    EXPECT_EQ(At(texture, kSize - 1, kSize - 1), kClear);
  }
  EXPECT_EQ(painter->totalPaints()->name(), "total");
  EXPECT_EQ(painter->currentPaints()->name(), "current");
  EXPECT_EQ(painter->glossyPaints()->name(), "glossy");
}

TEST_F(WoodPainterTest, AStrokeColoursTheDiscWithTheBrushFalloff) {
  SetupLayers({1.0f});
  painter->Paint(0, PixelCentre(32, 32), kRadius8, kPaint);
  const Texture2D* current = painter->currentPaints();
  // Centre: weight curve(1) = 1, the stroke colour itself.
  EXPECT_EQ(At(current, 32, 32), (Bytes{76, 127, 178, 255}));
  // q = 16 of r^2 = 64: weight 3t^2 - 2t^3 at t = 0.75 = 0.84375.
  EXPECT_EQ(At(current, 36, 32), (Bytes{76, 127, 178, 215}));
  EXPECT_EQ(At(current, 32, 28), (Bytes{76, 127, 178, 215}));
  // On the rim the weight is 0: the colour is taken, no alpha.
  EXPECT_EQ(At(current, 40, 32), (Bytes{76, 127, 178, 0}));
  // Outside the disc (q = 65 > 64) and outside its square.
  EXPECT_EQ(At(current, 40, 33), kClear);
  EXPECT_EQ(At(current, 41, 32), kClear);
  // A full mask lets the same paint onto the product.
  EXPECT_EQ(At(painter->totalPaints(), 36, 32), (Bytes{76, 127, 178, 215}));
  EXPECT_EQ(At(painter->glossyPaints(), 32, 32), kClear);

  // On an empty pixel the alpha is the weight times the colour's alpha:
  // 0.84375 * 0.5 = 0.421875 -> 107.58, in the colour itself.
  painter->Paint(0, PixelCentre(12, 12), kRadius8, Color(0.3f, 0.5f, 0.7f, 0.5f));
  EXPECT_EQ(At(current, 12, 12), (Bytes{76, 127, 178, 127}));
  EXPECT_EQ(At(current, 16, 12), (Bytes{76, 127, 178, 107}));
  EXPECT_EQ(At(painter->totalPaints(), 16, 12), (Bytes{76, 127, 178, 107}));
}

TEST_F(WoodPainterTest, AWeakerStrokeMovesTheColourByTheRatioOfAlphas) {
  SetupLayers({1.0f});
  painter->Paint(0, PixelCentre(32, 32), kRadius8, Color(1, 0, 0, 1));
  painter->Paint(0, PixelCentre(32, 32), kRadius8, Color(0, 0, 1, 0.5f));
  // t = 0.5 / 1: half way from red to blue; the alpha stays at its maximum.
  EXPECT_EQ(At(painter->currentPaints(), 32, 32), (Bytes{127, 0, 127, 255}));
  // A stroke at least as strong replaces the colour.
  painter->Paint(0, PixelCentre(32, 32), kRadius8, Color(0, 1, 0, 1));
  EXPECT_EQ(At(painter->currentPaints(), 32, 32), (Bytes{0, 255, 0, 255}));
  // To the byte, on a painted pixel and on an empty one, on the sheet and
  // the product, also for a colour on whole bytes, which a step from the
  // old colour can leave a hair short of and truncate one byte low.
  const Color wholeBytes(217 / 255.0f, 68 / 255.0f, 82 / 255.0f, 1);
  painter->Paint(0, PixelCentre(32, 32), kRadius8, wholeBytes);
  painter->Paint(0, PixelCentre(12, 12), kRadius8, wholeBytes);
  for (const Texture2D* texture : {painter->currentPaints(), painter->totalPaints()}) {
    SCOPED_TRACE(texture->name());
    EXPECT_EQ(At(texture, 32, 32), (Bytes{217, 68, 82, 255}));
    EXPECT_EQ(At(texture, 12, 12), (Bytes{217, 68, 82, 255}));
  }
}

struct MaskCase {
  float mask;
  bool changes;
  Bytes total;  // the centre pixel of "total" after one stroke of kPaint
};

void PrintTo(const MaskCase& c, std::ostream* os) { *os << "mask " << c.mask; }

class PainterMaskTest : public WoodPainterTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(PainterMaskTest, TheMaskWeighsThePaintOnTheProduct) {
  const MaskCase& c = GetParam();
  SetupLayers({c.mask});
  const std::uint64_t before = painter->totalPaints()->version();
  painter->Paint(0, PixelCentre(32, 32), kRadius8, kPaint);
  EXPECT_EQ(At(painter->totalPaints(), 32, 32), c.changes ? c.total : kClear);
  // The sheet ("current") always takes the whole stroke.
  EXPECT_EQ(At(painter->currentPaints(), 32, 32), (Bytes{76, 127, 178, 255}));
  EXPECT_EQ(painter->totalPaints()->version(), before + 1);
}

// m = Clamp01((mask - 0.5) * 2 + 0.5); at m = 0.5 each channel goes half way
// from the clear white to the stroke.
INSTANTIATE_TEST_SUITE_P(Table, PainterMaskTest,
                         ::testing::Values(MaskCase{0.0f, false, {}}, MaskCase{0.25f, false, {}},
                                           MaskCase{0.5f, true, {165, 191, 216, 127}},
                                           MaskCase{0.75f, true, {76, 127, 178, 255}},
                                           MaskCase{1.0f, true, {76, 127, 178, 255}}));

TEST_F(WoodPainterTest, LayersPaintThroughTheirOwnMasks) {
  SetupLayers({0.0f, 1.0f});
  painter->Paint(0, PixelCentre(20, 20), kRadius8, kPaint);
  EXPECT_EQ(At(painter->totalPaints(), 20, 20), kClear);
  painter->Paint(1, PixelCentre(44, 44), kRadius8, kPaint);
  EXPECT_EQ(At(painter->totalPaints(), 44, 44), (Bytes{76, 127, 178, 255}));
  EXPECT_EQ(painter->layerCount(), 2);
}

TEST_F(WoodPainterTest, AStrokeOverTheEdgePaintsOnlyInsidePixels) {
  SetupLayers({1.0f});
  painter->Paint(0, PixelCentre(0, 0), kRadius8, kPaint);
  EXPECT_EQ(At(painter->currentPaints(), 0, 0), (Bytes{76, 127, 178, 255}));
  EXPECT_EQ(At(painter->currentPaints(), 4, 0)[3], 215);
  EXPECT_EQ(At(painter->currentPaints(), 0, 4)[3], 215);
  EXPECT_EQ(At(painter->currentPaints(), 9, 0), kClear);
}

TEST_F(WoodPainterTest, AStrokeWhollyOutsideChangesNothingButStillUploads) {
  SetupLayers({1.0f});
  const std::vector<std::uint8_t> current(painter->currentPaints()->GetRawTextureData().begin(),
                                          painter->currentPaints()->GetRawTextureData().end());
  const std::uint64_t currentVersion = painter->currentPaints()->version();
  const std::uint64_t totalVersion = painter->totalPaints()->version();
  const std::uint64_t glossyVersion = painter->glossyPaints()->version();
  for (Vector3 p : {Vector3(5, 0, 5), Vector3(-1.3f, 0, 0), Vector3(0, 0, 1.3f)})
    painter->Paint(0, p, kRadius8, kPaint);
  EXPECT_TRUE(std::equal(current.begin(), current.end(), painter->currentPaints()->GetRawTextureData().begin()));
  EXPECT_EQ(At(painter->totalPaints(), 0, 32), kClear);
  EXPECT_EQ(painter->currentPaints()->version(), currentVersion + 3);
  EXPECT_EQ(painter->totalPaints()->version(), totalVersion + 3);
  EXPECT_EQ(painter->glossyPaints()->version(), glossyVersion);
}

TEST_F(WoodPainterTest, TheZSizeSetsThePixelRadiusOfBothAxes) {
  SetupLayers({1.0f});
  // Twice as long in x: u halves, the radius still counts in z's pixels.
  const Bounds wide(Vector3(0, 0, 0), Vector3(4, 0.2f, 2));
  std::vector<DecalData*> layers = {datas[0].get()};
  painter->Setup(layers, wide, kSize);
  painter->Paint(0, Vector3(0, 0, 0), kRadius8, kPaint);
  EXPECT_EQ(At(painter->currentPaints(), 32 + 8, 32)[0], 76);
  EXPECT_EQ(At(painter->currentPaints(), 32 + 9, 32), kClear);
}

TEST_F(WoodPainterTest, ASubPixelRadiusPaintsTheCentrePixelOnly) {
  SetupLayers({1.0f});
  for (float radius : {0.0f, 0.01f}) {
    SCOPED_TRACE(radius);
    painter->ClearCurrentPaints();
    painter->Paint(0, PixelCentre(10, 12), radius, kPaint);
    EXPECT_EQ(At(painter->currentPaints(), 10, 12), (Bytes{76, 127, 178, 255}));
    EXPECT_EQ(At(painter->currentPaints(), 11, 12), kClear);
    EXPECT_EQ(At(painter->currentPaints(), 10, 11), kClear);
  }
  painter->Paint(painter->GetGlossyLayer(), PixelCentre(50, 50), 0.0f, kPaint);
  EXPECT_EQ(At(painter->glossyPaints(), 50, 50), (Bytes{255, 255, 255, 255}));
  EXPECT_EQ(At(painter->glossyPaints(), 51, 50), kClear);
}

TEST_F(WoodPainterTest, BadStrokesPaintNothing) {
  SetupLayers({1.0f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  painter->Paint(0, Vector3(nan, 0, 0), kRadius8, kPaint);
  painter->Paint(0, Vector3(0, 0, 0), nan, kPaint);
  painter->Paint(0, Vector3(0, 0, 0), -kRadius8, kPaint);
  painter->Paint(0, Vector3(inf, 0, 0), kRadius8, kPaint);
  EXPECT_EQ(At(painter->currentPaints(), 32, 32), kClear);
  // A NaN colour channel is written as 0, not as an undefined byte.
  painter->Paint(0, PixelCentre(32, 32), kRadius8, Color(nan, 0.5f, 0.7f, 1));
  EXPECT_EQ(At(painter->currentPaints(), 32, 32), (Bytes{0, 127, 178, 255}));

  // A box without extent along z (or x) has no pixels to map to.
  std::vector<DecalData*> layers = {datas[0].get()};
  painter->Setup(layers, Bounds(Vector3(0, 0, 0), Vector3(2, 0.2f, 0)), kSize);
  painter->Paint(0, Vector3(0, 0, 0), kRadius8, kPaint);
  EXPECT_EQ(At(painter->currentPaints(), 32, 32), kClear);
}

TEST_F(WoodPainterTest, LayerNumbersAroundTheDecalLayers) {
  SetupLayers({1.0f, 1.0f});
  EXPECT_TRUE(painter->IsNormalLayer(-1));
  EXPECT_FALSE(painter->IsGlossyLayer(-1));
  EXPECT_TRUE(painter->IsNormalLayer(1));
  EXPECT_FALSE(painter->IsNormalLayer(2));
  EXPECT_TRUE(painter->IsGlossyLayer(2));
  EXPECT_EQ(painter->GetGlossyLayer(), 2);

  const std::uint64_t version = painter->currentPaints()->version();
  painter->Paint(-1, PixelCentre(32, 32), kRadius8, kPaint);
  painter->Paint(3, PixelCentre(32, 32), kRadius8, kPaint);
  EXPECT_EQ(At(painter->currentPaints(), 32, 32), kClear);
  EXPECT_EQ(At(painter->glossyPaints(), 32, 32), kClear);
  EXPECT_EQ(painter->currentPaints()->version(), version);
}

TEST_F(WoodPainterTest, WithoutDecalLayersLayerZeroIsGlossy) {
  SetupLayers({});
  EXPECT_TRUE(painter->IsGlossyLayer(0));
  EXPECT_FALSE(painter->IsNormalLayer(0));
  painter->Paint(0, PixelCentre(32, 32), kRadius8, kPaint);
  EXPECT_EQ(At(painter->glossyPaints(), 32, 32), (Bytes{255, 255, 255, 255}));
}

TEST_F(WoodPainterTest, GlossIsWhiteWithACubicFalloffWhateverTheColour) {
  SetupLayers({1.0f});
  painter->Paint(painter->GetGlossyLayer(), PixelCentre(32, 32), kRadius8, Color(1, 0, 0, 1));
  const Texture2D* glossy = painter->glossyPaints();
  EXPECT_EQ(At(glossy, 32, 32), (Bytes{255, 255, 255, 255}));
  // (1 - 16 / 64)^3 = 0.421875 -> 107.58
  EXPECT_EQ(At(glossy, 36, 32), (Bytes{255, 255, 255, 107}));
  EXPECT_EQ(At(glossy, 40, 32), (Bytes{255, 255, 255, 0}));
  // Alphas add up.
  painter->Paint(painter->GetGlossyLayer(), PixelCentre(32, 32), kRadius8, Color(1, 0, 0, 1));
  // 0.421875 + 107 / 255 = 0.8415 -> 214.58
  EXPECT_EQ(At(glossy, 36, 32)[3], 214);
  EXPECT_EQ(At(painter->currentPaints(), 32, 32), kClear);
  EXPECT_EQ(At(painter->totalPaints(), 32, 32), kClear);
}

// A coat laid the way the demo bot and a player's back-and-forth lay it,
// with the brush the workpiece ships: rows 1.2 radii apart, discs 0.6 radii
// apart along a row, each row the other way round, over pixels 8..56 in
// both axes.
class EvenCoatTest : public WoodPainterTest {
 protected:
  static constexpr float kRadius20 = 0.625f;  // 20 pixels
  static constexpr int kFrom = 8, kTo = 56, kRowStep = 24, kStep = 12;

  void SetUp() override {
    WoodPainterTest::SetUp();
    const WoodObject* shipped = WoodObjectTemplate::Build();
    painter->paintCurve = shipped->woodPainter->paintCurve;
  }

  // A fresh pair of fully open layers.
  void Restart() {
    maskTextures.clear();
    datas.clear();
    SetupLayers({1.0f, 1.0f});
  }

  // One sweep with its rows moved down by `shift` pixels (the last row held
  // at the edge of the area, as the bot holds it).
  void Sweep(int layer, Color color, int shift) {
    for (int row = 0;; ++row) {
      const int y = std::min(kTo, kFrom + shift + row * kRowStep);
      for (int i = 0; kFrom + i * kStep <= kTo; ++i) {
        const int x = row % 2 == 0 ? kFrom + i * kStep : kTo - i * kStep;
        painter->Paint(layer, PixelCentre(x, y), kRadius20, color);
      }
      if (y == kTo) break;
    }
  }

  // The one colour of every swept pixel of the texture, or a failure.
  static Bytes EvenColour(const Texture2D* texture) {
    const Bytes first = At(texture, kFrom, kFrom);
    for (int y = kFrom; y <= kTo; ++y)
      for (int x = kFrom; x <= kTo; ++x) {
        const Bytes here = At(texture, x, y);
        if (here != first) {
          ADD_FAILURE() << texture->name() << " is uneven: (" << x << ", " << y << ") differs from (" << kFrom
                        << ", " << kFrom << ")";
          return here;
        }
      }
    return first;
  }

  static std::vector<std::uint8_t> BytesOf(const Texture2D* texture) {
    return {texture->GetRawTextureData().begin(), texture->GetRawTextureData().end()};
  }
};

struct CoatCase {
  const char* what;
  Color earlier;  // a full coat of layer 0 first, when its alpha is above 0
  Color color;    // the coat of the layer under test
  Bytes coat;     // its even colour in the swept area, on the sheet and the product
};

TEST_F(EvenCoatTest, AnOpaqueColourSweptTwiceAndHalfARowOffIsOneEvenColour) {
  const CoatCase cases[] = {
      {"mid-way between bytes", Color(0, 0, 0, 0), kPaint, {76, 127, 178, 255}},
      {"on whole bytes", Color(0, 0, 0, 0), Color(217 / 255.0f, 68 / 255.0f, 82 / 255.0f, 1), {217, 68, 82, 255}},
      {"over an earlier layer", Color(1, 0, 0, 1), kPaint, {76, 127, 178, 255}},
  };
  for (const CoatCase& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    int layer = 0;
    if (c.earlier.a > 0) {
      Sweep(0, c.earlier, 0);
      painter->ClearCurrentPaints();  // as the hand-over to the next decal does
      layer = 1;
    }
    Sweep(layer, c.color, 0);
    EXPECT_EQ(EvenColour(painter->totalPaints()), c.coat);
    EXPECT_EQ(EvenColour(painter->currentPaints()), c.coat);
    const std::vector<std::uint8_t> total = BytesOf(painter->totalPaints());
    const std::vector<std::uint8_t> current = BytesOf(painter->currentPaints());

    // The same sweep again and one half a row off change nothing.
    Sweep(layer, c.color, 0);
    Sweep(layer, c.color, kRowStep / 2);
    EXPECT_TRUE(BytesOf(painter->totalPaints()) == total);
    EXPECT_TRUE(BytesOf(painter->currentPaints()) == current);
  }
}

TEST_F(WoodPainterTest, ASameSizeMaskIsUsedWithoutACopy) {
  SetupLayers({1.0f});
  ASSERT_EQ(painter->scaledMasks().size(), 1u);
  EXPECT_EQ(painter->scaledMasks()[0], &datas[0]->mask);
}

TEST_F(WoodPainterTest, ASmallerMaskCoversTwoByTwoPixelsPerCell) {
  maskTextures.push_back(
      producttest::AlphaTexture(32, 32, [](int x, int y) { return x == 3 && y == 5 ? 1.0f : 0.0f; }));
  datas.push_back(std::make_unique<DecalData>(maskTextures.back().get(), 1.0f));
  std::vector<DecalData*> layers = {datas[0].get()};
  painter->Setup(layers, kBounds, kSize);
  const TarsinExtra::Grid2D<float>& scaled = *painter->scaledMasks()[0];
  ASSERT_NE(&scaled, &datas[0]->mask);
  ASSERT_TRUE(scaled.HasShape(kSize, kSize));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool lit = (x == 6 || x == 7) && (y == 10 || y == 11);
      EXPECT_EQ(scaled(x, y), lit ? 1.0f : 0.0f) << x << "," << y;
    }
}

TEST_F(WoodPainterTest, TexturesDieWithThePainter) {
  SetupLayers({1.0f});
  const std::vector<Ref<Texture2D>> textures = {painter->totalPaints(), painter->currentPaints(),
                                                painter->glossyPaints()};
  engine::DestroyImmediate(painter->gameObject());
  for (const Ref<Texture2D>& texture : textures) EXPECT_EQ(texture.get(), nullptr);
}

// The hand-over between decals on the frame clock.
class NextDecalTest : public WoodPainterTest {
 protected:
  void SetUp() override {
    WoodPainterTest::SetUp();
    painter->UseDefaultDecalTemplate({2, 2});
    SetupLayers({1.0f, 0.5f});
  }

  // Steps in frames of 10 ms until done() or seconds have passed; the time taken.
  double RunUntilDone(const bool& done, double seconds) {
    double t = 0;
    while (!done && t < seconds) {
      Step(0.01);
      t += 0.01;
    }
    return t;
  }
};

TEST_F(NextDecalTest, TheFirstDecalArrivesWithTheCurrentPaintAndTheLayersMask) {
  bool done = false;
  painter->NextDecal(0, [&] { done = true; });
  PaintDecal* decal = painter->currentDecal();
  ASSERT_NE(decal, nullptr);
  EXPECT_EQ(decal->transform()->parent(), painter->transform());
  EXPECT_EQ(decal->transform()->localPosition(), PaintDecal::ComeInStart);
  engine::MaterialPropertyBlock block;
  decal->mr->GetPropertyBlock(block);
  EXPECT_EQ(block.GetTexture("_PaintTex"), painter->currentPaints());
  EXPECT_EQ(block.GetTexture("_Mask"), datas[0]->texture);
  EXPECT_EQ(block.GetFloat("_PaintUseMask"), 0.0f);
  EXPECT_EQ(decal->currentPaints.get(), painter->currentPaints());

  // 0.2 s pause + 0.55 s arrival.
  const double t = RunUntilDone(done, 2.0);
  EXPECT_TRUE(done);
  EXPECT_NEAR(t, 0.75, 0.04);
  EXPECT_EQ(decal->transform()->localPosition(), Vector3(0, 0, 0));
}

TEST_F(NextDecalTest, TheLeavingDecalKeepsItsPaintAndIsDestroyedAfterItsSlide) {
  bool first = false;
  painter->NextDecal(0, [&] { first = true; });
  RunUntilDone(first, 2.0);
  painter->Paint(0, PixelCentre(32, 32), kRadius8, kPaint);
  const Ref<PaintDecal> leaving(painter->currentDecal());

  bool second = false;
  painter->NextDecal(1, [&] { second = true; });
  // At once: the old decal shows its own copy of the paint through its mask,
  // "current" is clear, and the new decal is the current one.
  ASSERT_NE(leaving.get(), nullptr);
  ASSERT_NE(leaving->separatedPaints, nullptr);
  EXPECT_EQ(At(leaving->separatedPaints.get(), 32, 32), (Bytes{76, 127, 178, 255}));
  engine::MaterialPropertyBlock block;
  leaving->mr->GetPropertyBlock(block);
  EXPECT_EQ(block.GetTexture("_PaintTex"), leaving->separatedPaints.get());
  EXPECT_EQ(block.GetFloat("_PaintUseMask"), 1.0f);
  EXPECT_EQ(At(painter->currentPaints(), 32, 32), kClear);
  ASSERT_NE(painter->currentDecal(), nullptr);
  EXPECT_NE(painter->currentDecal(), leaving.get());
  const Ref<Texture2D> separated(leaving->separatedPaints.get());

  // 0.2 s pause + 0.6 s slide out, then the object goes.
  double t = 0;
  while (leaving.get() && t < 2.0) {
    Step(0.01);
    t += 0.01;
  }
  EXPECT_EQ(leaving.get(), nullptr);
  EXPECT_EQ(separated.get(), nullptr);
  EXPECT_NEAR(t, 0.8, 0.04);
  EXPECT_FALSE(second);
  // ... + 0.55 s arrival of the next decal: 1.35 s in all.
  t += RunUntilDone(second, 2.0);
  EXPECT_TRUE(second);
  EXPECT_NEAR(t, 1.35, 0.05);
}

TEST_F(NextDecalTest, AnIndexOutsideTheLayersOnlyTakesTheOldDecalAway) {
  bool first = false;
  painter->NextDecal(0, [&] { first = true; });
  RunUntilDone(first, 2.0);
  const Ref<PaintDecal> leaving(painter->currentDecal());
  bool done = false;
  painter->NextDecal(-1, [&] { done = true; });
  EXPECT_EQ(painter->currentDecal(), nullptr);
  const double t = RunUntilDone(done, 2.0);
  EXPECT_TRUE(done);
  EXPECT_NEAR(t, 0.8, 0.04);
  EXPECT_EQ(leaving.get(), nullptr);
  EXPECT_EQ(painter->currentDecal(), nullptr);
}

TEST_F(NextDecalTest, DestroyingThePainterEndsItsHandOverSilently) {
  painter->NextDecal(0, {});
  Run(60);
  ASSERT_NE(painter->currentDecal(), nullptr);
  bool done = false;
  painter->NextDecal(1, [&] { done = true; });
  engine::DestroyImmediate(painter->gameObject());
  Run(120);
  EXPECT_FALSE(done);
}

TEST_F(NextDecalTest, DecalsUnderAnotherParentGoWithThePainter) {
  engine::GameObject* elsewhere = engine::GameObject::Create("decal parent");
  painter->decalParent = elsewhere->transform();
  painter->NextDecal(0, {});
  Run(60);
  const Ref<PaintDecal> leaving(painter->currentDecal());
  ASSERT_NE(leaving.get(), nullptr);
  EXPECT_EQ(leaving->transform()->parent(), elsewhere->transform());
  painter->NextDecal(1, {});
  const Ref<PaintDecal> arriving(painter->currentDecal());
  Step(0.01);  // both on their way
  engine::DestroyImmediate(painter->gameObject());
  Step(0.01);
  EXPECT_EQ(leaving.get(), nullptr);
  EXPECT_EQ(arriving.get(), nullptr);
  EXPECT_EQ(elsewhere->childCount(), 0u);
}

}  // namespace
