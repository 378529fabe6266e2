// Colour blending by mode, HSV shifts that wrap and offsets that clamp, the
// rich-text code, and the 8-bit comparison.

#include <vector>

#include <gtest/gtest.h>

#include "foundation/color/ColorExtensions.h"
#include "foundation/color/ColorUtils.h"
#include "tests/engine/math/MathExpect.h"

namespace {

using engine::Color;
using TarsinExtra::ColorUtils;
using BlendFunc = TarsinExtra::ColorUtils::BlendFunc;

::testing::AssertionResult ColorNear(Color actual, Color expected, float tolerance = 1e-5f) {
  // Comparing as four-part vectors holds alpha to the same tolerance as the colour channels.
  return mathtest::Near(engine::Vector4(actual), engine::Vector4(expected), tolerance);
}

// One blend of src over dst, with the result worked out by hand.
struct BlendCase {
  const char* name;
  Color src, dst;
  BlendFunc mode;
  Color expected;
};

TEST(ColorUtilsTest, BlendByMode) {
  const Color src{0.2f, 0.4f, 0.6f, 0.8f};
  const Color dst{0.6f, 0.6f, 0.6f, 0.5f};
  // Halfway is the plain mean: (0.2 + 0.6) / 2 = 0.4. AlphaBlend weights all four channels by src
  // alpha, so alpha becomes 0.5 * 0.5 + 1 * 0.5 = 0.75. AlphaAdd mixes the colours the same way
  // but sums the alphas up to 1: 0.25 + 0.5 = 0.75, while 0.25 + 1 stops at 1. A src alpha of 1.5
  // counts as 1, which leaves src's colour unmixed.
  const std::vector<BlendCase> cases = {
      {"add may exceed 1", src, dst, BlendFunc::Add, {0.8f, 1.0f, 1.2f, 1.3f}},
      {"multiply", src, dst, BlendFunc::Multiply, {0.12f, 0.24f, 0.36f, 0.4f}},
      {"halfway", src, dst, BlendFunc::Halfway, {0.4f, 0.5f, 0.6f, 0.65f}},
      {"alpha blend, alpha too", {1, 1, 1, 0.5f}, {0, 0, 0, 1}, BlendFunc::AlphaBlend, {0.5f, 0.5f, 0.5f, 0.75f}},
      {"alpha add", {1, 0, 0, 0.25f}, {0, 0, 1, 1}, BlendFunc::AlphaAdd, {0.25f, 0, 0.75f, 1}},
      {"alpha add sums alphas", {1, 0, 0, 0.25f}, {0, 0, 1, 0.5f}, BlendFunc::AlphaAdd, {0.25f, 0, 0.75f, 0.75f}},
      {"alpha add limits src alpha", {0.3f, 0.6f, 0.9f, 1.5f}, {0, 0, 1, 0.2f}, BlendFunc::AlphaAdd,
       {0.3f, 0.6f, 0.9f, 1}},
      {"unknown mode gives src", src, dst, static_cast<BlendFunc>(9), src},
  };
  for (const BlendCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(ColorNear(ColorUtils::Blend(c.src, c.dst, c.mode), c.expected));
  }
  // Leaving out the mode means AlphaBlend.
  EXPECT_TRUE(ColorNear(ColorUtils::Blend({1, 1, 1, 0.5f}, {0, 0, 0, 1}), {0.5f, 0.5f, 0.5f, 0.75f}));
}

TEST(ColorUtilsTest, ShiftWrapsIntoTheUnitRangeAndKeepsAlpha) {
  const Color reddish = ColorUtils::FromHSVVector({0.9f, 1, 1});
  // 0.9 + 0.2 = 1.1 wraps to 0.1. Without a value type, GetHSVValue reads the hue.
  EXPECT_NEAR(ColorUtils::GetHSVValue(ColorUtils::ShiftHSV(reddish, 0.2f)), 0.1f, 1e-5f);

  const Color half = ColorUtils::FromHSVVector({0.3f, 0.5f, 0.5f});
  // 0.5 - 0.7 = -0.2 wraps to 0.8. Alpha is not part of HSV, so it has to be carried over from the
  // input separately.
  const Color shifted = ColorUtils::ShiftHSV(Color(half.r, half.g, half.b, 0.3f), 0, 0, -0.7f);
  EXPECT_NEAR(ColorUtils::GetHSVValue(shifted, ColorUtils::HSVValueType::Value), 0.8f, 1e-5f);
  EXPECT_FLOAT_EQ(shifted.a, 0.3f);
  // Value 1 shifted by 0.5 wraps to 0.5; far negative deltas wrap too.
  EXPECT_NEAR(ColorUtils::GetHSVVector(ColorUtils::ShiftHSV(Color::white, 0, 0, 0.5f)).z, 0.5f, 1e-6f);
  // 0.3 - 3.75 = -3.45, and adding 4 gives 0.55; adding 1 once would not be enough.
  EXPECT_NEAR(ColorUtils::GetHSVVector(ColorUtils::ShiftHSV(half, -3.75f)).x, 0.55f, 1e-5f);
  // No delta, nothing wrapped: value 1 stays 1.
  EXPECT_TRUE(ColorNear(ColorUtils::ShiftHSV(Color(1, 0, 0, 0.4f)), Color(1, 0, 0, 0.4f)));
}

TEST(ColorUtilsTest, OffsetClampsAndKeepsAlpha) {
  const Color c{0.2f, 0.7f, 0.4f, 0.6f};
  // The value stops at 0 where a shift would wrap, so the colour turns black and keeps its alpha.
  EXPECT_TRUE(ColorNear(ColorUtils::OffsetHSV(c, 0, 0, -2), {0, 0, 0, 0.6f}));
  EXPECT_NEAR(ColorUtils::GetHSVValue(ColorUtils::OffsetHSV(c, 0, 5), ColorUtils::HSVValueType::Saturation), 1.0f,
              1e-6f);
  // A value type outside the enum reads as 0.
  EXPECT_EQ(ColorUtils::GetHSVValue(c, static_cast<ColorUtils::HSVValueType>(5)), 0.0f);
}

TEST(ColorUtilsTest, RichTextTagRoundsHalvesToEvenAndClamps) {
  // Two uppercase hex digits per channel, in the order red, green, blue, alpha.
  EXPECT_EQ(ColorUtils::RichTextTag(Color::red), "#FF0000FF");
  // 0.5 * 255 = 127.5 -> 128; out-of-range channels clamp.
  EXPECT_EQ(ColorUtils::RichTextTag({0.5f, 2, -1, 0.0f}), "#80FF0000");
  EXPECT_EQ(ColorUtils::RichTextTag(ColorUtils::niceBlue), "#3399FFFF");
}

TEST(ColorExtensionsTest, CompareWithAndWithoutAlpha) {
  namespace ext = TarsinExtra::ColorExtensions;
  // The alphas differ by one, which matters only when alpha is compared. The next line shows that
  // this is the default.
  EXPECT_TRUE(ext::Compare({10, 20, 30, 40}, {10, 20, 30, 41}, false));
  EXPECT_FALSE(ext::Compare({10, 20, 30, 40}, {10, 20, 30, 41}));
  EXPECT_FALSE(ext::Compare({10, 21, 30, 40}, {10, 20, 30, 40}, false));
  EXPECT_EQ(ext::SetAlpha({0.1f, 0.2f, 0.3f, 1}, 0.4f), Color(0.1f, 0.2f, 0.3f, 0.4f));
}

}  // namespace
