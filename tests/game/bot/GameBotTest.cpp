// The whole-game bot's own road, without a game under it: it survives scene
// loads, fails a run on an error line or a screen that never moves on, and
// reports why with its tape; and the exit status main takes from it.

#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/bot/BotWatch.h"
#include "game/bot/GameBot.h"
#include "tests/support/EngineFixture.h"

namespace {

// The constructor only registers scene builders and loads nothing, so each test decides whether
// the bot is installed before or after its first scene. "Broken" logs its error inside the
// builder, which puts the line in the middle of the load.
class GameBotTest : public testsupport::EngineTest {
 protected:
  GameBotTest() {
    engine().scenes().RegisterBuilder("First", [](engine::Scene&) { engine::GameObject::Create("Thing"); });
    engine().scenes().RegisterBuilder("Second", [](engine::Scene&) {});
    engine().scenes().RegisterBuilder("Broken", [](engine::Scene&) {
      engine::Debug::LogError("Broken: the scene's asset is missing");
    });
  }

  GameBot* Install(int levels = 2) {
    GameBot::Settings settings;
    settings.levels = levels;
    settings.seed = 3;
    settings.quitWhenFinished = false;
    return GameBot::Install(settings);
  }
};

TEST_F(GameBotTest, LivesOnAnObjectKeptAcrossSceneLoads) {
  engine().scenes().LoadScene("First");
  // Held as a Ref and not a raw pointer, so that the check after the second load asks whether the
  // bot still exists.
  engine::Ref<GameBot> bot = Install();
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot->settings().levels, 2);
  engine().scenes().LoadScene("Second");
  Run(3);
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot->outcome(), GameBot::Outcome::Running);
}

TEST_F(GameBotTest, InstalledBeforeTheFirstSceneItHearsTheErrorsOfItsLoad) {
  engine::Ref<GameBot> bot = Install();
  engine().scenes().LoadScene("Broken");
  Step();
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot->outcome(), GameBot::Outcome::Failed);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bot: an error was logged: Broken: the scene's asset is missing"));
}

TEST_F(GameBotTest, AnErrorLineFailsTheRunAndSaysWhichLine) {
  engine().scenes().LoadScene("First");
  engine::Ref<GameBot> bot = Install();
  Run(2);
  engine::Debug::LogError("Resources: assets/Thing.json is missing");
  Step();
  ASSERT_TRUE(bot);
  EXPECT_EQ(bot->outcome(), GameBot::Outcome::Failed);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bot: an error was logged: Resources: assets/Thing.json is missing"));
  EXPECT_EQ(GameBot::ExitStatus(bot.get()), 1);
  // A failed bot has done its part: later lines change nothing.
  const std::size_t errors = log.Count(engine::LogLevel::Error);
  // The count above already holds the first error and the bot's own report of it. This line adds
  // one; a second report by the bot would make it two.
  engine::Debug::LogError("another");
  Run(3);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), errors + 1);
}

TEST_F(GameBotTest, AScreenThatNeverMovesOnFailsWithTheTapeOfWhatWasSeen) {
  engine().scenes().LoadScene("First");
  engine::Ref<GameBot> bot = Install();
  // Both sides of the limit: kStuckFrames - 1 frames leave the bot running, and two more,
  // kStuckFrames + 1 in all, must have failed it.
  Run(BotWatch::kStuckFrames - 1);
  ASSERT_EQ(bot->outcome(), GameBot::Outcome::Running);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  Run(2);
  ASSERT_EQ(bot->outcome(), GameBot::Outcome::Failed);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bot: stuck on - (popup -, stage -) for 2,000 frames"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "bot: the last 1 entries of the tape:"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "bot:   frame 1 | screen - | popup - | stage - | gold 0 | shown 0"));
  // Nothing changed on the screen in all those frames, so the tape still holds just the entry of
  // frame 1: a frame that looks like the last one adds none.
  ASSERT_EQ(bot->tape().entries().size(), 1u);
  EXPECT_EQ(bot->levelsSold(), 0);
  EXPECT_EQ(GameBot::ExitStatus(bot.get()), 1);
}

TEST_F(GameBotTest, ExitStatusSaysWhetherTheRunWentWell) {
  // A null bot is a valid argument: it counts as a failed run and logs its own error line.
  EXPECT_EQ(GameBot::ExitStatus(nullptr), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bot: the bot never started"));
  engine::Ref<GameBot> bot = Install(4);
  Run(10);
  // Frames that ran out before the levels did: no failure of the game.
  EXPECT_EQ(GameBot::ExitStatus(bot.get()), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "with 0 of 4 levels sold"));
}

TEST(GameBotFramesTest, TheFrameCeilingLeavesEveryLevelItsLimitAndNeverOverflows) {
  // What one level may use up: its playing limit and the frames for its save. The ceiling must be
  // strictly above this sum times the number of levels.
  const int perLevel = BotWatch::kLevelFrames + GameBot::SaveFrames;
  EXPECT_GT(GameBot::FrameCeiling(1), perLevel);
  EXPECT_GT(GameBot::FrameCeiling(5), 5 * perLevel);
  // The product on the right is plain int arithmetic too, so raising MaxLevels or either frame
  // limit must keep it within int as well.
  EXPECT_GT(GameBot::FrameCeiling(GameBot::MaxLevels), GameBot::MaxLevels * perLevel);
  EXPECT_GT(GameBot::FrameCeiling(GameBot::MaxLevels), 0);
}

}  // namespace
