// The 1970-based local wall clock, tick conversions, timer texts, span
// texts and the stopwatch line.

#include <cmath>
#include <cstdlib>
#include <limits>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "foundation/time/DateTime.h"
#include "foundation/time/TarsinExtraTimeUtils.h"
#include "foundation/time/TimeUtils.h"

namespace {

using TarsinExtra::DateTime;
using TarsinExtra::DateTimeKind;

// Runs the test body under a POSIX time-zone rule and restores the old one.
class TimeZoneTest : public ::testing::Test {
 protected:
  // Puts TZ back as the fixture found it. An absent variable is removed rather than set to an
  // empty text, because the two are different states of the environment, and a zone left behind
  // would shift the local times of later tests in the same process.
  ~TimeZoneTest() override {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library keeps the parsed rule apart from the environment, so changing TZ alone is not
    // enough: tzset makes it read the restored value.
    tzset();
  }
  // Changes the zone for the whole process, not just for this test, so it has to run before the
  // test reads a clock or converts a date.
  void UseZone(const char* rule) {
    setenv("TZ", rule, 1);
    tzset();
  }

 private:
  // Read while the fixture is being built, before a test body can call UseZone. The text is copied
  // because a later setenv may invalidate the pointer that getenv returned.
  std::optional<std::string> old_ = std::getenv("TZ") ? std::optional<std::string>(std::getenv("TZ")) : std::nullopt;
};

TEST_F(TimeZoneTest, CurrentTicksCountLocalWallClockTimeSince1970) {
  // POSIX offsets state what is added to local time to reach UTC, so the minus sign puts this zone
  // ahead of UTC.
  UseZone("XYZ-3");  // three hours east of UTC
  const std::int64_t local = TimeUtils::CurrentTicks();
  const std::int64_t utc = TimeUtils::CurrentTicksUtc();
  // The two clocks are read one after the other, so the difference is only near 3 * 3600 * 1e7 =
  // 108,000,000,000 ticks. The tolerance of 2e7 ticks is two seconds.
  EXPECT_NEAR(static_cast<double>(local - utc), 3.0 * 3600 * 1e7, 2e7);
  EXPECT_NEAR(TimeUtils::CurrentSeconds() - TimeUtils::CurrentSecondsUtc(), 3.0 * 3600, 2.0);
  const std::int64_t unixNow = static_cast<std::int64_t>(std::time(nullptr));
  EXPECT_NEAR(TimeUtils::CurrentSecondsUtc(), static_cast<double>(unixNow), 2.0);
}

TEST_F(TimeZoneTest, TicksOfTheUtcClockBecomeLocalDatesWithTheSummerOffset) {
  // Standard time is UTC+1 and summer time UTC+2, from the last Sunday in March to the last Sunday
  // in October. January and July therefore fall on different sides of the change.
  UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
  // TicksToDateTime takes ticks counted from 1970, while DateTime counts from an earlier origin,
  // so the epoch's ticks are subtracted first.
  const std::int64_t winter = DateTime::FromCivil(2024, 1, 15, 12).ticks - TimeUtils::Epoch.ticks;
  const std::int64_t summer = DateTime::FromCivil(2024, 7, 15, 12).ticks - TimeUtils::Epoch.ticks;
  const DateTime w = TimeUtils::TicksToDateTime(winter);
  const DateTime s = TimeUtils::TicksToDateTime(summer);
  EXPECT_EQ(w.kind, DateTimeKind::Local);
  // Noon UTC becomes 12 + 1 = 13 in January and 12 + 2 = 14 in July. The offset must come from the
  // date being converted, not from the day the test runs.
  EXPECT_EQ(w.Hour(), 13);
  EXPECT_EQ(s.Hour(), 14);
  EXPECT_EQ(s.Day(), 15);
  EXPECT_EQ(s.ToUniversalTime().Hour(), 12);
}

TEST(TimeUtilsTest, EpochAndConversions) {
  EXPECT_EQ(TimeUtils::Epoch.kind, DateTimeKind::Unspecified);
  EXPECT_EQ(TimeUtils::EpochUtc.kind, DateTimeKind::Utc);
  EXPECT_EQ(TimeUtils::Epoch.Year(), 1970);
  EXPECT_EQ(TimeUtils::Epoch.Month(), 1);
  EXPECT_EQ(TimeUtils::Epoch.Day(), 1);
  EXPECT_EQ(DateTime::FromCivil(1970, 1, 1).ticks, DateTime::UnixEpochTicks);

  EXPECT_EQ(TimeUtils::SecondsToTicks(1.5), 15'000'000);
  // -1.00000009 s is -10,000,000.9 ticks; rounding to nearest would give -10,000,001.
  EXPECT_EQ(TimeUtils::SecondsToTicks(-1.00000009), -10'000'000);  // toward zero
  // Converting a double outside the 64-bit range, or a NaN, to an integer is undefined in C++. The
  // conversion therefore has to handle both itself: too large a value stops at the maximum and NaN
  // becomes 0.
  EXPECT_EQ(TimeUtils::SecondsToTicks(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(TimeUtils::SecondsToTicks(std::nan("")), 0);
  EXPECT_DOUBLE_EQ(TimeUtils::TicksToSeconds(25'000'000), 2.5);
  // Both span functions subtract the second argument from the first. 72,000,000,000 -
  // 36,000,000,000 ticks is one hour, and 10 - 30 = -20 ticks is -2e-6 s, so the sign is kept.
  EXPECT_DOUBLE_EQ(TimeUtils::TimespanHours(72'000'000'000, 36'000'000'000), 1.0);
  EXPECT_DOUBLE_EQ(TimeUtils::TimespanSeconds(10, 30), -2e-6);

  // One day plus 3,661 s, which is 1 h 1 min 1 s, counted from 1 January 1970, gives 2 January
  // 01:01:01.
  const DateTime d = TimeUtils::SecondsToDateTime(86'400 + 3'661);
  EXPECT_EQ(d.kind, DateTimeKind::Unspecified);
  EXPECT_EQ(d.Day(), 2);
  EXPECT_EQ(d.Hour(), 1);
  EXPECT_EQ(d.Minute(), 1);
  EXPECT_EQ(d.Second(), 1);
}

TEST(TimeUtilsTest, TimerTexts) {
  struct Case {
    double seconds;
    const char* span;
    const char* noSeconds;
  };
  // The hour part appears only from one hour on: 75 s has none, while 3,725 s = 3,600 + 2 * 60 + 5
  // does. The text without seconds cuts them off, so 75 s reads as one minute.
  const std::vector<Case> cases = {
      {75, "01:15", "01min"},
      {3725, "01:02:05", "01h:02min"},
      {59.999, "00:59", "00min"},       // whole ticks, truncated
      {90000 + 65, "01:01:05", "01h:01min"},  // a day and more: the hours within the day
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtils::FormatTimeSpan(c.seconds), c.span) << c.seconds;
    EXPECT_EQ(TimeUtils::FormatTimeSpanExcludeSecond(c.seconds), c.noSeconds) << c.seconds;
  }
}

TEST(TimeUtilsTest, ShopTimerCountsDaysAsHours) {
  // The blanks belong to the translated words, not to the formatter, which is why the one-hour
  // text expected below ends in a blank.
  const auto translate = [](std::string_view key) -> std::string {
    if (key == "Time/Minute") return "m";
    if (key == "Time/Hour") return " hour ";
    return " hours ";
  };
  EXPECT_EQ(TimeUtils::FormatTimeSpanInShop(300, translate), "5m");
  EXPECT_EQ(TimeUtils::FormatTimeSpanInShop(3600, translate), "1 hour ");
  // 95,400 s is 26 h 30 min. Unlike FormatTimeSpan, which drops whole days, the shop text carries
  // them over as 24 hours each. Parts that are zero are left out, as the two shorter spans show.
  EXPECT_EQ(TimeUtils::FormatTimeSpanInShop(86400 + 7200 + 1800, translate), "26 hours 30m");
}

TEST(TarsinTimeUtilsTest, UnitConversionsKeepWholeMilliseconds) {
  using TarsinExtra::TimeUtils;
  EXPECT_EQ(TimeUtils::HourToTick(1), 36'000'000'000);
  EXPECT_EQ(TimeUtils::MinuteToTick(0.5f), 300'000'000);
  // 1.0004 s is 1,000.4 ms, which rounds to 1,000 ms before it is turned into ticks; the fraction
  // of a millisecond is lost.
  EXPECT_EQ(TimeUtils::SecondToTick(1.0004f), 10'000'000);
  EXPECT_EQ(TimeUtils::SecondToTick(0.0025f), 20'000);  // 2.5 ms: halves to even
  EXPECT_FLOAT_EQ(TimeUtils::TickToSecond(5'000'000), 0.5f);
  // CurrentTime counts on DateTime's own scale and in UTC, so taking off UnixEpochTicks and
  // dividing by 1e7 must give the Unix time.
  const std::int64_t now = TimeUtils::CurrentTime();
  EXPECT_NEAR(static_cast<double>(now - DateTime::UnixEpochTicks) / 1e7, static_cast<double>(std::time(nullptr)), 2.0);
}

TEST(TarsinTimeUtilsTest, UnitsStringDropsZeroPartsAndKeepsTheFirstUnits) {
  using TarsinExtra::TimeUtils;
  const std::int64_t day = DateTime::TicksPerDay, minute = DateTime::TicksPerMinute, second = DateTime::TicksPerSecond;
  struct Case {
    std::int64_t ticks;
    int maxUnits;
    const char* text;
  };
  // A zero part neither appears nor uses up a unit: a day, no hours, 5 minutes and 3 seconds cut
  // to two units gives the day and the minutes. Less than a whole second, or a limit of 0 units,
  // gives an empty text.
  const std::vector<Case> cases = {
      {day + 5 * minute + 3 * second, 2, "1d 5m"},
      {day + 5 * minute + 3 * second, 4, "1d 5m 3s"},
      {3 * second, 1, "3s"},
      {second - 1, 4, ""},
      {2 * DateTime::TicksPerHour, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeUtils::UnitsString(c.ticks, c.maxUnits), c.text);
}

TEST(TarsinTimeUtilsTest, TrimMovesDownToAWholeMultipleAndKeepsTheKind) {
  using TarsinExtra::TimeUtils;
  const DateTime date = DateTime::FromCivil(2024, 3, 1, 10, 17, 42, DateTimeKind::Utc);
  // 10:17:42 moves down to 10:17:00, the last whole minute at or before it.
  const DateTime trimmed = TimeUtils::Trim(date, DateTime::TicksPerMinute);
  EXPECT_EQ(trimmed.kind, DateTimeKind::Utc);
  EXPECT_EQ(trimmed.Minute(), 17);
  EXPECT_EQ(trimmed.Second(), 0);
  EXPECT_EQ(TimeUtils::Trim(date, 0), date);  // no multiple of 0: unchanged
}

TEST(TarsinTimeUtilsTest, StopwatchLogsItsLineWithTheGreyPrefix) {
  engine::LogCapture log;
  auto watch = TarsinExtra::TimeUtils::BeginStopwatch("mesh build");
  // The measured time differs from run to run, so the returned value is used to build the expected
  // line. This also proves that the number logged and the number returned are the same.
  const std::int64_t ms = watch.StopAndPrint();
  EXPECT_GE(ms, 0);
  const auto lines = log.Texts(engine::LogLevel::Info);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "<color=#808080>Stopwatch: </color>mesh build took " + std::to_string(ms) + " ms");
}

}  // namespace
