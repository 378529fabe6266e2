// Cropping to the visible pixels, scaling content about a pivot, cloning at a
// scale, and the shared clear texture.

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/math/Color32.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "foundation/texture/TextureUtils.h"
#include "foundation/utils/ArrayUtils.h"
#include "foundation/utils/Grid2D.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;
using TarsinExtra::TextureUtils;

// Each pixel's red and green name its column and row (x * 10, y * 10).
std::unique_ptr<Texture2D> Labelled(int w, int h, std::uint8_t alpha = 255) {
  auto tex = std::make_unique<Texture2D>(w, h);
  std::vector<Color32> pixels;
  // Rows go in from y = 0 with x running fastest, so pixel (x, y) sits at x + y * w, the index the
  // tests use. Labels stay distinct while x and y are at most 25, since 26 * 10 no longer fits in
  // a byte.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.emplace_back(x * 10, y * 10, 7, alpha);
  tex->SetPixels32(pixels);
  tex->Apply();
  return tex;
}

// The same label as in Labelled, always opaque, so it also serves to make a chosen pixel visible
// in a transparent texture.
Color32 Label(int x, int y) { return {static_cast<std::uint8_t>(x * 10), static_cast<std::uint8_t>(y * 10), 7, 255}; }

// Visibility goes by alpha: these pixels still have colour, yet with alpha 0 there is no box to
// crop to. A null texture gives null as well.
TEST(TrimTextureTest, FullyTransparentGivesNothing) {
  const auto tex = Labelled(4, 4, 0);
  EXPECT_EQ(TextureUtils::TrimTexture(tex.get()), nullptr);
  EXPECT_EQ(TextureUtils::TrimTexture(nullptr), nullptr);
}

TEST(TrimTextureTest, SingleVisiblePixelGivesOneByOne) {
  auto tex = Labelled(6, 8, 0);
  // No Apply follows, so the crop has to see pixels that were set but not yet uploaded.
  tex->SetPixel(3, 5, Label(3, 5));
  const auto trimmed = TextureUtils::TrimTexture(tex.get());
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->width(), 1);
  EXPECT_EQ(trimmed->height(), 1);
  EXPECT_EQ(trimmed->GetPixels32().front(), Label(3, 5));
}

TEST(TrimTextureTest, BoxOfTwoVisiblePixelsKeepsTheTransparentOnesInside) {
  auto tex = Labelled(6, 4, 0);
  tex->SetPixel(1, 1, Label(1, 1));
  tex->SetPixel(4, 2, Label(4, 2));
  const auto trimmed = TextureUtils::TrimTexture(tex.get());
  ASSERT_NE(trimmed, nullptr);
  // The box includes both corners: columns 1 to 4 and rows 1 to 2 make 4 by 2.
  ASSERT_EQ(trimmed->width(), 4);
  ASSERT_EQ(trimmed->height(), 2);
  const std::vector<Color32> pixels = trimmed->GetPixels32();
  EXPECT_EQ(pixels[0], Label(1, 1));
  EXPECT_EQ(pixels[1], Color32(20, 10, 7, 0));  // source (2, 1), transparent, copied
  EXPECT_EQ(pixels[2], Color32(30, 10, 7, 0));
  // Column 3 of the second row, at 3 + 1 * 4 = 7.
  EXPECT_EQ(pixels[3 + 4], Label(4, 2));
}

