// A combined condition raises only when the AND of its conditions changes;
// evented values raise on every assignment.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Delegate.h"
#include "foundation/values/CombinedCondition.h"
#include "foundation/values/EventedValue.h"

namespace {

// One action on the condition with its expected outcome: whether this step raises the event, and
// what the whole condition reads afterwards. The key is not used by SetAll steps.
struct Step {
  enum Kind { Set, SetAll } kind;
  std::string key;
  bool value;
  bool raises;
  bool combined;
};

// The first member of the pair is the default that the condition reports while it has no keys; the
// second is the sequence run against that one condition, so each step builds on the ones before.
class CombinedConditionSteps : public ::testing::TestWithParam<std::pair<bool, std::vector<Step>>> {};

TEST_P(CombinedConditionSteps, RaisesOnlyWhenTheConjunctionChanges) {
  const auto& [def, steps] = GetParam();
  TarsinExtra::CombinedCondition condition(def);
  int raised = 0;
  condition.onValueChanged += engine::Delegate<void()>::FromCallable([&] { ++raised; });
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const Step& step = steps[k];
    // Counting from here judges each step by itself, and an event raised twice in one step fails
    // as well as a missing one.
    const int before = raised;
    if (step.kind == Step::Set) {
      // Assigning through the subscript adds the key if it is new, which SetAll does not do.
      condition[step.key] = step.value;
    } else {
      condition.SetAll(step.value);
    }
    EXPECT_EQ(raised - before, step.raises ? 1 : 0) << "step " << k;
    EXPECT_EQ(static_cast<bool>(condition), step.combined) << "step " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CombinedConditionSteps,
    ::testing::Values(
        // false stays false; A alone true; B added false; B true; B true again.
        std::pair<bool, std::vector<Step>>{false,
                                           {{Step::Set, "A", false, false, false},
                                            {Step::Set, "A", true, true, true},
                                            {Step::Set, "B", false, true, false},
                                            {Step::Set, "B", true, true, true},
                                            {Step::Set, "B", true, false, true}}},
        // Default true while empty; the first false key flips it.
        std::pair<bool, std::vector<Step>>{true, {{Step::Set, "A", false, true, false}}},
        // SetAll adds no key: on an empty condition nothing changes; with
        // keys it flips the whole once.
        std::pair<bool, std::vector<Step>>{false,
                                           {{Step::SetAll, "", true, false, false},
                                            {Step::Set, "A", false, false, false},
                                            {Step::Set, "B", true, false, false},
                                            {Step::SetAll, "", true, true, true},
                                            {Step::SetAll, "", false, true, false}}}));

TEST(CombinedConditionTest, ReadingAnUnsetKeyGivesFalseAndAddsNothing) {
  TarsinExtra::CombinedCondition condition(true);
  // The const view goes through the const subscript and the next check through the writable one;
  // neither form of reading may create the key. If one did, the count would be 1 and the false
  // entry would turn the whole condition false.
  const TarsinExtra::CombinedCondition& view = condition;
  EXPECT_FALSE(view["never"]);
  EXPECT_FALSE(static_cast<bool>(condition["never"]));
  EXPECT_EQ(condition.Count(), 0u);
  EXPECT_TRUE(static_cast<bool>(condition));  // still the default of an empty table
}

TEST(CombinedConditionTest, KeysOfAnyComparableType) {
  TarsinExtra::CombinedConditionOf<int> gates;
  int raised = 0;
  gates.onValueChanged += engine::Delegate<void()>::FromCallable([&] { ++raised; });
  // The whole goes from false to true here and raises. The second key leaves it true and raises
  // nothing, and clearing key 1 turns it false and raises again, which makes two.
  gates[1] = true;
  gates[2] = true;
  gates[1] = false;
  EXPECT_EQ(raised, 2);
  EXPECT_FALSE(gates.Value());
}

TEST(EventedValueTest, EveryAssignmentRaisesConstructionDoesNot) {
  int raised = 0;
  // The delegate is kept in a variable because removing it further down needs the same delegate
  // that was added.
  const auto count = engine::Delegate<void()>::FromCallable([&] { ++raised; });

  EventedDouble cash(2.5);
  cash.OnValueChanged += count;
  EXPECT_EQ(raised, 0);
  EXPECT_DOUBLE_EQ(cash, 2.5);

  EventedInt level(5);
  level.OnValueChanged += count;
  level = 5;  // the same value raises again
  EXPECT_EQ(raised, 1);
  level.SetValue(6);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(level.value(), 6);

  // Once the delegate is removed the assignment of 7 still takes place, but the counter stays at
  // 2.
  level.OnValueChanged -= count;
  level = 7;
  EXPECT_EQ(raised, 2);
}

TEST(EventedValueTest, DefaultsAndBigIntegers) {
  EXPECT_FALSE(EventedBool().value());
  EXPECT_EQ(EventedString().value(), "");
  EventedBigInt big;
  EXPECT_EQ(big.value(), 0);
  // Thirty digits do not fit a 64-bit integer, so the number is built from text and must come back
  // digit for digit.
  big = TarsinExtra::BigInteger("123456789012345678901234567890");
  EXPECT_EQ(big.value().str(), "123456789012345678901234567890");
}

}  // namespace
