/*
 * Checks the two times the hub keeps in the preferences: the moment of installation, in ticks, and
 * the seconds played. The tests move a fake clock, where At gives the seconds after kStartTicks. A
 * start or resume opens a foreground span, and the next pause adds its length to the stored total
 * and closes it.
 */
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "framework/settings/Settings.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::AnalyticsTest;

class AnalyticsTimeTest : public AnalyticsTest {
 protected:
  // A new process of the same install: caches gone, preferences kept.
  void Restart() {
    Analytics::ResetForTests();
    Analytics::SetClockForTests([this] { return ticks; });
  }
};

TEST_F(AnalyticsTimeTest, TheInstallTimeIsStoredOnceAndHoursGrowWithTheWallClock) {
  At(0);
  Analytics::Initialize(false, nullptr);
  EXPECT_EQ(Analytics::InstallTimeTicks(), kStartTicks);
  EXPECT_EQ(Vantle::Settings::PrefsGetLong(Analytics::KeyInstallTime, -1), kStartTicks);
  EXPECT_FLOAT_EQ(Analytics::HoursSinceInstall(), 0.0f);

  // 5400 s / 3600 = 1.5 hours.
  At(5400);
  EXPECT_FLOAT_EQ(Analytics::HoursSinceInstall(), 1.5f);

  Restart();
  At(3 * 3600);
  Analytics::Initialize(false, nullptr);
  EXPECT_EQ(Analytics::InstallTimeTicks(), kStartTicks);
  EXPECT_FLOAT_EQ(Analytics::HoursSinceInstall(), 3.0f);
}

TEST_F(AnalyticsTimeTest, AStoredTimeOfZeroOrLessCountsAsNone) {
  for (std::int64_t stored : {std::int64_t{0}, std::int64_t{-5}}) {
    // Drops the cached install time, which would otherwise hide the value stored next.
    Restart();
    Vantle::Settings::PrefsSetLong(Analytics::KeyInstallTime, stored);
    At(100);
    EXPECT_EQ(Analytics::InstallTimeTicks(), kStartTicks + 100 * kTicksPerSecond);
  }
}

TEST_F(AnalyticsTimeTest, EachForegroundSpanIsBookedOnceAcrossRepeatedPauses) {
  At(100);
  Analytics::Initialize(false, nullptr);
  At(160);
  Analytics::OnApplicationPause();
  EXPECT_FLOAT_EQ(Analytics::TimePlayedSeconds(), 60.0f);
  At(200);
  Analytics::OnApplicationPause();  // no resume in between: nothing more to book
  EXPECT_FLOAT_EQ(Analytics::TimePlayedSeconds(), 60.0f);

  // The 100 s between the pause at 200 and this resume are not counted. The new span is 310 - 300
  // = 10 s, and 60 + 10 = 70.
  At(300);
  Analytics::OnApplicationResume();
  At(310);
  Analytics::OnApplicationPause();
  EXPECT_FLOAT_EQ(Analytics::TimePlayedSeconds(), 70.0f);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(Analytics::KeyTimePlayed), 70.0f);

  // Play time accumulates across runs.
  Restart();
  At(1000);
  Analytics::Initialize(false, nullptr);
  At(1005);
  Analytics::OnApplicationPause();
  // The stored 70 s plus 1005 - 1000 = 5 s from this run.
  EXPECT_FLOAT_EQ(Analytics::TimePlayedSeconds(), 75.0f);
}

TEST_F(AnalyticsTimeTest, APauseWithoutAStartOrResumeAddsNothing) {
  At(500);
  Analytics::OnApplicationPause();
  EXPECT_FLOAT_EQ(Analytics::TimePlayedSeconds(), 0.0f);
  // With no open span the pause does not even write a zero.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(Analytics::KeyTimePlayed));
}

}  // namespace