TEST(TrimTextureTest, FactoryMakesTheResultAndAWrongSizeIsRefused) {
  auto tex = Labelled(4, 4, 0);
  tex->SetPixel(2, 2, Label(2, 2));
  int calls = 0;
  // The factory is told the cropped size, here 1 by 1, and is called once; its texture becomes the
  // result.
  const auto made = TextureUtils::TrimTexture(tex.get(), [&](int w, int h) {
    ++calls;
    return std::make_unique<Texture2D>(w, h, engine::TextureFormat::RGBA32, true);
  });
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_GT(made->mipmapCount(), 0);

  // A 3 by 3 texture cannot hold the 1 by 1 crop exactly, so the result is dropped with one logged
  // error.
  engine::LogCapture log;
  EXPECT_EQ(TextureUtils::TrimTexture(tex.get(), [](int, int) { return std::make_unique<Texture2D>(3, 3); }),
            nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

struct ScaleCase {
  const char* name;
  float scale;
  std::optional<engine::Vector2> pivot;
  // One list serves both axes because the texture is square and each pivot has equal x and y.
  std::vector<int> sourceOf;  // per column and row; -1 takes the fill
};

TEST(ScaleTextureContentTest, EachTargetPixelTakesTheTruncatedSourceCell) {
  const auto tex = Labelled(4, 4);
  const Color32 fill{1, 2, 3, 4};
  // In pixels, the source is p + (x - p) / scale, where p is the pivot times the size; no pivot
  // means the centre, p = 2 here. At scale 2, x = 3 reads 2 + 1 / 2 = 2.5, cut to 2. At scale 0.5,
  // x = 0 reads 2 - 2 / 0.5 = -2, outside, and x = 3 reads 4, just past the last cell.
  const std::vector<ScaleCase> cases = {
      {"identity", 1, std::nullopt, {0, 1, 2, 3}},
      {"magnified about the centre", 2, std::nullopt, {1, 1, 2, 2}},
      {"shrunk about the centre", 0.5f, std::nullopt, {-1, 0, 2, -1}},
      // 0.4 + (0 - 0.4) / 0.8 = -0.1 truncates to 0, inside.
      {"just below zero truncates to the first cell", 0.8f, engine::Vector2(0.1f, 0.1f), {0, 1, 2, 3}},
      {"pivot at the origin", 2, engine::Vector2(0, 0), {0, 0, 1, 1}},
  };
  for (const ScaleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto scaled = TextureUtils::ScaleTextureContent(tex.get(), c.scale, c.pivot, Color(fill));
    ASSERT_NE(scaled, nullptr);
    ASSERT_EQ(scaled->width(), 4);
    const std::vector<Color32> pixels = scaled->GetPixels32();
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        const int sx = c.sourceOf[static_cast<std::size_t>(x)];
        const int sy = c.sourceOf[static_cast<std::size_t>(y)];
        // Being outside on one axis is enough for the fill. Its colour has a blue of 3, while
        // labels have 7, so the two cannot be confused.
        const Color32 expected = sx < 0 || sy < 0 ? fill : Label(sx, sy);
        EXPECT_EQ(pixels[static_cast<std::size_t>(x + y * 4)], expected) << "at " << x << ", " << y;
      }
    }
  }
}

TEST(ScaleTextureContentTest, BorderIsTransparentByDefault) {
  const auto tex = Labelled(4, 4);
  const auto scaled = TextureUtils::ScaleTextureContent(tex.get(), 0.5f);
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->GetPixels32()[0], Color32(0, 0, 0, 0));
  // Pixel (1, 1) is the first one inside the shrunken picture: 2 + (1 - 2) / 0.5 = 0 on both axes.
  EXPECT_EQ(scaled->GetPixels32()[1 + 4], Label(0, 0));
}

// The product mask (a grid) and its overlay texture are scaled separately;
// they must pick the same cells or the overlay drifts off the mask.
TEST(ScaleTextureContentTest, ChoosesTheSameCellsAsTheGridScaling) {
  // Unequal sides make a mix-up of width and height show, which a square would hide.
  const int w = 7, h = 5;
  const auto tex = Labelled(w, h);
  TarsinExtra::Grid2D<int> labels(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) labels(x, y) = x + y * w;

  struct Case {
    float scale;
    std::optional<engine::Vector2> pivot;
  };
  // Off-centre pivots, a scale that does not divide evenly and a negative one are where two
  // separate calculations would most easily round or clip differently.
  for (const Case c : {Case{2, std::nullopt}, Case{0.5f, std::nullopt}, Case{1.37f, engine::Vector2(0.2f, 0.9f)},
                       Case{0.3f, engine::Vector2(1, 0)}, Case{-1, std::nullopt}}) {
    SCOPED_TRACE(c.scale);
    const auto scaled = TextureUtils::ScaleTextureContent(tex.get(), c.scale, c.pivot, Color(1, 1, 1, 1));
    // The grid marks cells from outside with -1 while the texture gets white, so the two fills are
    // matched up below.
    const auto grid = TarsinExtra::ArrayUtils::Scale2DContent(labels, c.scale, c.pivot, -1);
    ASSERT_NE(scaled, nullptr);
    const std::vector<Color32> pixels = scaled->GetPixels32();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int label = grid(x, y);
        // A label holds x + y * w, so the remainder by w gives the source column and the quotient
        // the source row. Label 9 is column 2, row 1.
        const Color32 expected = label < 0 ? Color32(255, 255, 255, 255) : Label(label % w, label / w);
        EXPECT_EQ(pixels[static_cast<std::size_t>(x + y * w)], expected) << "at " << x << ", " << y;
      }
    }
  }
}

