#pragma once
// Short haptic pulses through the native plugin
// ("com.ferrundo.vantle.utils.Vibrator", "vibrate" with the milliseconds).
// The fixed pulses go out as asked. Work(), the pulse of every real change
// of the workpiece, respects the user's vibration switch and is rate
// limited: a continuous drag gives one pulse per TapticRate seconds.
//
// The rate is GlobalConfig's TapticRate, read on every pulse through the
// rate source that the configuration sets whenever it is asked for (the
// configuration sits above this bridge and opens its alerts through it).
// Until it has been asked for once, the rate is DefaultTapticRate.
//
// The rate limit times its intervals on the shared clock of TimeUtils (the
// local wall clock, injectable for tests), like every interval the game
// times with it. A clock set back silences pulses until it catches up.

#include <cstdint>
#include <functional>

class Vibrator {
 public:
  using Clock = std::function<double()>;
  // Seconds between two work pulses. A plain function, so that the source
  // may set itself again while it runs (the configuration's does, when it
  // loads the asset anew).
  using RateSource = double (*)();

  static constexpr std::int64_t WorkMilliseconds = 45;
  static constexpr double DefaultTapticRate = 0.5;

  static void Tap() { Vibrate(25); }
  static void Upgrade() { Vibrate(25); }
  static void GearSuccess() { Vibrate(45); }
  static void GearIncredible() { Vibrate(75); }
  static void Success() { Vibrate(45); }
  static void Select() { Vibrate(50); }
  static void Peek() { Vibrate(45); }
  static void Pop() { Vibrate(75); }
  static void Cancel() { Vibrate(60); }
  static void Fail() { Vibrate(75); }

  // One 45 ms pulse, unless vibration is switched off or the last work pulse
  // was less than TapticRate seconds ago.
  static void Work();

  static int SupportLevel() { return 0; }

  static void Vibrate(std::int64_t milliseconds);
  static void Vibrate(std::int64_t milliseconds, int amplitude);

  // Seconds on the rate limit's clock.
  static double Now();
  static void SetClock(Clock clock);
  // The rate of Work(); nullptr goes back to DefaultTapticRate.
  static void SetRateSource(RateSource source);
  static double TapticRate();
  // lastPaintTs back to 0 and the shared clock back in place. The rate
  // source stays: it is the configuration's wiring, not a pulse's state.
  static void ResetForTests();

  // The time of the last work pulse on the clock above; 0 at start.
  static inline double lastPaintTs = 0;
  static inline double lastDropTs = 0;

 private:
  static inline Clock clock;
  static inline RateSource rateSource = nullptr;
};
