// Two-way pair lists, two-level dictionaries, weighted and cumulative
// pickers, tagged objects and the bag of named values.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "foundation/collections/DataObject.h"
#include "foundation/collections/DoubleDictionary.h"
#include "foundation/collections/TaggedObject.h"
#include "foundation/collections/TwoWayConnection.h"
#include "foundation/collections/WeightedList.h"
#include "tests/support/EngineFixture.h"

namespace {

using TarsinExtra::Connection;
using TarsinExtra::TwoWayConnection;

using Pairs = std::vector<std::pair<std::string, int>>;

// Drives the collection types through their public calls and compares whole contents, so order is
// checked along with values. A two-way connection holds its pairs in two parallel lists, t1s and
// t2s; AB fills them by hand and PairsOf reads them back through the enumerator. The picker tests
// run inside the engine fixture, while the others need no engine.
Pairs PairsOf(const TwoWayConnection<std::string, int>& c) {
  Pairs pairs;
  for (const Connection<std::string, int> pair : c) pairs.emplace_back(pair.t1, pair.t2);
  return pairs;
}

// Fills the lists directly because AddConnection puts a new pair before the last one, so adding a
// and then b would give b, a. Both lists must have the same length, since a pair is one index into
// each.
TwoWayConnection<std::string, int> AB() {
  TwoWayConnection<std::string, int> c;
  c.t1s = {"a", "b"};
  c.t2s = {1, 2};
  return c;
}

TEST(TwoWayConnectionTest, ReadsBothWaysAndInsertsBeforeTheLastPair) {
  TwoWayConnection<std::string, int> c = AB();
  // The key's type picks the side: an int is looked up in t2 and gives t1, a string the reverse.
  // The second argument is the answer when nothing matches, as for "c" below.
  EXPECT_EQ(c.Get(2, "x"), "b");
  EXPECT_EQ(c.Get("a", 0), 1);
  EXPECT_EQ(c.Get("c", 9), 9);
  c.Set("a", 10);
  c.Set(2, "bee");
  EXPECT_EQ(PairsOf(c), (Pairs{{"a", 10}, {"bee", 2}}));
  c.Set("zzz", 5);  // absent: nothing
  // Without an index the new pair takes the last pair's place, here index 1, and "bee" moves on to
  // 2.
  c.AddConnection("c", 3);
  EXPECT_EQ(PairsOf(c), (Pairs{{"a", 10}, {"c", 3}, {"bee", 2}}));
  // SetCount cuts from the end, fills up with default pairs, and takes a negative count as 0.
  c.SetCount(1);
  EXPECT_EQ(PairsOf(c), (Pairs{{"a", 10}}));
  c.SetCount(3);
  EXPECT_EQ(PairsOf(c), (Pairs{{"a", 10}, {"", 0}, {"", 0}}));
  c.SetCount(-4);
  EXPECT_EQ(c.Count(), 0);
}

TEST(TwoWayConnectionTest, IndexesWrapClampAndStayInRange) {
  TwoWayConnection<std::string, int> c = AB();
  c.AddConnection("c", 3, 2);  // RotateIndex(2) of 2 pairs is 0
  EXPECT_EQ(PairsOf(c), (Pairs{{"c", 3}, {"a", 1}, {"b", 2}}));
  // With 3 pairs the index is taken modulo 3 and kept non-negative: 7 - 6 = 1 and -4 + 6 = 2. The
  // % operator alone would give -1 for -4.
  const std::vector<std::pair<int, int>> rotate = {{-1, 2}, {7, 1}, {-3, 0}, {-4, 2}, {0, 0}};
  for (const auto& [i, r] : rotate) EXPECT_EQ(c.RotateIndex(i), r) << i;
  EXPECT_EQ(c.ClampIndex(-5), 0);
  EXPECT_EQ(c.ClampIndex(5), 2);
  EXPECT_EQ(c.IndexOf("a"), 1);
  EXPECT_EQ(c.IndexOf(2), 2);
  // Found although only t1 matches; no pair holds 99.
  EXPECT_EQ(c.IndexOf(Connection<std::string, int>("b", 99)), 2);
  EXPECT_EQ(c.IndexOf("nope"), -1);

  EXPECT_EQ(c.GetConnection(5), (Connection<std::string, int>()));
  c.SetConnection(9, "q", 9);  // out of range: nothing
  c.SetConnection(0, Connection<std::string, int>("d", 4));
  c.RemoveConnection(-1);  // out of range without rotation
  EXPECT_EQ(c.Count(), 3);
  // With rotation on, -1 of 3 pairs becomes index 2, so "b" goes.
  c.RemoveConnection(-1, true);  // the last pair
  EXPECT_EQ(PairsOf(c), (Pairs{{"d", 4}, {"a", 1}}));
  EXPECT_EQ(c[1].GetReverse().t1, 1);
}

TEST(TwoWayConnectionTest, AnEmptyConnectionTakesItsFirstPairAtZero) {
  TwoWayConnection<std::string, int> c;
  // An empty list has no count to divide by, so the answer is 0, which is also where the first
  // pair goes.
  EXPECT_EQ(c.RotateIndex(-1), 0);
  c.AddConnection("a", 1);
  c.AddConnection("b", 2);  // before the last (only) pair
  EXPECT_EQ(PairsOf(c), (Pairs{{"b", 2}, {"a", 1}}));
  EXPECT_EQ(c.ClampIndex(3), 1);
  TwoWayConnection<int, int> same;  // one type on both sides: the sided forms
  same.AddConnection(1, 2);
  EXPECT_EQ(same.GetByT1(1), 2);
  EXPECT_EQ(same.GetByT2(2), 1);
  EXPECT_EQ(same.IndexOf(1), 0);
}

TEST(TwoWayConnectionTest, EnumerationSeesPairsAddedOnTheWay) {
  TwoWayConnection<std::string, int> c = AB();
  int visited = 0;
  // A range-for calls end() only once, so the growth from 2 to 3 is seen only if each step
  // compares against the live count. The pair is taken by value, as the lists are resized while it
  // is in use.
  for (const auto pair : c) {
    ++visited;
    if (pair.t1 == "a") c.SetCount(3);  // Count is read afresh at each step
  }
  EXPECT_EQ(visited, 3);
}

TEST(DoubleDictionaryTest, ReadingTheOuterKeyCreatesOnlyThere) {
  TarsinExtra::DoubleDictionary<std::string, int, float> d;
  // The subscript creates an empty inner dictionary for "k", so the one-key ContainsKey is true
  // while the two-key form is still false.
  EXPECT_TRUE(d["k"].empty());
  EXPECT_TRUE(d.ContainsKey("k"));
  EXPECT_FALSE(d.ContainsKey("k", 1));
  d.Set("k", 1, 2.5f);
  EXPECT_TRUE(d.ContainsKey("k", 1));
  float v = -1;
  EXPECT_TRUE(d.TryGetValue("k", 1, v));
  EXPECT_EQ(v, 2.5f);
  // A failed lookup overwrites v with the default, so the 2.5 from the call before does not
  // linger.
  EXPECT_FALSE(d.TryGetValue("other", 1, v));
  EXPECT_EQ(v, 0.0f);
  EXPECT_FALSE(d.ContainsKey("other"));  // asking created nothing
  engine::LogCapture log;
  // Get on a missing inner key logs one error and returns the default; unlike a std::map
  // subscript, it adds no entry.
  EXPECT_EQ(d.Get("k", 7), 0.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_FALSE(d.ContainsKey("k", 7));
  EXPECT_EQ(d.Get("k", 1), 2.5f);
}

class PickerTest : public testsupport::EngineTest {};

TEST_F(PickerTest, WeightedListPicksInProportionAndNothingForZeroWeights) {
  std::map<std::string, float> zero = {{"A", 0}, {"B", 0}};
  EXPECT_FALSE(TarsinExtra::WeightedList<std::string>(zero).GetRandom().has_value());
  std::map<std::string, float> weights = {{"A", 1}, {"B", 3}};
  // The map is a named variable because it must outlive the list, which goes on reading it.
  const TarsinExtra::WeightedList<std::string> list(weights);
  EXPECT_EQ(list.SumWeight(), 4.0f);
  int a = 0, b = 0;
  for (int k = 0; k < 4000; ++k) (list.GetRandom() == "A" ? a : b)++;
  // About 1000 of the 4000 draws should be A. One standard deviation of that count, about 27,
  // moves the ratio by about 0.11, so the tolerance is roughly three deviations.
  EXPECT_NEAR(static_cast<double>(b) / a, 3.0, 0.35);
  weights["A"] = 0;  // the list keeps the caller's weights, not a copy
  for (int k = 0; k < 50; ++k) EXPECT_EQ(list.GetRandom(), "B");
}

TEST_F(PickerTest, EnumChanceDistributionWalksTheRunningTotal) {
  enum class Kind { A, B, C, None };
  TarsinExtra::EnumChanceDistribution<Kind> d;
  d.keys = {Kind::A, Kind::B, Kind::C};
  d.values = {0.2f, 0.3f, 0.1f};
  // The running totals are 0.2, 0.5 and 0.6. A key is taken when the value is at most its total,
  // so exactly 0.2 is still A, 0.25 is B, and 0.9 passes them all and gives the fallback.
  EXPECT_EQ(d.Evaluate(0.2f, Kind::None), Kind::A);
  EXPECT_EQ(d.Evaluate(0.25f, Kind::None), Kind::B);
  EXPECT_EQ(d.Evaluate(0.9f, Kind::None), Kind::None);
  d.fulfill = true;
  EXPECT_EQ(d.Evaluate(0.9f, Kind::None), Kind::C);
  d.values = {0.2f};  // the shorter list bounds the walk
  // The walk stops after A's 0.2 without reaching 0.5. With fulfill on, the answer is then the
  // last of keys, C, and not the last key walked.
  EXPECT_EQ(d.Evaluate(0.5f, Kind::None), Kind::C);
  for (int k = 0; k < 20; ++k) EXPECT_NE(d.GetRandom(Kind::None), Kind::None);
  TarsinExtra::EnumChanceDistribution<Kind> empty;
  empty.fulfill = true;
  // With no keys there is nothing to fulfill with, so the fallback comes back even with the flag
  // on.
  EXPECT_EQ(empty.Evaluate(0.1f, Kind::None), Kind::None);
}

TEST(TaggedObjectTest, TextTagsCompareInCultureOrder) {
  const TarsinExtra::TaggedObject apple("apple"), banana("Banana"), cherry("cherry");
  EXPECT_LT(apple.CompareTo(&banana), 0);  // ordinal order would put "B" first
  EXPECT_LT(banana.CompareTo(&cherry), 0);
  EXPECT_GT(cherry.CompareTo(&apple), 0);
  EXPECT_EQ(apple.CompareTo(&apple), 0);
  // A null counts as equal, not as smaller.
  EXPECT_EQ(apple.CompareTo(nullptr), 0);
  const TarsinExtra::TaggedObjectOf<int> tagged("x", 5);
  EXPECT_EQ(tagged.obj, 5);
}

TEST(TaggedObjectTest, EnumTagsCompareByValueAndIgnoreOtherTypes) {
  enum class Size { Small, Large };
  enum class Colour { Red };
  TarsinExtra::EnumTaggedObjectOf<Size, int> small(Size::Small, 1), large(Size::Large, 2);
  const TarsinExtra::EnumTaggedObjectOf<Colour, int> red(Colour::Red, 3);
  EXPECT_LT(small.CompareTo(&large), 0);
  EXPECT_GT(large.CompareTo(&small), 0);
  EXPECT_EQ(small.CompareTo(&red), 0);
  EXPECT_EQ(small.CompareTo(nullptr), 0);
  // The setter accepts a value of another enum type, so the mismatch is caught at run time and the
  // old tag stays.
  small.SetTagValue(Colour::Red);  // not a Size: ignored
  EXPECT_EQ(small.tag, Size::Small);
  small.SetTagValue(Size::Large);
  EXPECT_EQ(small.CompareTo(&large), 0);
}

TEST(DataObjectTest, AMissingOrMistypedValueIsReplacedByTheDefault) {
  TarsinExtra::DataObject bag;
  EXPECT_EQ(bag.GetObject<int>("count", 5), 5);
  EXPECT_EQ(std::any_cast<int>(bag.dict.at("count")), 5);  // stored
  // The first call stored its default, so the 9 is ignored.
  EXPECT_EQ(bag.GetObject<int>("count", 9), 5);
  // The stored int is not a string, so the default is returned and also replaces the int, whose
  // value is lost.
  EXPECT_EQ(bag.GetObject<std::string>("count", "five"), "five");
  EXPECT_EQ(std::any_cast<std::string>(bag.dict.at("count")), "five");
  bag.SetObject("count", 7);
  EXPECT_EQ(bag.GetObject<int>("count"), 7);
}

}  // namespace
