// List reads by wrapped, clamped and ping-pong index, random picks seeded
// by hash texts, dictionary defaults and ratios.

#include <array>
#include <cmath>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/math/Vector2.h"
#include "foundation/utils/ArrayExtensions.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace AE = TarsinExtra::ArrayExtensions;

TEST(ArrayExtensionsTest, IndexReadsWrapClampAndPingPong) {
  const std::vector<char> three = {'a', 'b', 'c'};
  // Wrapping must hold on the negative side too, where C++'s % gives a negative remainder: -4 % 3
  // is -1, which has to become index 2. Likewise -300001 is one below a multiple of 3 and lands on
  // the last element.
  const std::vector<std::pair<int, char>> repeat = {{0, 'a'}, {3, 'a'}, {4, 'b'}, {-1, 'c'},
                                                     {-4, 'c'}, {-3, 'a'}, {-300001, 'c'}};
  for (const auto& [i, e] : repeat) EXPECT_EQ(AE::GetRepeat(three, i), e) << i;

  const std::vector<std::pair<int, char>> clamped = {{-5, 'a'}, {1, 'b'}, {9, 'c'}};
  for (const auto& [i, e] : clamped) EXPECT_EQ(AE::GetClamped(three, i), e) << i;

  const std::vector<int> four = {0, 1, 2, 3};
  // With four elements the pattern repeats every 2 * (4 - 1) = 6 steps and the end elements are
  // not doubled: index 4 reads 6 - 4 = 2, and index 6 is back at 0.
  const std::vector<int> pingPong = {0, 1, 2, 3, 2, 1, 0, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(AE::GetPingPong(four, i), pingPong[static_cast<std::size_t>(i)]) << i;
  // Here the same formula gives a period of 2 * (1 - 1) = 0, and an integer remainder by 0 is
  // undefined, so a single element needs its own case.
  EXPECT_EQ(AE::GetPingPong(std::vector<int>{7}, 5), 7);  // one element: always it

  const std::array<engine::Vector2, 2> points = {engine::Vector2(1, 2), engine::Vector2(3, 4)};
  EXPECT_EQ(AE::GetRepeat(points, -1), engine::Vector2(3, 4));
  EXPECT_EQ(AE::TryGet(three, 2), 'c');
  // TryGet neither wraps nor clamps: an index outside the list, on either side, gives the element
  // type's default value.
  EXPECT_EQ(AE::TryGet(three, 3), '\0');
  EXPECT_EQ(AE::TryGet(three, -1), '\0');
}

TEST(ArrayExtensionsTest, EmptyListsFailInADefinedWay) {
  engine::LogCapture log;
  // Pointer elements make the default result a null pointer, which cannot be mistaken for an
  // element that was read.
  const std::vector<const std::string*> none;
  EXPECT_EQ(AE::GetRepeat(none, 0), nullptr);
  EXPECT_EQ(AE::GetRepeat(none, -1), nullptr);
  EXPECT_EQ(AE::GetClamped(none, 0), nullptr);
  EXPECT_EQ(AE::GetPingPong(none, 3), nullptr);
  EXPECT_EQ(AE::GetRepeat(std::vector<engine::Vector2>{}, 2), engine::Vector2::zero);
  // Each of the five reads above logs one error besides returning the default, so an empty list
  // does not pass unnoticed.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 5u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GetRepeat"));
}

class RandomPickTest : public testsupport::EngineTest {};

TEST_F(RandomPickTest, UniformPicksCoverEveryElement) {
  const std::vector<int> items = {1, 2, 3};
  std::set<int> seen;
  // With uniform picks the chance of missing one given element in 200 draws is (2/3)^200, about
  // 6e-36, so the test does not fail by bad luck.
  for (int k = 0; k < 200; ++k) seen.insert(AE::GetRandom(items));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  const std::list<int> sequence = {9};  // not indexable: copied first
  EXPECT_EQ(AE::GetRandom(sequence), 9);
  EXPECT_EQ(AE::GetRandom(std::vector<int>{}), 0);
  // A null list pointer is accepted and treated like an empty list.
  const std::vector<int>* absent = nullptr;
  EXPECT_EQ(AE::GetRandom(absent), 0);
}

TEST(SeededPickTest, OrderFollowsTheHashOfTheSeedsWhateverTheListOrder) {
  const std::vector<std::string> ids = {"oak", "pine", "birch", "maple"};
  const auto seed = [](const std::string& s) -> std::optional<std::string> { return s + "#7"; };
  std::vector<std::string> expected = ids;
  // Rebuilds the expected order independently: ascending by the hash of each element's seed text.
  // No random generator is involved, so the same seeds give the same picks on every run.
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return TarsinExtra::StringUtils::FastHash(a + "#7") < TarsinExtra::StringUtils::FastHash(b + "#7");
  });
  EXPECT_EQ(AE::GetRandom(ids, 4, seed), expected);
  std::vector<std::string> reversed(ids.rbegin(), ids.rend());
  // The single pick is the element with the lowest hash, so reversing the list must not change it.
  EXPECT_EQ(AE::GetRandom(reversed, seed), expected.front());
  // A smaller count takes the front of the same order, so raising the count adds elements without
  // exchanging those already picked.
  EXPECT_EQ(AE::GetRandom(ids, 2, seed), std::vector<std::string>(expected.begin(), expected.begin() + 2));
  EXPECT_TRUE(AE::GetRandom(std::vector<std::string>{}, 3, seed).empty());
}

