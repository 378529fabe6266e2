/*
 * Compares two readers of a picture's alpha, ReadAlphas and ReadAlphasAbove, with what
 * Texture2D::GetPixels reports for the same picture. Each test builds a small texture, passes it
 * to both readers and looks at the shape and the cells of the grids they fill. Grids that already
 * hold cells go in as well, to show that the old content is replaced. The fixture's log tells
 * whether a read reported an error.
 */
#include "workpiece/support/TextureAlpha.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "foundation/utils/Grid2D.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Texture2D;
using engine::TextureFormat;

class TextureAlphaTest : public testsupport::EngineTest {};

// Every byte value once, in a 16 x 16 picture of the given format, with
// colour channels that differ from the alpha.
std::unique_ptr<Texture2D> MakeAllBytes(TextureFormat format) {
  auto made = std::make_unique<Texture2D>(16, 16, format);
  Texture2D& texture = *made;
  std::uint8_t* bytes = texture.GetRawTextureData().data();
  // Bytes per pixel, from the 256 pixels of the picture: 1024 bytes of RGBA32 give 4.
  const std::size_t bpp = texture.GetRawTextureData().size() / 256;
  for (std::size_t i = 0; i < 256; ++i) {
    std::uint8_t* p = bytes + i * bpp;
    if (format == TextureFormat::RFloat) {
      // Runs from 0 to 0.85, mostly between the steps of 1/255, so rounding to a byte on the way
      // would show.
      const float value = static_cast<float>(i) / 300.0f;
      std::memcpy(p, &value, sizeof value);
      continue;
    }
    for (std::size_t c = 0; c < bpp; ++c) p[c] = static_cast<std::uint8_t>(i * (c + 3) + c);
    // Has to follow the loop, which wrote this byte too. For RGBA32 at i = 1 the loop leaves 3, 5,
    // 7, 9 and this turns the 9 into alpha 1.
    p[bpp - 1] = static_cast<std::uint8_t>(i);
  }
  texture.Apply();
  return made;
}

// The alphas and the cells above a bound are GetPixels' alphas bit for bit,
// in its order, for every byte and every format.
TEST_F(TextureAlphaTest, AlphasAreGetPixelsAlphasInEveryFormat) {
  for (const TextureFormat format :
       {TextureFormat::RGBA32, TextureFormat::RGB24, TextureFormat::R8, TextureFormat::Alpha8, TextureFormat::RFloat}) {
    SCOPED_TRACE(static_cast<int>(format));
    const std::unique_ptr<Texture2D> made = MakeAllBytes(format);
    const Texture2D& texture = *made;
    const std::vector<engine::Color> pixels = texture.GetPixels();
    TarsinExtra::Grid2D<float> alphas;
    Support::ReadAlphas(texture, alphas);
    Support::BoolGrid above;
    Support::ReadAlphasAbove(texture, 0.5f, above);
    ASSERT_TRUE(alphas.HasShape(16, 16));
    ASSERT_EQ(above.width(), 16);
    ASSERT_EQ(above.height(), 16);
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const float want = pixels[static_cast<std::size_t>(y * 16 + x)].a;
        const float got = alphas(x, y);
        // Compares bits, not values: == would let -0 pass for 0.
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << x << "," << y << ": " << got << " vs " << want;
        ASSERT_EQ(above(x, y), want > 0.5f) << x << "," << y;
      }
    }
  }
  // The bound falls between bytes 127 and 128 of an RGBA32 picture.
  const std::unique_ptr<Texture2D> rgba = MakeAllBytes(TextureFormat::RGBA32);
  Support::BoolGrid above;
  Support::ReadAlphasAbove(*rgba, 0.5f, above);
  // 127/255 is about 0.498 and 128/255 about 0.502; the cells are (15, 7) and (0, 8).
  EXPECT_FALSE(above(127 % 16, 127 / 16));
  EXPECT_TRUE(above(128 % 16, 128 / 16));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(TextureAlphaTest, AnUnreadablePictureGivesAnEmptyGridAndAnError) {
  Texture2D texture(4, 3);
  texture.Apply(false, true);
  TarsinExtra::Grid2D<float> alphas(2, 2);
  Support::ReadAlphas(texture, alphas);
  EXPECT_TRUE(alphas.HasShape(0, 0));
  Support::BoolGrid above(2, 2, true);
  Support::ReadAlphasAbove(texture, 0.5f, above);
  EXPECT_EQ(above.cellCount(), 0);
  // One error from each reader.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

// A grid read before keeps nothing of its old shape or values.
TEST_F(TextureAlphaTest, ReadingReshapesTheGrid) {
  Texture2D texture(3, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 3; ++x) texture.SetPixel(x, y, engine::Color(1, 1, 1, x == 2 && y == 4 ? 1.0f : 0.0f));
  texture.Apply();
  // 49 old cells shrink to 15, and 0.5 is neither of the alphas in the picture.
  TarsinExtra::Grid2D<float> alphas(7, 7);
  alphas.Fill(0.5f);
  Support::ReadAlphas(texture, alphas);
  ASSERT_TRUE(alphas.HasShape(3, 5));
  EXPECT_EQ(alphas(2, 4), 1.0f);
  EXPECT_EQ(alphas(0, 0), 0.0f);
  // Here the grid grows from 9 cells to 15, and a leftover true would show at (1, 4).
  Support::BoolGrid above(9, 1, true);
  Support::ReadAlphasAbove(texture, 0.5f, above);
  ASSERT_EQ(above.width(), 3);
  ASSERT_EQ(above.height(), 5);
  EXPECT_TRUE(above(2, 4));
  EXPECT_FALSE(above(1, 4));
}

}  // namespace
