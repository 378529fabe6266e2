// Eases: pinned ends, the familiar midpoints, the Back overshoot and the
// names read from configuration assets.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

// Counts through the enum's numeric values, so the list is complete only while Linear comes first,
// InOutBounce comes last and the values between them have no gaps. An ease added after InOutBounce
// would be left out of the loops below until the upper bound moves.
std::vector<Ease> AllEases() {
  std::vector<Ease> all;
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i)
    all.push_back(static_cast<Ease>(i));
  return all;
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (Ease ease : AllEases()) {
    SCOPED_TRACE(engine::EaseName(ease));
    // The ends are compared exactly, without a tolerance, so even a small rounding error in a
    // curve fails here.
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
    // Outside [0, 1] the progress holds at its ends.
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
  }
}

TEST(EaseTest, MidpointsOfTheCommonCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InOutQuad at 0.25 is
  // still in its first half, 2 * 0.25 * 0.25 = 0.125.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.5f, 0.5f},     {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << engine::EaseName(c.ease) << " at " << c.t;
  }
  EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

TEST(EaseTest, BackEasesOvershootByTenPercent) {
  // An overshoot constant of 1.70158 is the one that dips 10 % below the start.
  float lowest = 1, highest = 0;
  // Samples in steps of 0.0001. The true extreme may lie between two samples, which the tolerance
  // of 5e-4 below allows for.
  for (int i = 0; i <= 10000; ++i) {
    const float t = static_cast<float>(i) / 10000.0f;
    lowest = std::min(lowest, EvaluateEase(Ease::InBack, t));
    highest = std::max(highest, EvaluateEase(Ease::OutBack, t));
  }
  EXPECT_NEAR(lowest, -0.1f, 5e-4f);
  EXPECT_NEAR(highest, 1.1f, 5e-4f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (Ease ease : AllEases()) EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
  // A name that is not known gives an empty optional, not the default ease.
  EXPECT_FALSE(engine::EaseFromName("outback").has_value());
  EXPECT_FALSE(engine::EaseFromName("").has_value());
}

}  // namespace