TEST(SeededPickTest, EqualKeysKeepTheSequenceOrder) {
  const std::vector<int> items = {5, 6, 7};
  // One seed text for all gives equal hashes, and the tie goes to the element that comes first: 5
  // in one list, 7 in the reversed one. Replacing the stable order by an unstable sort could break
  // this.
  const auto same = [](const int&) -> std::optional<std::string> { return "same"; };
  EXPECT_EQ(AE::GetRandom(items, same), 5);
  EXPECT_EQ(AE::GetRandom(std::vector<int>{7, 6, 5}, same), 7);
}

TEST(SeededPickTest, IndexFormAndTheHashCodeFallback) {
  const std::vector<std::string> items = {"x", "y", "z"};
  // The seed text of the index form is built from the index.
  const auto byIndex = [](const std::string&, int i) -> std::optional<std::string> { return std::to_string(i); };
  // The expected winner is worked out from the hashes of "0", "1" and "2" instead of being written
  // down, so the test relies on the rule of the lowest hash and not on particular hash values.
  const std::string h0 = TarsinExtra::StringUtils::FastHash("0"), h1 = TarsinExtra::StringUtils::FastHash("1"),
                    h2 = TarsinExtra::StringUtils::FastHash("2");
  const std::string lowest = std::min({h0, h1, h2});
  EXPECT_EQ(AE::GetRandom(items, byIndex), lowest == h0 ? "x" : lowest == h1 ? "y" : "z");
  // A seed function answering none falls back on the hash code followed by the index.
  const auto none = [](const int&, int) -> std::optional<std::string> { return std::nullopt; };
  const std::vector<int> numbers = {1, 2};
  // The result of std::hash depends on the library, so the key is computed here. Where it returns
  // the number itself, the two seed texts are "10" and "21": the hash of the element, then its
  // index.
  const std::string k0 = TarsinExtra::StringUtils::FastHash(std::to_string(std::hash<int>{}(1)) + "0");
  const std::string k1 = TarsinExtra::StringUtils::FastHash(std::to_string(std::hash<int>{}(2)) + "1");
  EXPECT_EQ(AE::GetRandom(numbers, none), k0 < k1 ? 1 : 2);
  EXPECT_EQ(AE::GetRandom(std::vector<int>{}, none), 0);
}

TEST(ArrayExtensionsTest, DictionaryReadsWithDefaults) {
  const std::map<std::string, int> prices = {{"oak", 3}};
  EXPECT_EQ(AE::GetOrDefault(prices, "oak", 9), 3);
  EXPECT_EQ(AE::GetOrDefault(prices, "elm", 9), 9);
  EXPECT_EQ(AE::GetOrDefaultFunc(prices, std::string("elm"), std::function<int()>([] { return 4; })), 4);
  // The function is asked for a value when the key is missing. An empty std::function would throw
  // if called, so it has to be checked first, and the value type's default is returned.
  EXPECT_EQ(AE::GetOrDefaultFunc(prices, std::string("elm"), std::function<int()>()), 0);
}

TEST(ArrayExtensionsTest, RatioOfRoundsHalvesToEven) {
  const std::vector<bool> flags = {true, false, true, true};
  const std::function<bool(const bool&)> isTrue = [](const bool& b) { return b; };
  // Three of four match, so the ratio is 0.75. The last argument is the number of decimals kept:
  // with 2 it stays, with 0 it becomes 1.
  EXPECT_FLOAT_EQ(AE::RatioOf(flags, isTrue, 2), 0.75f);
  EXPECT_FLOAT_EQ(AE::RatioOf(flags, isTrue, 0), 1.0f);
  EXPECT_FLOAT_EQ(AE::RatioOf(std::vector<bool>{true, false}, isTrue, 0), 0.0f);  // 0.5 rounds to the even 0
  // Without a predicate nothing is counted and the result is 0, even with a negative number of
  // decimals.
  EXPECT_FLOAT_EQ(AE::RatioOf(flags, std::function<bool(const bool&)>(), -1), 0.0f);
  // An empty list is 0 / 0 and gives NaN, not 0. A caller that compares the ratio has to expect
  // this, since every ordered comparison with NaN is false.
  EXPECT_TRUE(std::isnan(AE::RatioOf(std::vector<bool>{}, isTrue, 2)));
}

}  // namespace
