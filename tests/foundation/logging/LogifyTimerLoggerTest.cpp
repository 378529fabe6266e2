// The scene-bound message builder and the timing lines on the engine's real
// time.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "foundation/logging/Logify.h"
#include "foundation/logging/TimerLogger.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;

class LogifyTest : public testsupport::EngineTest {
 protected:
  // The initialiser runs for every test, after the EngineTest base is constructed, so changes to
  // the format, separator or message do not carry over.
  Logify* logify = engine::GameObject::Create("Logify")->AddComponent<Logify>();
};

// Clear replaces the message through clearFormat, and Append adds the separator and then the
// value. Out does the same and also logs the whole message, while Log writes only its own value
// and leaves the message out.
TEST_F(LogifyTest, BuildsTheMessageFromValues) {
  engine::LogCapture lines;
  logify->clearFormat = "Score: {0}";
  logify->Clear(12);
  EXPECT_EQ(logify->msg, "Score: 12");
  logify->Append("{0}");  // a value is never read as a format
  EXPECT_EQ(logify->msg, "Score: 12\n{0}");
  logify->separator = ", ";
  logify->Out(2.5);
  EXPECT_EQ(logify->msg, "Score: 12\n{0}, 2.5");
  logify->Log(true);
  EXPECT_EQ(lines.Texts(LogLevel::Info), (std::vector<std::string>{"Score: 12\n{0}, 2.5", "True"}));
}

TEST_F(LogifyTest, StartsFromTheDefaults) {
  EXPECT_EQ(logify->clearFormat, "{0}");
  EXPECT_EQ(logify->separator, "\n");
  logify->Append("a");  // an empty message still takes the separator
  EXPECT_EQ(logify->msg, "\na");
  // A null value formats as nothing, so with the default format this empties the message.
  logify->Clear(nullptr);
  EXPECT_EQ(logify->msg, "");
}

TEST_F(LogifyTest, BrokenClearFormatKeepsItsTextAndWarns) {
  engine::LogCapture lines;
  // Clear supplies a single value, index 0, so {1} cannot be filled.
  logify->clearFormat = "{1}";
  EXPECT_NO_THROW(logify->Clear(3));
  EXPECT_EQ(logify->msg, "{1}");
  EXPECT_EQ(lines.Count(LogLevel::Warning), 1u);
}

// TimerLogger keeps its first and last times in static state. Resetting on both sides stops times
// leaking in from an earlier test or out to a later one.
class TimerLoggerTest : public testsupport::EngineTest {
 protected:
  TimerLoggerTest() { TimerLogger::Reset(); }
  ~TimerLoggerTest() override { TimerLogger::Reset(); }
};

TEST_F(TimerLoggerTest, ShowsNowSinceLastAndSinceFirst) {
  engine::LogCapture lines;
  driver().clock().Advance(1.5);
  TimerLogger::Log("load {0}", "{level}");
  driver().clock().Advance(0.25);
  TimerLogger::Log("ready");
  // The clock now stands at 1.87345 and the first line was at 1.5, so the three figures are 1.873,
  // 0.123 and 0.373 after rounding to three decimals. Reset then zeroes the two differences but
  // not the current time.
  driver().clock().Advance(0.12345);
  TimerLogger::Log("play");
  TimerLogger::Reset();
  TimerLogger::Log("again");
  EXPECT_EQ(lines.Texts(LogLevel::Info), (std::vector<std::string>{
                                             "[Timer]  [1.5, 0, 0] load {level}",
                                             "[Timer]  [1.75, 0.25, 0.25] ready",
                                             "[Timer]  [1.873, 0.123, 0.373] play",
                                             "[Timer]  [1.873, 0, 0] again",
                                         }));
}

TEST_F(TimerLoggerTest, BrokenFormatIsShownRaw) {
  engine::LogCapture lines;
  // The X format does not apply to a floating-point value, so the message stays raw behind its
  // normal time stamp.
  TimerLogger::Log("tick {0:X}", 1.5);
  EXPECT_EQ(lines.Texts(LogLevel::Info), std::vector<std::string>{"[Timer]  [0, 0, 0] tick {0:X}"});
  EXPECT_EQ(lines.Count(LogLevel::Warning), 1u);
}

}  // namespace
