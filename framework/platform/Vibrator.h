#pragma once
// Short haptic pulses through the native plugin
// ("com.ferrundo.vantle.utils.Vibrator", "vibrate" with the milliseconds).
// The fixed pulses go out as asked. Work(), the pulse of every real change
// of the workpiece, respects the user's vibration switch and is rate
// limited: a continuous drag gives one pulse per GlobalConfig TapticRate.
//
// The rate limit times its intervals on the shared clock of TimeUtils (the
// local wall clock, injectable for tests), like every interval the game
// times with it. A clock set back silences pulses until it catches up.

#include <cstdint>
#include <functional>

class Vibrator {
 public:
  using Clock = std::function<double()>;

  static constexpr std::int64_t WorkMilliseconds = 45;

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
  // lastPaintTs back to 0 and the shared clock back in place.
  static void ResetForTests();

  // The time of the last work pulse on the clock above; 0 at start.
  static inline double lastPaintTs = 0;
  static inline double lastDropTs = 0;

 private:
  static inline Clock clock;
};