TEST(CloneTextureTest, SameSizeIsAnExactDuplicate) {
  // RGB24 with a mip chain, so a copy rebuilt as a plain RGBA32 texture would fail the checks on
  // format and mip count.
  auto tex = std::make_unique<Texture2D>(3, 2, engine::TextureFormat::RGB24, true);
  tex->SetName("wood");
  tex->SetPixel(2, 1, Color(0.2f, 0.4f, 0.6f));
  tex->Apply();
  const auto copy = TextureUtils::CloneTexture(tex.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->format(), engine::TextureFormat::RGB24);
  EXPECT_EQ(copy->mipmapCount(), tex->mipmapCount());
  EXPECT_EQ(copy->name(), "wood");
  EXPECT_EQ(copy->GetPixels32(), tex->GetPixels32());
  EXPECT_EQ(TextureUtils::CloneTexture(nullptr), nullptr);
}

TEST(CloneTextureTest, ScaledCopyAveragesAndKeepsAtLeastOnePixel) {
  auto tex = std::make_unique<Texture2D>(4, 2);
  // Both rows are alike, so halving averages blocks of 2 by 2 into one pixel each: 0 and 100 give
  // 50, 200 and 250 give 225.
  tex->SetPixels32(std::vector<Color32>{{0, 0, 0, 255}, {100, 0, 0, 255}, {200, 0, 0, 255}, {250, 0, 0, 255},
                                        {0, 0, 0, 255}, {100, 0, 0, 255}, {200, 0, 0, 255}, {250, 0, 0, 255}});
  tex->Apply();
  const auto half = TextureUtils::CloneTexture(tex.get(), 0.5f);
  ASSERT_NE(half, nullptr);
  ASSERT_EQ(half->width(), 2);
  ASSERT_EQ(half->height(), 1);
  EXPECT_EQ(half->GetPixels32(), (std::vector<Color32>{{50, 0, 0, 255}, {225, 0, 0, 255}}));

  // 4 * 0.01 is far below one pixel, and zero or negative scales give no usable size at all; each
  // side is held at one.
  for (const float tiny : {0.01f, 0.0f, -3.0f}) {
    const auto dot = TextureUtils::CloneTexture(tex.get(), tiny);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->width(), 1);
    EXPECT_EQ(dot->height(), 1);
  }
}

TEST(CloneTextureTest, UnreadableTextureIsCopiedFromItsKeptBytes) {
  auto tex = std::make_unique<Texture2D>(4, 2, engine::TextureFormat::RGB24, true);
  tex->SetName("bark");
  tex->SetPixels32(std::vector<Color32>{{0, 0, 0, 255}, {100, 0, 0, 255}, {200, 0, 0, 255}, {250, 0, 0, 255},
                                        {0, 0, 0, 255}, {100, 0, 0, 255}, {200, 0, 0, 255}, {250, 0, 0, 255}});
  // The expected pixels must be read before the next line, which gives up the readable copy.
  const std::vector<Color32> pixels = tex->GetPixels32();
  tex->Apply(true, true);
  ASSERT_FALSE(tex->isReadable());

  // At the same size the format and name survive and the copy is readable again, but it has just
  // the base level, although the source had a mip chain.
  const auto same = TextureUtils::CloneTexture(tex.get());
  ASSERT_NE(same, nullptr);
  EXPECT_TRUE(same->isReadable());
  EXPECT_EQ(same->format(), engine::TextureFormat::RGB24);
  EXPECT_EQ(same->mipmapCount(), 1);
  EXPECT_EQ(same->name(), "bark");
  EXPECT_EQ(same->GetPixels32(), pixels);

  // The third argument asks for an RGBA32 copy with mipmaps even at scale 1. The pixels still
  // match because RGB24 reads back with alpha 255, as the source pixels had.
  const auto forced = TextureUtils::CloneTexture(tex.get(), 1, true);
  ASSERT_NE(forced, nullptr);
  EXPECT_EQ(forced->format(), engine::TextureFormat::RGBA32);
  EXPECT_GT(forced->mipmapCount(), 1);
  EXPECT_EQ(forced->GetPixels32(), pixels);

  // Scaling produces new averaged pixels, so the result is RGBA32 and not the source's RGB24.
  const auto half = TextureUtils::CloneTexture(tex.get(), 0.5f);
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->format(), engine::TextureFormat::RGBA32);
  EXPECT_EQ(half->GetPixels32(), (std::vector<Color32>{{50, 0, 0, 255}, {225, 0, 0, 255}}));

  // The blurred copy goes through the same clone.
  const auto blurred = TextureUtils::CreateBlurTexture(tex.get(), 2);
  ASSERT_NE(blurred, nullptr);
  EXPECT_NE(blurred->GetPixels32(), pixels);
}

