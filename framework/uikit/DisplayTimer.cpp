/*
 * Works out a target time, formats its distance from now and passes the string to the text setter.
 * A routine that lives between OnEnable and OnDisable repeats this.
 */
#include "framework/uikit/DisplayTimer.h"

#include "foundation/text/TextFormat.h"
#include "foundation/time/TarsinExtraTimeUtils.h"

namespace TarsinExtra {

DateTime DisplayTimer::Now() const { return clock ? clock() : DateTime::Now(); }

DateTime DisplayTimer::TargetTime() const {
  // A set target takes precedence over `type`.
  if (manualTargetTime) return *manualTargetTime;
  const DateTime now = Now();
  switch (type) {
    // At 14:25 the time is trimmed to 14:00 and becomes 15:00; at exactly 15:00 the target is
    // 16:00.
    case Type::NextHour: return TimeUtils::Trim(now, DateTime::TicksPerHour).AddTicks(DateTime::TicksPerHour);
    case Type::Tomorrow: return TimeUtils::Trim(now, DateTime::TicksPerDay).AddTicks(DateTime::TicksPerDay);
    case Type::Manual: break;
  }
  return now;
}

void DisplayTimer::SetTargetTime(const DateTime& dateTime) {
  manualTargetTime = dateTime;
  Refresh();
}

void DisplayTimer::Refresh() {
  TimeSpanArg span{TargetTime().ticks - Now().ticks};
  // Five seconds past the target gives -5 s, shown as 5 s.
  if (!allowNegativeTime && span.ticks < 0) span.ticks = -span.ticks;
  TextSetter* setter = textSetter.get();
  if (!setter) return;
  setter->Set(TextFormat::ToString(span, format));
}

void DisplayTimer::OnEnable() {
  // Stopping the earlier routine first keeps a single one ticking.
  StopRoutine(ticking_);
  // The first step runs inside StartRoutine, so the first refresh is at once.
  ticking_ = StartRoutine([this] {
    Refresh();
    return engine::WaitInstruction::RealtimeSeconds(1.0f);
  });
}

void DisplayTimer::OnDisable() { StopRoutine(ticking_); }

}  // namespace TarsinExtra
