#pragma once
// Tolerance comparisons for the math value types, printing both values on
// failure.

#include <algorithm>
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/math/Math.h"

namespace mathtest {

template <typename T>
::testing::AssertionResult Near(const T& actual, const T& expected, float tolerance) {
  float worst = 0.0f;
  for (int i = 0; i < static_cast<int>(sizeof(T) / sizeof(float)); ++i) {
    worst = std::max(worst, std::abs(actual[i] - expected[i]));
  }
  if (worst <= tolerance) return ::testing::AssertionSuccess();
  std::ostringstream text;
  text << actual << " differs from " << expected << " by " << worst;
  return ::testing::AssertionFailure() << text.str();
}

// Rotations compared by the angle between them, so q and -q agree.
inline ::testing::AssertionResult SameRotation(engine::Quaternion actual, engine::Quaternion expected,
                                               float degrees = 0.01f) {
  const float angle = engine::Quaternion::Angle(actual, expected);
  if (angle <= degrees) return ::testing::AssertionSuccess();
  std::ostringstream text;
  text << actual << " is " << angle << " degrees from " << expected;
  return ::testing::AssertionFailure() << text.str();
}

}  // namespace mathtest
