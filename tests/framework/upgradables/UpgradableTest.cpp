/*
 * Checks the arithmetic and notifications of Upgradable through a small subclass with a fixed cost
 * and a value that follows the level. The fixture writes both of its events into one list, so a
 * test sees their order as well as their number. Levels run from 0 to 100 here, the subclass
 * setting no maximum of its own. Moving the level, binding a stored record and changing the cost
 * reducer are each checked for what they alter and what they announce.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/upgradables/Upgradable.h"

namespace {

using Vantle::Upgradable;

// Costs 100 per level and is worth twice its level.
class Workbench final : public Upgradable {
 public:
  using Upgradable::GetCost;
  // This override alone would hide the base's GetCost() without an argument, which the tests call;
  // the using-declaration above keeps it visible.
  SecuredDouble GetCost(int /*n*/) override { return 100.0; }
  SecuredDouble GetValue(int n) override { return 2.0 * n; }
};

class UpgradableTest : public ::testing::Test {
 protected:
  UpgradableTest() {
    bench.OnUpgraded.Add(
        Upgradable::Listener::Handler::FromCallable([this](Upgradable*) { events.push_back("upgraded"); }));
    bench.OnChanged.Add(
        Upgradable::Listener::Handler::FromCallable([this](Upgradable*) { events.push_back("changed"); }));
  }

  Workbench bench;
  std::vector<std::string> events;
};

TEST_F(UpgradableTest, PriceIsTheCostLessTheReducersShareAndNothingAtTheMaximum) {
  // A share of 0.25 takes 25 off the cost of 100. GetCost() still gives the full 100, and having
  // exactly the price is enough to upgrade.
  bench.SetCostReduceParameter(std::make_shared<Vantle::Parameter>(0.25));
  EXPECT_EQ(bench.Price().Value(), 75);
  EXPECT_EQ(bench.GetCost().Value(), 100);
  EXPECT_TRUE(bench.CanUpgrade(75.0));
  EXPECT_FALSE(bench.CanUpgrade(74.9));

  bench.SetCurrentLevel(100);
  EXPECT_EQ(bench.Price().Value(), 0);
  // Zero although the override returns 100 for any level: the form without an argument handles the
  // maximum itself.
  EXPECT_EQ(bench.GetCost().Value(), 0);
  EXPECT_FALSE(bench.CanUpgrade(1e12));
}

TEST_F(UpgradableTest, UpgradeRaisesTheLevelBindsTheValueAndReturnsThePriceWithoutSpending) {
  // One below the maximum, so the first Upgrade() reaches the top and the second has nowhere to
  // go.
  bench.SetCurrentLevel(99);
  events.clear();
  EXPECT_EQ(bench.Upgrade().Value(), 100);
  EXPECT_EQ(bench.CurrentLevel(), 100);
  EXPECT_EQ(bench.NextLevel(), -1);
  // The bound value belongs to the level just reached: 2 x 100.
  EXPECT_EQ(bench.Parameter->Value().Value(), 200);
  EXPECT_EQ(events, (std::vector<std::string>{"upgraded", "changed"}));

  events.clear();
  EXPECT_EQ(bench.Upgrade().Value(), 0);
  EXPECT_EQ(bench.CurrentLevel(), 100);
  EXPECT_TRUE(events.empty()) << "nothing happens at the maximum";
}

TEST_F(UpgradableTest, StoredLevelsAreClampedIntoRange) {
  struct Case {
    int stored;
    int bound;
  };
  for (const Case c : {Case{150, 100}, Case{-3, 0}, Case{42, 42}}) {
    EXPECT_TRUE(bench.BindPersistentData(Upgradable::PersistentData(c.stored)));
    EXPECT_EQ(bench.CurrentLevel(), c.bound) << c.stored;
  }
  const auto record = bench.GetPersistentData();
  EXPECT_EQ(record->ToString(), "[currentLevel=42]");
}

TEST_F(UpgradableTest, ARecordOfAnotherKindLeavesTheLevel) {
  class OtherRecord final : public AbstractPersistentData {
   public:
    std::string TypeName() const override { return "Other"; }
    std::string ToString() const override { return "other"; }
  };
  bench.SetCurrentLevel(7);
  EXPECT_FALSE(bench.BindPersistentData(OtherRecord()));
  EXPECT_EQ(bench.CurrentLevel(), 7);
}

TEST_F(UpgradableTest, ResetPrestigeAndReducerChangesRaiseOnChanged) {
  auto reducer = std::make_shared<Vantle::Parameter>(0.0);
  bench.SetCostReduceParameter(reducer);
  EXPECT_EQ(events, std::vector<std::string>{"changed"}) << "a new reducer raises OnChanged at once";
  reducer->SetValue(0.5);
  EXPECT_EQ(events.size(), 2u);

  auto replaced = reducer;
  bench.SetCostReduceParameter(std::make_shared<Vantle::Parameter>(0.0));
  // Setting the new reducer raised OnChanged too, so the list is emptied before the old one is
  // tried.
  events.clear();
  replaced->SetValue(0.9);
  EXPECT_TRUE(events.empty()) << "the old reducer is no longer heard";

  bench.SetCurrentLevel(5);
  bench.Reset();
  EXPECT_EQ(bench.CurrentLevel(), 0);
  bench.Prestige();
  EXPECT_EQ(bench.CurrentLevel(), 1);
  EXPECT_EQ(bench.Parameter->Value().Value(), 2);
  // Three calls changed the level since the list was emptied, but the two entries belong to Reset
  // and Prestige; SetCurrentLevel is silent.
  EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed"}));
}

}  // namespace
