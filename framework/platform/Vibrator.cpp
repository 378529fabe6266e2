/*
 * Sends vibration requests to the native plugin and limits how often Work may pulse. Only Work
 * checks the user's setting and the rate; the direct Vibrate calls do neither.
 */
#include "framework/platform/Vibrator.h"

#include "framework/platform/NativeCall.h"
#include "framework/settings/Settings.h"
#include "foundation/time/TimeUtils.h"

void Vibrator::Work() {
  if (!Vantle::Settings::VibrateEnabled()) return;
  // With the last pulse at 10.0 and a rate of 0.5, a call at 10.25 is skipped and one at 10.5
  // pulses.
  const double now = Now();
  const double rate = TapticRate();
  // Strictly shorter pauses are skipped: a call exactly `rate` later pulses.
  if (rate > now - lastPaintTs) return;
  // Skipped calls never reach this line, so a steady stream of calls cannot keep pushing the next
  // pulse back.
  lastPaintTs = now;
  Vibrate(WorkMilliseconds);
}

void Vibrator::Vibrate(std::int64_t milliseconds) {
  NativeCall::Run(platform::NativeClasses::Vibrator, "vibrate", {milliseconds});
}

void Vibrator::Vibrate(std::int64_t milliseconds, int amplitude) {
  NativeCall::Run(platform::NativeClasses::Vibrator, "vibrate", {milliseconds, std::int32_t{amplitude}});
}

double Vibrator::Now() { return clock ? clock() : TimeUtils::CurrentSeconds(); }

void Vibrator::SetClock(Clock newClock) { clock = std::move(newClock); }

void Vibrator::SetRateSource(RateSource source) { rateSource = source; }

double Vibrator::TapticRate() { return rateSource ? rateSource() : DefaultTapticRate; }

void Vibrator::ResetForTests() {
  lastPaintTs = 0;
  lastDropTs = 0;
  clock = nullptr;
}
