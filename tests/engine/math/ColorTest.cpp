/*
 * Exercises the float colour and the byte colour: conversion between the two, interpolation, HSV
 * and linear or gamma conversion, and plain arithmetic. The two types convert implicitly into each
 * other, which the assignments in the conversion tests rely on. Float channels may leave the 0 to
 * 1 range, as the sums and unclamped blends show, while byte channels saturate at 0 and 255. Byte
 * conversion rounds but byte interpolation truncates, so the same halfway value can differ by one
 * between them.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "tests/engine/math/MathExpect.h"

using engine::Color;
using engine::Color32;
using mathtest::Near;

namespace {

struct ByteCase {
  float channel;
  int byte;
};

TEST(Color32Conversion, ClampsScalesAndRoundsHalfToEven) {
  const std::vector<ByteCase> cases = {
      {0.0f, 0},   {1.0f, 255},  {0.5f, 128},   // 127.5 -> even 128
      {-0.2f, 0},  {1.5f, 255},  {0.2f, 51},    {0.25f, 64},  // 63.75
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(c.channel);
    // One value feeds all four channels, and alpha is checked beside red because it must follow
    // the same clamping and rounding.
    const Color32 converted = Color(c.channel, c.channel, c.channel, c.channel);
    EXPECT_EQ(converted.r, c.byte);
    EXPECT_EQ(converted.a, c.byte);
  }
  // 2.5 / 255 and 3.5 / 255 scale back to halves only approximately, so the
  // tie rule is checked where it is exact: 127.5 goes to 128, never 127.
  EXPECT_EQ(Color32(Color(0.5f, 0, 0, 1)), Color32(128, 0, 0, 255));
}

TEST(Color32Conversion, BackToFloatDividesBy255) {
  const Color c = Color32(255, 51, 0, 128);
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 0.2f);
  EXPECT_FLOAT_EQ(c.b, 0.0f);
  EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
  // v / 255 * 255 may land slightly beside v in float, so the way back must round to nearest;
  // truncating could lose one.
  for (int v = 0; v <= 255; ++v) {
    const Color32 original(static_cast<std::uint8_t>(v), 0, 0, 255);
    EXPECT_EQ(Color32(Color(original)), original) << v << " survives a round trip";
  }
}

TEST(Color32Lerp, TruncatesAndClamps) {
  const Color32 a(0, 100, 200, 255);
  const Color32 b(255, 0, 100, 255);
  // Halfway from 0 to 255 is 127.5, which truncates to 127 here, whereas converting 0.5 to a byte
  // gives 128.
  EXPECT_EQ(Color32::Lerp(a, b, 0.5f), Color32(127, 50, 150, 255));
  EXPECT_EQ(Color32::Lerp(a, b, 3.0f), b);
  // At t = 2 red reaches 510 and green -100; without saturation they would wrap around in a byte.
  EXPECT_EQ(Color32::LerpUnclamped(a, b, 2.0f), Color32(255, 0, 0, 255)) << "channels saturate";
}

// Hue is a fraction of a full turn, so green is 1/3 rather than 120 degrees.
struct HsvCase {
  Color rgb;
  float h, s, v;
};

TEST(ColorHsv, KnownColoursBothWays) {
  // For 0.2, 0.4, 0.3 the largest channel is green and the spread is 0.2, so s = 0.2 / 0.4 and h =
  // (2 + (0.3 - 0.2) / 0.2) / 6 = 5/12. Gray and black have no spread, so their hue is defined as
  // 0 instead of dividing by zero.
  const std::vector<HsvCase> cases = {
      {Color::red, 0, 1, 1},
      {Color::green, 1.0f / 3, 1, 1},
      {Color::blue, 2.0f / 3, 1, 1},
      {Color(1, 1, 0), 1.0f / 6, 1, 1},
      {Color(1, 0, 1), 5.0f / 6, 1, 1},
      {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f},
      {Color(0.2f, 0.4f, 0.3f), 5.0f / 12, 0.5f, 0.4f},
      {Color::gray, 0, 0, 0.5f},
      {Color::black, 0, 0, 0},
  };
  for (const HsvCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rgb);
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f);
    EXPECT_NEAR(s, c.s, 1e-5f);
    EXPECT_NEAR(v, c.v, 1e-5f);
    EXPECT_TRUE(Near(Color::HSVToRGB(c.h, c.s, c.v), c.rgb, 1e-5f));
  }
}

TEST(ColorHsv, HueWrapsAndHdrClamps) {
  EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1, 1), Color::red, 1e-5f));
  // A hue of -1/6 wraps to 5/6, which is magenta.
  EXPECT_TRUE(Near(Color::HSVToRGB(-1.0f / 6, 1, 1), Color(1, 0, 1), 1e-5f));
  // Values above 1 pass through by default; the false argument in the next check clamps them to 1.
  EXPECT_TRUE(Near(Color::HSVToRGB(0, 0, 2.0f), Color(2, 2, 2), 1e-6f));
  EXPECT_TRUE(Near(Color::HSVToRGB(0, 0, 2.0f, false), Color(1, 1, 1), 1e-6f));
  EXPECT_EQ(Color::HSVToRGB(0.3f, 0.5f, 0.5f).a, 1.0f);
}

TEST(ColorBasics, OperatorsLerpAndMeasures) {
  EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.8f) * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.4f));
  // Alpha adds like the other channels, 1 + 1 = 2, and nothing is clamped.
  EXPECT_EQ(Color::red + Color::blue, Color(1, 0, 1, 2));
  EXPECT_EQ(Color::white * Color(0.5f, 0.25f, 1, 0), Color(0.5f, 0.25f, 1, 0));
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 1.5f), Color::white);
  EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::white, -1.0f), Color(-1, -1, -1, 1));
  // Leaving out alpha gives an opaque colour, but the default constructor gives alpha 0.
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color().a, 0.0f);
  EXPECT_FLOAT_EQ(Color::white.grayscale(), 1.0f);
  EXPECT_FLOAT_EQ(Color(1, 0, 0).grayscale(), 0.299f);
  EXPECT_FLOAT_EQ(Color(0.3f, 0.9f, -2).maxColorComponent(), 0.9f);
  const engine::Vector4 v = Color(1, 2, 3, 4);
  EXPECT_EQ(Color(v), Color(1, 2, 3, 4));
}

TEST(ColorSpace, LinearAndGammaKeepAlpha) {
  const Color c(0.5f, 1.0f, 0.0f, 0.3f);
  const Color linear = c.linear();
  EXPECT_NEAR(linear.r, 0.21404f, 1e-4f);
  EXPECT_FLOAT_EQ(linear.g, 1.0f);
  EXPECT_FLOAT_EQ(linear.a, 0.3f);
  EXPECT_TRUE(Near(linear.gamma(), c, 1e-5f));
}

}  // namespace
