// The box blur reads each window from the pass's input (not from pixels it
// already wrote) and counts every pixel once.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "foundation/texture/TextureBlur.h"
#include "foundation/texture/TextureUtils.h"

namespace {

using engine::Color32;
using TarsinExtra::TextureBlur;

std::vector<Color32> Reds(const std::vector<int>& values) {
  std::vector<Color32> pixels;
  for (const int v : values) pixels.emplace_back(v, 0, 0, 255);
  return pixels;
}

TEST(TextureBlurTest, EachPixelIsTheMeanOfItsWindowInTheOriginal) {
  std::vector<Color32> row = Reds({0, 90, 180, 255, 0});
  TextureBlur::Blur(row, 5, 1, 2, true);
  // Windows of one pixel either side, clipped at the ends; 127.5 rounds to 128.
  EXPECT_EQ(row, Reds({45, 90, 175, 145, 128}));

  std::vector<Color32> column = Reds({0, 90, 180, 255, 0});
  TextureBlur::Blur(column, 1, 5, 2, false);
  EXPECT_EQ(column, Reds({45, 90, 175, 145, 128}));
  // Across the pass's axis nothing mixes.
  std::vector<Color32> across = Reds({0, 90, 180, 255, 0});
  TextureBlur::Blur(across, 1, 5, 2, true);
  EXPECT_EQ(across, Reds({0, 90, 180, 255, 0}));
}

TEST(TextureBlurTest, SizesOfOneOrLessChangeNothingAndAWideWindowAveragesAll) {
  for (const int size : {1, 0, -4}) {
    std::vector<Color32> row = Reds({0, 90, 180});
    TextureBlur::Blur(row, 3, 1, size, true);
    EXPECT_EQ(row, Reds({0, 90, 180})) << size;
  }
  std::vector<Color32> row = Reds({0, 90, 180});
  TextureBlur::Blur(row, 3, 1, 1000, true);
  EXPECT_EQ(row, Reds({90, 90, 90}));

  engine::LogCapture log;
  std::vector<Color32> wrong = Reds({0, 90, 180});
  TextureBlur::Blur(wrong, 2, 2, 2, true);
  EXPECT_EQ(wrong, Reds({0, 90, 180}));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(TextureBlurTest, BlurredCopyBlursBothAxesAndLeavesTheSourceAlone) {
  engine::Texture2D tex(3, 3);
  std::vector<Color32> pixels(9, Color32(0, 0, 0, 255));
  pixels[4] = Color32(225, 0, 0, 255);  // the centre
  tex.SetPixels32(pixels);
  tex.Apply();
  const auto blurred = TarsinExtra::TextureUtils::CreateBlurTexture(&tex, 2);
  ASSERT_NE(blurred, nullptr);
  const std::vector<Color32> out = blurred->GetPixels32();
  // Across: the middle row becomes 112 (112.5), 75, 112. Down: column 0
  // becomes 56, 37, 56 and column 1 38 (37.5), 25, 38.
  EXPECT_EQ(out[4].r, 25);
  EXPECT_EQ(out[0].r, 56);
  EXPECT_EQ(out[1].r, 38);
  EXPECT_EQ(out[3].r, 37);
  EXPECT_EQ(tex.GetPixels32(), pixels);
}

}  // namespace
