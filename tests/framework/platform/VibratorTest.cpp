/*
 * Drives Vibrator::Work with a clock set by hand and detects pulses by watching the plugin's count
 * of vibrate calls. Clock, rate source, last-pulse stamp and settings are static state, so the
 * fixture puts the rate and settings back before and after each test. Within a test the stamp
 * carries over from one WorkAt call to the next, so later times must lie far enough ahead.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/platform/Vibrator.h"
#include "framework/settings/Settings.h"
#include "tests/framework/platform/PlatformBridgeFixture.h"

namespace {

using platformtest::NativeClasses;

class VibratorTest : public platformtest::PlatformBridgeTest {
 protected:
  // The rate is the default unless a test sets a source; the configuration
  // sets its own again whenever it is next asked for.
  VibratorTest() {
    Vantle::Settings::ResetForTests();
    Vibrator::SetRateSource(nullptr);
    Vibrator::SetClock([this] { return now; });
  }
  ~VibratorTest() override {
    Vibrator::SetRateSource(nullptr);
    Vantle::Settings::ResetForTests();
  }

  // Work() at each time; the times at which it pulsed.
  std::vector<double> WorkAt(const std::vector<double>& times) {
    std::vector<double> pulses;
    for (double t : times) {
      now = t;
      // Comparing the count before and after each call ties a pulse to its own time and leaves
      // earlier pulses out.
      const std::size_t before = plugin.CountOf(NativeClasses::Vibrator, "vibrate");
      Vibrator::Work();
      if (plugin.CountOf(NativeClasses::Vibrator, "vibrate") > before) pulses.push_back(t);
    }
    return pulses;
  }

  static std::vector<double> Every(double start, double step, int count) {
    std::vector<double> times;
    // Multiplying instead of adding up keeps rounding errors from piling up, so the sixth time
    // from 1000 by 0.1 is exactly 1000.5, as the exact comparison of pulses needs.
    for (int i = 0; i < count; ++i) times.push_back(start + i * step);
    return times;
  }

  double now = 0;
};

TEST_F(VibratorTest, WorkPulsesAtMostOncePerTapticRate) {
  ASSERT_EQ(Vibrator::TapticRate(), 0.5);
  struct Case {
    const char* what;
    std::vector<double> times;
    std::vector<double> pulses;
  };
  // The cases share one stamp, so each begins about 1000 s after the previous one and its first
  // call pulses. In the last case the stamp stays 4000 when the clock drops to 3000; 4000.25 is
  // still too early and 4000.5 is due.
  const std::vector<Case> cases{
      {"calls 0.1 s apart over 1.2 s", Every(1000, 0.1, 13), {1000, 1000.5, 1001}},
      {"exactly the rate later pulses again", {2000, 2000.5}, {2000, 2000.5}},
      {"just under the rate does not", {3000, 3000.4999}, {3000}},
      {"a clock set back waits until it passed the last pulse by the rate",
       {4000, 3000, 4000.25, 4000.5},
       {4000, 4000.5}},
  };
  for (const Case& c : cases) EXPECT_EQ(WorkAt(c.times), c.pulses) << c.what;

  const auto calls = plugin.CallsTo(NativeClasses::Vibrator, "vibrate");
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].args, std::vector<platform::NativeValue>{std::int64_t{45}});
}

TEST_F(VibratorTest, WithTheSwitchOffNothingPulsesAndTheStampStays) {
  Vantle::Settings::SetVibrateEnabled(false);
  EXPECT_TRUE(WorkAt({1000, 1001}).empty());
  // A suppressed call must not move the stamp, or switching vibration on again could hold back the
  // first real pulse.
  EXPECT_EQ(Vibrator::lastPaintTs, 0);
  Vantle::Settings::SetVibrateEnabled(true);
  EXPECT_EQ(WorkAt({1002}), std::vector<double>{1002});
}

TEST_F(VibratorTest, ANewTapticRateLetsWorkRepeatThatOften) {
  Vibrator::SetRateSource([]() -> double { return 0.2; });
  const std::vector<double> pulses = WorkAt(Every(10, 0.05, 21));
  ASSERT_GE(pulses.size(), 4u);
  // Calls come 0.05 s apart, so rounding can make the fourth call after a pulse fall just short of
  // 0.2 s. The next one then pulses at 0.25 s, hence a range and not one exact gap.
  for (std::size_t i = 1; i < pulses.size(); ++i) {
    const double gap = pulses[i] - pulses[i - 1];
    EXPECT_GE(gap, 0.2 - 1e-9);
    EXPECT_LE(gap, 0.25 + 1e-9) << "a pulse comes within one call of the rate";
  }
}

TEST_F(VibratorTest, TheDefaultClockIsMonotonic) {
  // The fixture has installed its own clock, so the reset is needed to reach the default one.
  Vibrator::ResetForTests();
  const double a = Vibrator::Now();
  const double b = Vibrator::Now();
  EXPECT_GE(b, a);
  EXPECT_GT(a, 0.5) << "so the first pulse of a run is never held back by the 0 stamp";
}

}  // namespace
