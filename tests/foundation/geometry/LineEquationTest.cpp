// Where a parametric line has a given coordinate: the first finite parameter
// wins, lines parallel to the plane give nothing, and the text form.

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/geometry/LineEquation.h"

namespace {

using engine::Vector3;
using TarsinExtra::LineEquation;

// Runs a table of lines, each a point and a direction, through EvaluateAt with some of x, y and z
// given. On a given axis the parameter k is (value - point) / direction; a direction of 0 makes it
// infinite or NaN, and the next given axis is tried. The text form is checked on its own.
struct EvaluateCase {
  const char* name;
  LineEquation line;
  std::optional<float> x, y, z;
  std::optional<Vector3> expected;
};

TEST(LineEquationTest, EvaluateAtUsesTheFirstFiniteParameter) {
  // In the first case k = (0 - 2) / -1 = 2, which leads to (0, 0, 2). A negative k is accepted
  // too: behind the point it is -2.
  const std::vector<EvaluateCase> cases = {
      {"crossing y = 0", {{0, 2, 0}, {0, -1, 1}}, {}, 0.0f, {}, Vector3(0, 0, 2)},
      {"parallel to the plane", {{0, 2, 0}, {1, 0, 0}}, {}, 0.0f, {}, std::nullopt},
      {"nothing given", {{0, 2, 0}, {0, -1, 1}}, {}, {}, {}, std::nullopt},
      {"x gives no parameter, y is used", {{1, 1, 1}, {0, -1, 0}}, 3.0f, 0.0f, {}, Vector3(1, 0, 1)},
      {"behind the point", {{0, 2, 0}, {0, 1, 0}}, {}, 0.0f, {}, Vector3(0, 0, 0)},
      {"x first; z is not checked", {{0, 0, 0}, {1, 1, 1}}, 2.0f, {}, 5.0f, Vector3(2, 2, 2)},
      {"in the plane: 0 / 0 is skipped", {{0, 0, 0}, {1, 0, 1}}, {}, 0.0f, 4.0f, Vector3(4, 0, 4)},
  };
  for (const EvaluateCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<Vector3> at = c.line.EvaluateAt(c.x, c.y, c.z);
    ASSERT_EQ(at.has_value(), c.expected.has_value());
    if (at) {
      EXPECT_EQ(*at, *c.expected);
    }
  }
}

TEST(LineEquationTest, TextShowsPointAndDirection) {
  EXPECT_EQ(LineEquation({0, 2, 0}, {0, -1, 1.5f}).ToString(), "l : (0, 2, 0) + k(0, -1, 1.5)");
}

}  // namespace
