// The bot's choices: one seeded stream, its own, so a seed replays a run.

#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/bot/BotChoices.h"
#include "tests/support/EngineFixture.h"

namespace {

// A run's decisions in the order the bot asks for them on a level.
std::vector<int> Decisions(BotChoices& choices, int levels) {
  // The number of answers varies: the best-offer question is put only when the last client was
  // picked. Two runs that differ there also draw differently from then on.
  std::vector<int> made;
  for (int i = 0; i < levels; ++i) {
    made.push_back(choices.TakeSpecial());
    const int client = choices.ClientToAccept();
    made.push_back(client);
    if (client == BotChoices::kClients - 1) made.push_back(choices.BestOfferByVideo());
    made.push_back(choices.DoubleByVideo());
    made.push_back(choices.DialogButton(3));
  }
  return made;
}

TEST(BotChoicesTest, TheSameSeedMakesTheSameChoicesInTheSameOrder) {
  // Includes both ends of the 32-bit range, so zero and the largest seed must work like the
  // others.
  for (const std::uint32_t seed : {0u, 1u, 7u, 4294967295u}) {
    BotChoices first(seed);
    BotChoices second(seed);
    EXPECT_EQ(Decisions(first, 40), Decisions(second, 40)) << seed;
  }
}

TEST(BotChoicesTest, OtherSeedsMakeOtherRuns) {
  std::set<std::vector<int>> runs;
  for (std::uint32_t seed = 0; seed < 8; ++seed) {
    BotChoices choices(seed);
    runs.insert(Decisions(choices, 20));
  }
  // The set drops equal runs, so eight entries mean that no two seeds agreed.
  EXPECT_EQ(runs.size(), 8u);
}

TEST(BotChoicesTest, EveryAnswerComesUpAndStaysInItsRange) {
  BotChoices choices(42);
  std::set<int> clients;
  std::set<int> buttons;
  int taken = 0;
  constexpr int kDraws = 2000;
  for (int i = 0; i < kDraws; ++i) {
    clients.insert(choices.ClientToAccept());
    buttons.insert(choices.DialogButton(2));
    taken += choices.TakeSpecial();
  }
  EXPECT_EQ(clients, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(buttons, (std::set<int>{0, 1}));
  // Half the special levels are taken, give or take.
  EXPECT_GT(taken, kDraws * 4 / 10);
  // 2000 draws at one half give about 1000, and the band from 800 to 1200 is wide. The seed is
  // fixed, so the outcome does not vary between runs.
  EXPECT_LT(taken, kDraws * 6 / 10);
  // An empty or negative range answers 0 rather than failing.
  EXPECT_EQ(choices.Below(0), 0);
  EXPECT_EQ(choices.Below(-3), 0);
  for (int i = 0; i < 100; ++i) {
    EXPECT_FALSE(choices.Chance(0));
    EXPECT_TRUE(choices.Chance(1));
  }
}

class BotChoicesEngineTest : public testsupport::EngineTest {};

TEST_F(BotChoicesEngineTest, ChoosingLeavesTheGamesRandomStreamAlone) {
  engine::Random::InitState(99);
  const float before = engine::Random::value();
  engine::Random::InitState(99);
  BotChoices choices(99);
  Decisions(choices, 10);
  // Had the choices drawn from the engine's stream, or reseeded it, this would be a later or
  // different value than the first one after seeding with 99.
  EXPECT_EQ(engine::Random::value(), before);
}

}  // namespace
