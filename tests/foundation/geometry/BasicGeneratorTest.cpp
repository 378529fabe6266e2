// Separated random positions (the fallback when every try is too close) and
// the weighted pick at the edges of the random range.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/geometry/BasicGenerator.h"

namespace {

using engine::Vector3;
using TarsinExtra::BasicGenerator;

TEST(BasicGeneratorTest, ConstantGeneratorGivesCopiesAfterUsingUpItsTries) {
  int draws = 0;
  const auto same = [&] {
    ++draws;
    return Vector3(1, 2, 3);
  };
  const auto positions = BasicGenerator::GenerateSeparatedPositions(same, 3);
  EXPECT_EQ(positions, (std::vector<Vector3>{{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}));
  EXPECT_EQ(draws, 1 + 10 + 10);

  draws = 0;
  EXPECT_EQ(BasicGenerator::GenerateSeparatedPositions(same, 2, 2, 0).size(), 2u);
  EXPECT_EQ(draws, 2);  // at least one try per position
  EXPECT_TRUE(BasicGenerator::GenerateSeparatedPositions(same, 0).empty());
}

TEST(BasicGeneratorTest, CandidatesAtTheDistanceOrCloserAreRetried) {
  // Candidates along x, 1 apart; extraAvoid blocks the first one.
  float next = 0;
  const auto line = [&] {
    const Vector3 p{next, 0, 0};
    next += 1;
    return p;
  };
  const std::vector<Vector3> avoid = {{0, 0, 0}};
  const auto positions = BasicGenerator::GenerateSeparatedPositions(line, 2, 2, 10, avoid);
  // 0, 1 and 2 are within 2 of the avoided point (2 exactly), 3 is not; then
  // 4 and 5 are within 2 of 3, and 6 is taken.
  EXPECT_EQ(positions, (std::vector<Vector3>{{3, 0, 0}, {6, 0, 0}}));
}

TEST(BasicGeneratorTest, WeightedPickFollowsTheRunningSum) {
  using Entry = std::pair<std::string, float>;
  const std::vector<Entry> entries = {{"a", 0}, {"b", 1}, {"c", 3}};
  struct Case {
    float r;
    const char* item;
  };
  for (const Case c : {Case{0, "a"}, Case{0.0001f, "b"}, Case{0.25f, "b"}, Case{0.26f, "c"}, Case{1, "c"}}) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(BasicGenerator::GetWeightedRandom<std::string>(entries, c.r), c.item);
  }
  EXPECT_EQ(BasicGenerator::GetWeightedRandom<std::string>(std::vector<Entry>{}, 0.5f), "");
}

}  // namespace