// A renderer whose pictures are all one colour.
class SolidPictureBackend final : public engine::RenderBackend {
 public:
  bool ReadPixels(const engine::RenderTexture* source, const engine::RectInt&, std::span<Color32> out) override {
    lastSource = source;
    std::fill(out.begin(), out.end(), Color32(10, 20, 30, 255));
    return true;
  }
  const engine::RenderTexture* lastSource = nullptr;

 protected:
  // Drawing is left empty because the clone only needs to read a picture back.
  void DrawCamera(const engine::CameraView&, std::span<const engine::DrawItem>,
                  const engine::SceneLighting&) override {}
};

TEST(CloneTextureTest, RenderTextureStandInCopiesTheDrawnPicture) {
  engine::RenderTexture target(4, 2, 0);
  Texture2D* standIn = target.colorTexture();
  standIn->SetPixel(0, 0, Color(1, 0, 0, 1));  // the stand-in's own pixels are not the picture
  {
    // With no backend set there is no picture to read, so the copy is clear and does not show the
    // red pixel set above.
    const auto nothingDrawn = TextureUtils::CloneTexture(standIn);
    ASSERT_NE(nothingDrawn, nullptr);
    EXPECT_EQ(nothingDrawn->GetPixel(0, 0), Color::clear);
  }
  SolidPictureBackend backend;
  // The current backend is global, and CloneTexture finds it there without being passed it.
  engine::RenderBackend::SetCurrent(&backend);
  const auto copy = TextureUtils::CloneTexture(standIn);
  const auto half = TextureUtils::CloneTexture(standIn, 0.5f);
  // Cleared before the assertions: a failing ASSERT leaves the test at once, and the global would
  // then point at a destroyed local backend.
  engine::RenderBackend::SetCurrent(nullptr);
  EXPECT_EQ(backend.lastSource, &target);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width(), 4);
  EXPECT_EQ(copy->GetPixels32(), std::vector<Color32>(8, Color32(10, 20, 30, 255)));
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->width(), 2);
  // Averaging equal colours changes nothing, so both pixels of the 2 by 1 copy keep the picture's
  // colour.
  EXPECT_EQ(half->GetPixels32(), std::vector<Color32>(2, Color32(10, 20, 30, 255)));
}

TEST(ClearTextureTest, OneSharedTransparentPixelMadeAgainAfterAReset) {
  // Starts from no shared texture, whatever earlier tests in the same process have left behind.
  TextureUtils::ResetClearTexture();
  Texture2D* clear = TextureUtils::ClearTexture();
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->width(), 1);
  EXPECT_EQ(clear->height(), 1);
  EXPECT_EQ(clear->GetPixels32().front(), Color32(0, 0, 0, 0));
  EXPECT_EQ(TextureUtils::ClearTexture(), clear);
  TextureUtils::ResetClearTexture();
  // Only tests for non-null: the new texture may get the old one's address, so comparing pointers
  // would prove nothing.
  EXPECT_NE(TextureUtils::ClearTexture(), nullptr);
  TextureUtils::ResetClearTexture();
}

}  // namespace
