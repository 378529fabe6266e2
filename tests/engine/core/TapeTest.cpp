// The scenario tests' Tape: what each mode keeps, the failure message that
// names both tapes and where they part, and a tape that follows a value
// once a frame until it stops.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "tests/support/Tape.h"

namespace {

using testsupport::Tape;

enum class Screen { Home, Game, Won };

// Text function handed to the Tape for its failure messages. The line after the switch is reached
// only by a value outside the three enumerators.
std::string ScreenName(const Screen& s) {
  switch (s) {
    case Screen::Home: return "Home";
    case Screen::Game: return "Game";
    case Screen::Won: return "Won";
  }
  return "?";
}

TEST(TapeTest, PerChangeDropsRepeatsAndPerFrameKeepsEveryValue) {
  struct Case {
    Tape<int>::Mode mode;
    std::vector<int> kept;
  };
  const std::vector<int> recorded = {5, 5, 7, 7, 7, 5, 9, 9};
  // PerChange compares a value with the one before it, not with everything kept: the 5 that
  // returns after the 7s is a change and is kept again, giving 5, 7, 5, 9.
  for (const Case& c : {Case{Tape<int>::Mode::PerChange, {5, 7, 5, 9}}, Case{Tape<int>::Mode::PerFrame, recorded}}) {
    Tape<int> tape(c.mode);
    for (int v : recorded) tape.Record(v);
    EXPECT_EQ(tape.values(), c.kept);
    EXPECT_TRUE(tape.Is(c.kept));
  }
}

TEST(TapeTest, AFailureWritesBothTapesAndTheFirstDifference) {
  Tape<Screen> screens(Tape<Screen>::Mode::PerChange, ScreenName);
  // The repeated Game is dropped, so the tape all cases compare against is Home, Game, Home.
  for (Screen s : {Screen::Home, Screen::Game, Screen::Game, Screen::Home}) screens.Record(s);

  struct Case {
    const char* name;
    std::vector<Screen> expected;
    std::string message;
  };
  // Positions count from zero, and the first one that differs is named. When one side is shorter,
  // the difference lies just past its last value and that side reads as "the end".
  const std::vector<Case> cases = {
      {"a different value",
       {Screen::Home, Screen::Game, Screen::Won},
       "the tapes differ at 2: expected Won, recorded Home\n"
       "  expected: [Home, Game, Won] (3 values)\n"
       "  recorded: [Home, Game, Home] (3 values)"},
      {"a longer expectation",
       {Screen::Home, Screen::Game, Screen::Home, Screen::Won},
       "the tapes differ at 3: expected Won, recorded the end\n"
       "  expected: [Home, Game, Home, Won] (4 values)\n"
       "  recorded: [Home, Game, Home] (3 values)"},
      {"a shorter expectation",
       {Screen::Home},
       "the tapes differ at 1: expected the end, recorded Game\n"
       "  expected: [Home] (1 value)\n"
       "  recorded: [Home, Game, Home] (3 values)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Is returns its verdict instead of failing the test itself, so a mismatch can be provoked
    // here and its text compared word for word.
    const testing::AssertionResult result = screens.Is(c.expected);
    EXPECT_FALSE(result);
    EXPECT_EQ(std::string(result.message()), c.message);
  }
  EXPECT_TRUE(screens.Is({Screen::Home, Screen::Game, Screen::Home}));
}

TEST(TapeTest, WithoutATextFunctionValuesArePrintedByGoogleTest) {
  Tape<int> tape;
  tape.Record(3);
  // The message belongs to a temporary result, so it is copied into a string within the same
  // expression.
  EXPECT_EQ(std::string(tape.Is({4}).message()),
            "the tapes differ at 0: expected 4, recorded 3\n  expected: [4] (1 value)\n  recorded: [3] (1 value)");
}

class TapeFollowTest : public testsupport::EngineTest {};

TEST_F(TapeFollowTest, AFollowingTapeRecordsOnceAFrameUntilItStops) {
  int frame = 0;
  Tape<int> perFrame(Tape<int>::Mode::PerFrame);
  Tape<int> perChange(Tape<int>::Mode::PerChange);
  // The function captures frame by reference and is called anew in each frame, so it sees the
  // current count.
  perFrame.Follow(engine(), [&] { return frame / 2; });
  perChange.Follow(engine(), [&] { return frame / 2; });
  // frame grows only after each Step, so the five frames read 0 to 4 and halve to 0, 0, 1, 1, 2.
  for (int i = 0; i < 5; ++i, ++frame) Step();
  EXPECT_TRUE(perFrame.Is({0, 0, 1, 1, 2}));
  EXPECT_TRUE(perChange.Is({0, 1, 2}));

  perFrame.Stop();
  {
    // This tape is destroyed while still following. Its destructor has to end the following, or
    // the frames run below would call into a dead object.
    Tape<int> gone(Tape<int>::Mode::PerFrame);
    gone.Follow(engine(), [] { return 1; });
  }
  frame = 10;
  Run(3);  // neither the stopped tape nor the destroyed one is read again
  EXPECT_EQ(perFrame.size(), 5u);
  // frame / 2 is now 5 in all three frames and is kept once. This also shows that the frames did
  // run, so the unchanged size of perFrame comes from Stop.
  EXPECT_TRUE(perChange.Is({0, 1, 2, 5}));
}

}  // namespace
