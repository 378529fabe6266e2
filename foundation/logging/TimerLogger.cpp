/*
 * Logs messages with elapsed times, measured from two clocks shared by all callers.
 */
#include "foundation/logging/TimerLogger.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

void TimerLogger::Reset() {
  t0.reset();
  tt.reset();
}

void TimerLogger::Write(std::string_view message) {
  const float now = engine::Time::realtimeSinceStartup();
  // Set before formatting, so the first line shows 0 for both differences.
  if (!t0) t0 = now;
  if (!tt) tt = now;
  engine::Debug::Log(TarsinExtra::TextFormat::Format("{0} [{1:0.###}, {2:0.###}, {3:0.###}] {4}", Tag, now,
                                                     now - *tt, now - *t0, message));
  tt = now;
}
