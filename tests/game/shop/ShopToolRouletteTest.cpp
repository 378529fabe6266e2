// The random unlock of the tool shop: how many steps its roulette takes and
// how long, that the last tool lit is the one unlocked and selected, that a
// quick second press pays nothing, that closing the shop mid-roulette still
// gives exactly one tool with every card back at scale 1, and that the
// purchase is on disk the moment it is paid.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/settings/Settings.h"
#include "game/launch/LifecycleHelper.h"
#include "tests/game/shop/ShopToolFixture.h"
#include "tests/support/Tape.h"

namespace shoptest {
namespace {

// Buys carving tools at random, mostly through the buy button, then reads the catalogue, cards,
// gold and blocker to see what the purchase did. The winner is drawn and stored as soon as an
// unlock is asked for and the roulette plays afterwards, frame by frame, so a test can press
// again, close the shop or reload the settings midway and still expect a settled result. Tests on
// the fixture call Prepare, then OpenShop, and only then press, because the button and cards are
// reached through the open popup. One carving tool is free from the start, so one purchase leaves
// two unlocked.
struct StepsCase {
  const char* name;
  int locked;
  int steps;  // lit cards; 0: unlocked at once
};

class RouletteStepsTest : public ShopToolTest, public ::testing::WithParamInterface<std::tuple<StepsCase, int>> {};

// The expected length of a roulette of n steps, in seconds.
double RouletteSeconds(int n) {
  // Works the pause curve out again instead of calling PauseAfter, so a changed curve in the view
  // can fail the length check. For n = 4 the pauses are 0.05, 0.067 and 0.183 s, 0.3 s in all; for
  // n = 10 they add up to 1.25 s, or 75 frames, before the holds.
  double total = 0;
  for (int i = 0; i < n; ++i) {
    // No pause follows the last card, which also keeps n = 1 from dividing by n - 1 = 0.
    const bool last = i == n - 1;
    total += last ? AbstractContentView::kLastHold : AbstractContentView::kHold;
    if (!last) {
      const double t = static_cast<double>(i) / (n - 1);
      total += 0.05 + (0.5 - 0.05) * t * t * t;
    }
  }
  return total;
}

TEST_P(RouletteStepsTest, TheLastCardLitIsTheToolUnlockedAndSelected) {
  const auto& [c, seed] = GetParam();
  Prepare(c.locked, Cost() * 3);
  OpenShop();
  // Seeded after the opening, so the draw starts from this state whatever random numbers the
  // opening used.
  engine::Random::InitState(static_cast<std::uint32_t>(seed));
  // Followed from before the press, so that the first card lit is not missed.
  testsupport::Tape<int> lit(testsupport::Tape<int>::Mode::PerChange);
  lit.Follow(engine(), [this] { return LitItem(); });

  Buy()->OnClicked();
  const bool instant = c.steps == 0;
  EXPECT_EQ(Carve()->Unlocking(), !instant);
  const int frames = RunUntilUnlocked();
  lit.Stop();

  std::vector<int> steps;
  // LitItem gives -1 while no card is grown; those gaps are not steps.
  for (int v : lit.values())
    if (v >= 0) steps.push_back(v);
  EXPECT_EQ(static_cast<int>(steps.size()), c.steps);
  const std::vector<int> unlocked = UnlockedCarve();
  ASSERT_EQ(unlocked.size(), 2u) << "the free tool and exactly one bought one";
  // Indexes come in list order and the free tool is index 0, so the second entry is the bought
  // one.
  const int won = unlocked[1];
  if (!instant) {
    EXPECT_EQ(steps.back(), won);
    // Each wait ends in the first frame past it: at most one frame late.
    const double expected = RouletteSeconds(c.steps) * 60;
    EXPECT_GE(frames, static_cast<int>(std::floor(expected)) - 1);
    // A step has up to two waits, its hold and its pause, each up to a frame late: 4 steps may run
    // 9 frames over, 10 steps 21.
    EXPECT_LE(frames, static_cast<int>(std::ceil(expected)) + 2 * c.steps + 1);
  } else {
    EXPECT_EQ(frames, 0);
  }
  EXPECT_EQ(SelectedCarve(), won);
  EXPECT_TRUE(Carve()->listItemView()[static_cast<std::size_t>(won)]->currentView->activeSelf());
  EXPECT_FALSE(Carve()->listItemView()[static_cast<std::size_t>(won)]->lockedView->activeSelf());
  EXPECT_TRUE(AllItemsAtScaleOne());
  EXPECT_DOUBLE_EQ(Gold(), Cost() * 2);
  EXPECT_FALSE(popup->blocker->activeSelf());
}

// Four cases by three seeds, 12 tests with names such as TwoLocked_Seed77. Seven locked tools
// reach the cap of 10 steps.
INSTANTIATE_TEST_SUITE_P(Table, RouletteStepsTest,
                         ::testing::Combine(::testing::Values(StepsCase{"OneLockedAtOnce", 1, 0},
                                                              StepsCase{"TwoLocked", 2, 4},
                                                              StepsCase{"FiveLocked", 5, 10},
                                                              StepsCase{"SevenLocked", 7, 10}),
                                            ::testing::Values(1, 77, 4242)),
                         [](const auto& p) {
                           return std::string(std::get<0>(p.param).name) + "_Seed" +
                                  std::to_string(std::get<1>(p.param));
                         });

// Two steps for each locked tool, at most 10: 4 give 8, 5 give 10 and so do 40. With fewer than
// two locked there is nothing to choose between, hence no steps.
TEST(RouletteShapeTest, StepsAndPauses) {
  EXPECT_EQ(AbstractContentView::RouletteSteps(0), 0u);
  EXPECT_EQ(AbstractContentView::RouletteSteps(1), 0u);
  EXPECT_EQ(AbstractContentView::RouletteSteps(2), 4u);
  EXPECT_EQ(AbstractContentView::RouletteSteps(4), 8u);
  EXPECT_EQ(AbstractContentView::RouletteSteps(5), 10u);
  EXPECT_EQ(AbstractContentView::RouletteSteps(40), 10u);
  EXPECT_FLOAT_EQ(AbstractContentView::PauseAfter(0, 10), 0.05f);
  EXPECT_FLOAT_EQ(AbstractContentView::PauseAfter(9, 10), 0.5f);
  EXPECT_LT(AbstractContentView::PauseAfter(8, 10), 0.5f);
  // Starts at 1 because i - 1 would wrap round for an unsigned 0.
  for (std::size_t i = 1; i < 10; ++i)
    EXPECT_GT(AbstractContentView::PauseAfter(i, 10), AbstractContentView::PauseAfter(i - 1, 10)) << i;
}

struct PressCase {
  const char* name;
  int locked;
  int framesBetween;  // between the two presses
};

class DoublePressTest : public ShopToolTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(DoublePressTest, ASecondPressWhileBusyOrWithNothingLeftPaysNothing) {
  const PressCase& c = GetParam();
  // Gold for five tools, so a refused second press cannot be put down to a lack of money. With one
  // locked tool the first press leaves nothing to buy; with more, its roulette is still running.
  Prepare(c.locked, Cost() * 5);
  OpenShop();
  Buy()->OnClicked();
  Run(c.framesBetween);
  Buy()->OnClicked();
  RunUntilUnlocked();
  EXPECT_DOUBLE_EQ(Gold(), Cost() * 4);
  EXPECT_EQ(UnlockedCarve().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, DoublePressTest,
                         ::testing::Values(PressCase{"LastToolSameFrame", 1, 0}, PressCase{"LastToolNextFrame", 1, 1},
                                           PressCase{"RouletteSameFrame", 2, 0}, PressCase{"RouletteNextFrame", 3, 1},
                                           PressCase{"RouletteMidway", 5, 40}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ShopToolTest, UnlocksAskedForDuringARouletteWaitTheirTurn) {
  Prepare(5, Cost());
  OpenShop();
  // Calls the view directly, since the buy button is not pressable during a roulette.
  Carve()->UnlockRandom();
  Run(10);
  Carve()->UnlockRandom();
  EXPECT_EQ(UnlockedCarve().size(), 3u) << "both winners are drawn and stored at once";
  // Twice the usual limit, as two roulettes play one after the other.
  RunUntilUnlocked(1200);
  EXPECT_FALSE(Carve()->Unlocking());
  EXPECT_EQ(UnlockedCarve().size(), 3u);
  EXPECT_TRUE(AllItemsAtScaleOne());
}

struct CloseCase {
  const char* name;
  int locked;
  int framesBeforeClose;
  bool byTab;  // another tab chosen, else the popup closed by the back key
};

class CloseMidRouletteTest : public ShopToolTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseMidRouletteTest, ExactlyOneToolIsUnlockedAndEveryCardIsBackAtScaleOne) {
  const CloseCase& c = GetParam();
  Prepare(c.locked, Cost());
  OpenShop();
  Buy()->OnClicked();
  Run(c.framesBeforeClose);
  // Guards the frame counts of the table: if a roulette became shorter than a case waits, the test
  // would stop here instead of closing an idle shop.
  ASSERT_TRUE(Carve()->Unlocking());
  EXPECT_TRUE(popup->blocker->activeSelf());
  EXPECT_FALSE(Close()->interactable);
  // The blocker and the disabled close button hold off ordinary taps, so the roulette is cut short
  // by the two ways left: a tab set from code, or the back key.
  if (c.byTab) {
    popup->tabStoreView->SetActiveTab(popup->tabStoreView->tabsView[1]);
  } else {
    PressBack();
    Run(30);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
  }
  EXPECT_FALSE(Carve()->Unlocking());
  EXPECT_FALSE(popup->blocker->activeSelf());
  const std::vector<int> unlocked = UnlockedCarve();
  ASSERT_EQ(unlocked.size(), 2u);
  EXPECT_EQ(SelectedCarve(), unlocked[1]);
  EXPECT_TRUE(AllItemsAtScaleOne());
  // The gold covered exactly one tool, so zero means it was paid once and not given back on
  // closing.
  EXPECT_DOUBLE_EQ(Gold(), 0);
  Run(120);  // nothing of the stopped roulette comes back
  EXPECT_EQ(UnlockedCarve().size(), 2u);
  EXPECT_TRUE(AllItemsAtScaleOne());
}

INSTANTIATE_TEST_SUITE_P(Table, CloseMidRouletteTest,
                         ::testing::Values(CloseCase{"FirstFrameByBack", 2, 0, false},
                                           CloseCase{"WhileLitByBack", 5, 3, false},
                                           CloseCase{"BetweenStepsByBack", 5, 10, false},
                                           CloseCase{"LastStepByBack", 2, 70, false},
                                           CloseCase{"WhileLitByTab", 5, 3, true},
                                           CloseCase{"LateByTab", 5, 100, true}),
                         [](const auto& p) { return std::string(p.param.name); });

struct SaveCase {
  const char* name;
  int locked;
  int framesAfter;  // before the restart
};

class PurchaseSaveTest : public ShopToolTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(PurchaseSaveTest, ARestartRightAfterAPurchaseKeepsTheToolAndTheGoldItCost) {
  const SaveCase& c = GetParam();
  Prepare(c.locked, Cost() * 2 + 7);
  // Puts the balance from before the purchase on disk. Were the purchase not saved, the reload
  // below would read 2 * Cost() + 7 instead of Cost() + 7.
  LifecycleHelper::SaveAllData();
  OpenShop();
  Buy()->OnClicked();
  Run(c.framesAfter);
  // What a restart would read: the store forgets its memory and loads the file.
  Vantle::Settings::ResetForTests();
  EXPECT_DOUBLE_EQ(Gold(), Cost() + 7);
  EXPECT_EQ(UnlockedCarve().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, PurchaseSaveTest,
                         ::testing::Values(SaveCase{"AtOnce", 1, 0}, SaveCase{"RouletteJustStarted", 3, 0},
                                           SaveCase{"MidRoulette", 5, 30}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace shoptest
