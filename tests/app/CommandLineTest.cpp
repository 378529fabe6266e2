/*
 * Checks how a list of arguments becomes one of three results: Options, a CommandLineError with a
 * message, or HelpRequested. Parse feeds ParseCommandLine and ErrorOf turns a result into
 * printable text, so a failed check can show what the parser said. The tests cover refused input,
 * the largest accepted numbers, defaults that depend on the mode, and the precedence of help.
 */
#include "app/CommandLine.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/bot/BotLimits.h"

namespace {

CommandLine Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

// Help counts as "(no error)" too, since just the CommandLineError alternative is looked for.
std::string ErrorOf(const CommandLine& line) {
  const auto* error = std::get_if<CommandLineError>(&line);
  return error ? error->message : "(no error)";
}

TEST(CommandLineTest, BadArgumentsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string_view> args;
    std::string message;
  };
  // Each message is the required start of the real one, so some rows leave out the "give a whole
  // number" tail. The numbers sit just outside the limits: 2147483648 is one more than a 32-bit
  // int holds, 4294967296 one more than 32 unsigned bits hold. The twenty nines do not fit 64 bits
  // either, and still have to be called too large rather than not a number.
  const std::vector<Case> cases = {
      {{"--frames", "99999999999"}, "--frames '99999999999' is too large: give a whole number from 0 to 2147483647"},
      {{"--frames", "2147483648"}, "--frames '2147483648' is too large"},
      {{"--frames", "-3"}, "--frames '-3' is negative"},
      {{"--frames", "12x"}, "--frames '12x' is not a whole number"},
      {{"--frames", ""}, "--frames needs a whole number from 0 to 2147483647"},
      {{"--frames"}, "--frames needs a number of frames"},
      {{"--seed", "-5"}, "--seed '-5' is negative: give a whole number from 0 to 4294967295"},
      {{"--seed", "4294967296"}, "--seed '4294967296' is too large"},
      {{"--seed", "1e3"}, "--seed '1e3' is not a whole number"},
      {{"--data"}, "--data needs a folder"},
      {{"--data", ""}, "--data needs a folder"},
      {{"--screenshot"}, "--screenshot needs a file name"},
      {{"--texmesh"}, "--texmesh needs a picture file"},
      {{"--fast"}, "unknown option '--fast'"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
      {{"--bot", "--levels", "0"}, "--levels '0' is too small: give a whole number from 1 to 10000"},
      {{"--bot", "--levels", "-2"}, "--levels '-2' is negative: give a whole number from 1 to 10000"},
      {{"--bot", "--levels", "10001"}, "--levels '10001' is too large: give a whole number from 1 to 10000"},
      {{"--bot", "--levels", "99999999999999999999"}, "--levels '99999999999999999999' is too large"},
      {{"--bot", "--levels", "3.5"}, "--levels '3.5' is not a whole number"},
      {{"--bot", "--levels", ""}, "--levels needs a whole number from 1 to 10000"},
      {{"--bot", "--levels"}, "--levels needs a number of levels, 1 or more"},
      {{"--levels", "3"}, "--levels is how many levels the bot plays; add --bot"},
      {{"--bot", "--texmesh", "a.png"}, "--bot plays the game; leave out --texmesh"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (auto a : c.args) joined += std::string(a) + " ";
    // rfind with position 0 can match just at the start, so a result of 0 means "starts with" and
    // npos means it does not.
    EXPECT_EQ(ErrorOf(Parse(c.args)).rfind(c.message, 0), 0u) << joined << "gave: " << ErrorOf(Parse(c.args));
  }
}

TEST(CommandLineTest, ReadsEveryOptionAndItsLimits) {
  // Both numbers are the last ones accepted; one more of either is refused in the table above.
  const CommandLine line = Parse({"--headless", "--frames", "2147483647", "--seed", "4294967295", "--data", "/d",
                                  "--bot"});
  const Options* options = std::get_if<Options>(&line);
  ASSERT_NE(options, nullptr) << ErrorOf(line);
  EXPECT_TRUE(options->headless);
  EXPECT_EQ(options->frames, 2147483647);
  EXPECT_TRUE(options->framesGiven);
  EXPECT_EQ(options->seed, 4294967295u);
  EXPECT_EQ(options->dataPath, "/d");
  EXPECT_TRUE(options->bot);

  // Here --levels stands before --bot, so the check that it needs --bot has to wait until all
  // arguments are read.
  const CommandLine game = Parse({"--levels", "10000", "--bot"});
  const Options* bot = std::get_if<Options>(&game);
  ASSERT_NE(bot, nullptr) << ErrorOf(game);
  EXPECT_TRUE(bot->bot);
  EXPECT_EQ(bot->levels, 10000);
  EXPECT_TRUE(bot->levelsGiven);
}

TEST(CommandLineTest, DefaultsDependOnWhatRuns) {
  struct Case {
    std::vector<std::string_view> args;
    int frames;
  };
  // An explicit --frames beats the mode's default, even when it is 0. With the bot the default
  // grows with the levels to play, and a bot run without --levels counts as one level.
  const std::vector<Case> cases = {
      {{"--headless"}, 300},
      {{"--screenshot", "a.png"}, 30},
      {{"--screenshot", "a.png", "--frames", "0"}, 0},
      // The game's bot ends the run or fails on its own clocks first.
      {{"--headless", "--bot"}, BotLimits::FrameCeiling(1)},
      {{"--headless", "--bot", "--levels", "5"}, BotLimits::FrameCeiling(5)},
      {{"--headless", "--bot", "--levels", "5", "--frames", "9"}, 9},
  };
  for (const Case& c : cases) {
    const CommandLine line = Parse(c.args);
    const Options* options = std::get_if<Options>(&line);
    ASSERT_NE(options, nullptr) << ErrorOf(line);
    EXPECT_EQ(options->frames, c.frames) << c.args.front();
    EXPECT_FALSE(options->dataPath.empty());
    // The seed stays unset when not given, so a caller can tell that apart from --seed 0.
    EXPECT_FALSE(options->seed.has_value());
  }
}

TEST(CommandLineTest, HelpWinsWhereverItStands) {
  EXPECT_TRUE(std::holds_alternative<HelpRequested>(Parse({"--help"})));
  // --fast alone is an unknown option, yet the -h before it makes the whole line a request for
  // help.
  EXPECT_TRUE(std::holds_alternative<HelpRequested>(Parse({"--headless", "-h", "--fast"})));
  EXPECT_NE(UsageText().find("--levels N         with --bot: the levels to play, 1 to 10000"), std::string::npos);
}

}  // namespace
