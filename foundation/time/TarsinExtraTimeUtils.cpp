/*
 * Converts spans to and from ticks, writes them as short texts and times blocks of work. The three
 * unit conversions share one path: the amount is widened to double, turned into milliseconds,
 * rounded, then scaled to ticks. The stopwatch measures with the steady clock, so changes to the
 * system clock do not affect it.
 */
#include "foundation/time/TarsinExtraTimeUtils.h"

#include <cmath>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "foundation/logging/SuperLog.h"
#include "foundation/text/TextFormat.h"

namespace TarsinExtra {
namespace {

std::int64_t MillisecondsToTicks(double milliseconds) {
  // Rounding comes before scaling, so the result is a multiple of 10,000 ticks: 0.0625 s is 62.5
  // ms, which becomes 62 ms or 620,000 ticks.
  return engine::Mathf::SaturatingToLong(std::nearbyint(milliseconds)) * DateTime::TicksPerMillisecond;
}

}  // namespace

std::int64_t TimeUtils::QuickStopwatch::StopAndPrint() {
  // A second call keeps the first stop moment, so it logs and returns the same time again.
  if (running_) {
    stopped_ = std::chrono::steady_clock::now();
    running_ = false;
  }
  const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(stopped_ - started_).count();
  SuperLog::Log(TextFormat::Format("{0} took {1} ms", label, ms), nullptr, "Stopwatch", engine::Color::grey);
  return ms;
}

std::int64_t TimeUtils::CurrentTime() { return DateTime::UtcNow().ticks; }

float TimeUtils::TickToSecond(std::int64_t ticks) {
  return static_cast<float>(static_cast<double>(ticks) / static_cast<double>(DateTime::TicksPerSecond));
}

std::int64_t TimeUtils::HourToTick(float hours) {
  return MillisecondsToTicks(static_cast<double>(hours) * 3'600'000.0);
}
std::int64_t TimeUtils::MinuteToTick(float minutes) {
  return MillisecondsToTicks(static_cast<double>(minutes) * 60'000.0);
}
std::int64_t TimeUtils::SecondToTick(float seconds) {
  return MillisecondsToTicks(static_cast<double>(seconds) * 1'000.0);
}

std::string TimeUtils::UnitsString(std::int64_t ticks, int maxUnits) {
  const std::pair<std::int64_t, const char*> parts[] = {
      {ticks / DateTime::TicksPerDay, "d"},
      {ticks / DateTime::TicksPerHour % 24, "h"},
      {ticks / DateTime::TicksPerMinute % 60, "m"},
      {ticks / DateTime::TicksPerSecond % 60, "s"},
  };
  std::string text;
  int written = 0;
  for (const auto& [amount, unit] : parts) {
    // Zero parts don't use up maxUnits: 1 day, 0 hours and 5 minutes with maxUnits 2 gives "1d
    // 5m".
    if (amount == 0 || written >= maxUnits) continue;
    if (!text.empty()) text += ' ';
    text += std::to_string(amount) + unit;
    ++written;
  }
  return text;
}

DateTime TimeUtils::Trim(const DateTime& date, std::int64_t roundTicks) {
  if (roundTicks <= 0) return date;
  return {date.ticks - date.ticks % roundTicks, date.kind};
}

}  // namespace TarsinExtra
