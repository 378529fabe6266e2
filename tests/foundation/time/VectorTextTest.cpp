// Vector texts: written in round-trip form, read back with too few, bad
// and extra parts.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "foundation/text/VectorText.h"

namespace {

struct ReadCase {
  const char* text;
  engine::Vector4 expected;  // components past the vector's size are ignored
};

// Exact comparison: the reader must not lose or invent digits.
void ExpectExactly(const engine::Vector3& v, const engine::Vector4& e, const char* text) {
  EXPECT_EQ(v.x, e.x) << text;
  EXPECT_EQ(v.y, e.y) << text;
  EXPECT_EQ(v.z, e.z) << text;
}

TEST(VectorTextTest, ReadingThreeComponents) {
  const std::vector<ReadCase> cases = {
      {"1.5|-2|3.25", {1.5f, -2, 3.25f}},
      {"1|2", {0, 0, 0}},              // too few parts: the zero vector
      {"", {0, 0, 0}},
      {"1|x|3|9", {1, 0, 3}},          // a bad part is 0, extra parts ignored
      {"1||3", {1, 0, 3}},             // an empty part is 0
      {" 4 |+5|6e2", {4, 5, 600}},     // blanks, a plus sign, an exponent
      {"1,5|2|3", {0, 2, 3}},          // no culture rules: "," is not a decimal point
      {"7f|2.5.1|0x10", {0, 0, 0}},    // trailing garbage makes a part bad
      {"1e39|-1e39|2", {0, 0, 2}},     // beyond the float range is bad too
  };
  for (const auto& c : cases) ExpectExactly(Extensions::ToVector3(c.text), c.expected, c.text);
}

TEST(VectorTextTest, ReadingTwoAndFourComponents) {
  EXPECT_EQ(Extensions::ToVector2("0.1|2|junk"), engine::Vector2(0.1f, 2));
  EXPECT_EQ(Extensions::ToVector2("3"), engine::Vector2(0, 0));
  const engine::Vector4 v = Extensions::ToVector4("1|2|3|4|5");
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.w, 4);
  EXPECT_EQ(Extensions::ToVector4("1|2|3").x, 0);
}

TEST(VectorTextTest, WritingUsesTheShortestRoundTripText) {
  EXPECT_EQ(Extensions::ToSerializeString(engine::Vector2(0.1f, 2)), "0.1|2");
  EXPECT_EQ(Extensions::ToSerializeString(engine::Vector3(-1.5f, 0, 1e-7f)), "-1.5|0|1E-07");
  EXPECT_EQ(Extensions::ToSerializeString(engine::Vector4(1, 2, 3, 4)), "1|2|3|4");
  const float inf = std::numeric_limits<float>::infinity();
  const engine::Vector3 back = Extensions::ToVector3(Extensions::ToSerializeString(engine::Vector3(inf, -inf, 0)));
  EXPECT_EQ(back.x, inf);
  EXPECT_EQ(back.y, -inf);
}

TEST(VectorTextTest, RandomVectorsRoundTripExactly) {
  engine::RandomGenerator random(77);
  for (int k = 0; k < 500; ++k) {
    // Spread over many magnitudes, both signs.
    const auto pick = [&] { return random.Range(-1.0f, 1.0f) * std::pow(10.0f, random.Range(-20.0f, 20.0f)); };
    const engine::Vector3 v(pick(), pick(), pick());
    const std::string text = Extensions::ToSerializeString(v);
    const engine::Vector3 back = Extensions::ToVector3(text);
    ASSERT_EQ(back.x, v.x) << text;
    ASSERT_EQ(back.y, v.y) << text;
    ASSERT_EQ(back.z, v.z) << text;
  }
}

}  // namespace
