/*
 * Exercises how a gradient turns a time into a colour: colour keys and alpha keys are searched
 * separately and the two results joined. The fixture gives each of its tests a fresh gradient with
 * the same keys, which blends until SetMode changes it. Times outside the keys take the value of
 * the nearest end key.
 */
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Gradient.h"
#include "tests/engine/math/MathExpect.h"

using engine::Color;
using engine::Gradient;
using engine::GradientAlphaKey;
using engine::GradientColorKey;
using engine::GradientMode;
using mathtest::Near;

namespace {

class GradientFixture : public ::testing::Test {
 protected:
  // Red at 0.2, blue at 0.6, white at 1; alpha 0 at 0 and 1 at 0.5.
  GradientFixture() {
    // Both lists are out of time order, so the samples below hold only if the gradient orders its
    // keys by time. Within a key the value comes first and the time second.
    gradient.SetKeys({{Color::white, 1.0f}, {Color::red, 0.2f}, {Color::blue, 0.6f}},
                     {{1.0f, 0.5f}, {0.0f, 0.0f}});
  }
  Gradient gradient;
};

struct SampleCase {
  float time;
  Color expected;
};

TEST_F(GradientFixture, BlendInterpolatesColourAndAlphaSeparately) {
  // At 0.4 the colour is halfway between red at 0.2 and blue at 0.6, while alpha is 0.4 / 0.5 =
  // 0.8 from its own keys.
  const std::vector<SampleCase> cases = {
      {0.0f, {1, 0, 0, 0}},         {0.1f, {1, 0, 0, 0.2f}},     {0.2f, {1, 0, 0, 0.4f}},
      {0.4f, {0.5f, 0, 0.5f, 0.8f}}, {0.6f, {0, 0, 1, 1}},       {0.8f, {0.5f, 0.5f, 1, 1}},
      {1.0f, {1, 1, 1, 1}},         {-3.0f, {1, 0, 0, 0}},       {7.0f, {1, 1, 1, 1}},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_TRUE(Near(gradient.Evaluate(c.time), c.expected, 1e-5f));
  }
}

TEST_F(GradientFixture, FixedTakesTheNextKey) {
  gradient.SetMode(GradientMode::Fixed);
  // A time takes the first key at or after it: 0.3 gives blue from 0.6, and 0.2 still gives red.
  // Alpha at 0.1 is already 1 from the key at 0.5, but at 0.0 it meets the key with alpha 0.
  const std::vector<SampleCase> cases = {
      {0.1f, {1, 0, 0, 1}}, {0.2f, {1, 0, 0, 1}}, {0.3f, {0, 0, 1, 1}},
      {0.6f, {0, 0, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {0.0f, {1, 0, 0, 0}},
  };
  for (const SampleCase& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_TRUE(Near(gradient.Evaluate(c.time), c.expected, 1e-5f));
  }
}

TEST(GradientDefaults, WhiteOpaqueAndEmptyKeys) {
  Gradient gradient;
  EXPECT_EQ(gradient.Evaluate(0.3f), Color::white);
  gradient.SetKeys({}, {});
  EXPECT_EQ(gradient.Evaluate(0.3f), Color::white);
  // A single colour key holds for any time, and an empty alpha list falls back to 1.
  gradient.SetKeys({{Color(0.2f, 0.4f, 0.6f, 0.0f), 0.5f}}, {});
  EXPECT_EQ(gradient.Evaluate(0.9f), Color(0.2f, 0.4f, 0.6f, 1.0f)) << "alpha comes from alpha keys only";
  // NaN fails every ordered comparison, so the search must still end on a valid key.
  EXPECT_EQ(gradient.Evaluate(std::numeric_limits<float>::quiet_NaN()), Color(0.2f, 0.4f, 0.6f, 1.0f));
}

}  // namespace
