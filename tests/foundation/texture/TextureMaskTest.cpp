// The coverage mask: its ratio with free cells, the red pixels it writes,
// index checks, and when the texture gets the pixels.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "foundation/texture/TextureMask.h"

namespace {

using engine::Color32;
using TarsinExtra::TextureMask;
using Op = TarsinExtra::TextureMask::MaskOperation;

// Masks cell i through Modify, uploading.
void MaskCell(TextureMask& mask, int i, float m, Op op = Op::Set) {
  // Modify hands the callback the mask's pixel span, and Mask works on that span.
  mask.Modify([&](std::span<Color32> pixels) { mask.Mask(pixels, i, m, op); }, true);
}

// Ten cells less two free ones leave eight that count, and four of them are masked: 4 / 8 = 0.5.
TEST(TextureMaskTest, RatioLeavesFreeCellsOut) {
  TextureMask mask(5, 2, 10);
  mask.SetFreeMasked(0);
  mask.SetFreeMasked(1);
  for (int i = 2; i < 6; ++i) MaskCell(mask, i, 1);
  EXPECT_FLOAT_EQ(mask.maskedRatio(), 0.5f);
  EXPECT_FALSE(mask.fullyMasked());

  // With every cell free there is nothing left to divide by, and the ratio has to come out as 1,
  // which also counts as fully masked.
  TextureMask allFree(2);
  for (int i = 0; i < 4; ++i) allFree.SetFreeMasked(i);
  EXPECT_FLOAT_EQ(allFree.maskedRatio(), 1.0f);
  EXPECT_TRUE(allFree.fullyMasked());

  // The threshold sets how much masking counts as full. One cell of four is a ratio of 0.25, which
  // is half of 0.5; the second cell reaches the threshold.
  TextureMask threshold(2, 0.5f);
  MaskCell(threshold, 0, 1);
  EXPECT_FLOAT_EQ(threshold.fullMaskedRatio(), 0.5f);
  MaskCell(threshold, 1, 1);
  EXPECT_TRUE(threshold.fullyMasked());
  EXPECT_FLOAT_EQ(threshold.fullMaskedRatio(), 1.0f);
}

TEST(TextureMaskTest, MaskWritesTruncatedRedAndAlpha) {
  TextureMask mask(2);
  MaskCell(mask, 0, 0.6f);
  // Shift adds to the cell's value and the sum stops at 1: 0.6 + 0.7 = 1.3 becomes 1.
  MaskCell(mask, 0, 0.7f, Op::Shift);
  EXPECT_FLOAT_EQ(mask.GetMask(0), 1.0f);
  MaskCell(mask, 1, 0.5f);
  MaskCell(mask, 2, 0.8f);
  MaskCell(mask, 2, 0.3f, Op::Max);
  MaskCell(mask, 3, 0.8f);
  MaskCell(mask, 3, 0.3f, Op::Min);
  // Bytes are cut, not rounded: 0.5 * 255 = 127.5 gives 127 and 0.3 * 255 = 76.5 gives 76.
  const std::vector<Color32> pixels = mask.tex()->GetPixels32();
  EXPECT_EQ(pixels[0], Color32(255, 0, 0, 255));
  EXPECT_EQ(pixels[1], Color32(127, 0, 0, 127));
  EXPECT_EQ(pixels[2], Color32(204, 0, 0, 204));
  EXPECT_EQ(pixels[3], Color32(76, 0, 0, 76));
  // The running count holds each cell's final value, so a rewritten cell must give up its old
  // share first.
  EXPECT_NEAR(mask.cachedMaskedCount(), 1.0f + 0.5f + 0.8f + 0.3f, 1e-5f);
}

TEST(TextureMaskTest, IndexMustLieOnTheTextureAndInTheCells) {
  TextureMask mask(4, 3, 10);
  int i = -1;
  // Cells run row by row: 1 + 2 * 4 = 9, the last of the ten.
  EXPECT_TRUE(mask.GetIndex(1, 2, i));
  EXPECT_EQ(i, 9);
  EXPECT_FALSE(mask.GetIndex(4, 0, i));   // past the width, though cell 4 exists
  EXPECT_FALSE(mask.GetIndex(0, -1, i));
  EXPECT_FALSE(mask.GetIndex(2, 2, i));   // on the texture, but cell 10 does not exist

  engine::LogCapture log;
  // A refused index logs one error and leaves the count untouched.
  MaskCell(mask, 10, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_FLOAT_EQ(mask.cachedMaskedCount(), 0.0f);
}

TEST(TextureMaskTest, TextureGetsThePixelsOnlyWhenApplied) {
  TextureMask mask(2, 1, engine::Color(0, 0, 1, 1));
  EXPECT_EQ(mask.tex()->GetPixels32()[0], Color32(0, 0, 255, 255));
  EXPECT_FALSE(mask.TryApply());

  // Without the second argument Modify only marks the mask dirty; the texture keeps the base
  // colour until TryApply.
  mask.Modify([&](std::span<Color32> pixels) { mask.Mask(pixels, 0, 1); });
  EXPECT_TRUE(mask.dirty());
  EXPECT_EQ(mask.tex()->GetPixels32()[0], Color32(0, 0, 255, 255));
  EXPECT_TRUE(mask.TryApply());
  EXPECT_EQ(mask.tex()->GetPixels32()[0], Color32(255, 0, 0, 255));
  EXPECT_FALSE(mask.TryApply());

  // Reset puts the base colour into the texture straight away and still leaves the mask dirty.
  mask.Reset();
  EXPECT_EQ(mask.tex()->GetPixels32()[0], Color32(0, 0, 255, 255));
  EXPECT_FLOAT_EQ(mask.maskedRatio(), 0.0f);
  EXPECT_TRUE(mask.dirty());

  mask.Destroy();
  EXPECT_EQ(mask.tex(), nullptr);
  mask.Apply();  // nothing left to upload
}

}  // namespace
