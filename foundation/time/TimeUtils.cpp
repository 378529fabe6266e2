/*
 * Measures wall-clock time from 1970 and turns spans of seconds into timer texts. The current time
 * is read as DateTime ticks, reduced by the epoch and divided into seconds when asked. The
 * formatters share Split, which converts seconds to whole ticks and breaks them into days, hours,
 * minutes and seconds; each formatter then decides what to do with the days.
 */
#include "foundation/time/TimeUtils.h"

#include "engine/math/Mathf.h"
#include "foundation/text/TextFormat.h"

using TarsinExtra::DateTime;
using TarsinExtra::DateTimeKind;
using TarsinExtra::TextFormat;

namespace {

struct SpanParts {
  std::int64_t days, hours, minutes, seconds;
};

// The span of whole ticks (seconds truncated) split as a time span is.
SpanParts Split(double seconds) {
  const std::int64_t ticks = TimeUtils::SecondsToTicks(seconds);
  return {ticks / DateTime::TicksPerDay, ticks / DateTime::TicksPerHour % 24, ticks / DateTime::TicksPerMinute % 60,
          ticks / DateTime::TicksPerSecond % 60};
}

}  // namespace

std::int64_t TimeUtils::CurrentTicks() { return DateTime::Now().ticks - Epoch.ticks; }
double TimeUtils::CurrentSeconds() { return TicksToSeconds(CurrentTicks()); }
std::int64_t TimeUtils::CurrentTicksUtc() { return DateTime::UtcNow().ticks - EpochUtc.ticks; }
double TimeUtils::CurrentSecondsUtc() { return TicksToSeconds(CurrentTicksUtc()); }

double TimeUtils::TicksToSeconds(std::int64_t ticks) {
  return static_cast<double>(ticks) / static_cast<double>(TicksPerSecond);
}

std::int64_t TimeUtils::SecondsToTicks(double seconds) {
  return engine::Mathf::SaturatingToLong(seconds * static_cast<double>(TicksPerSecond));
}

double TimeUtils::TimespanSeconds(std::int64_t ticks, std::int64_t lastTicks) {
  return TicksToSeconds(ticks - lastTicks);
}

double TimeUtils::TimespanHours(std::int64_t ticks, std::int64_t lastTicks) {
  return TimespanSeconds(ticks, lastTicks) / 3600.0;
}

DateTime TimeUtils::TicksToDateTime(std::int64_t ticks) {
  // The Utc mark makes ToLocalTime add the zone offset, so ticks should come from CurrentTicksUtc;
  // those of CurrentTicks already contain the offset and would get it twice.
  return DateTime(Epoch.ticks + ticks, DateTimeKind::Utc).ToLocalTime();
}

DateTime TimeUtils::SecondsToDateTime(double seconds) { return Epoch.AddTicks(SecondsToTicks(seconds)); }

std::string TimeUtils::FormatTimeSpan(double seconds) {
  const SpanParts span = Split(seconds);
  // Days are not shown: 86,700 seconds is 1 day and 5 minutes, has 0 hours within the day, and
  // gives "05:00".
  if (span.hours == 0) return TextFormat::Format("{0:00}:{1:00}", span.minutes, span.seconds);
  return TextFormat::Format("{0:00}:{1:00}:{2:00}", span.hours, span.minutes, span.seconds);
}

std::string TimeUtils::FormatTimeSpanExcludeSecond(double seconds) {
  const SpanParts span = Split(seconds);
  if (span.hours == 0) return TextFormat::Format("{0:00}min", span.minutes);
  return TextFormat::Format("{0:00}h:{1:00}min", span.hours, span.minutes);
}

std::string TimeUtils::FormatTimeSpanInShop(double seconds, const Translate& translate) {
  // Without a translate function the key itself is the text.
  const auto text = [&](std::string_view key) { return translate ? translate(key) : std::string(key); };
  const SpanParts span = Split(seconds);
  // 95,400 seconds splits into 1 day, 2 hours and 30 minutes, so h is 26 and the minutes follow.
  // Below one hour the minutes are written even when 0.
  const std::int64_t h = span.days * 24 + span.hours;
  if (h <= 0) return TextFormat::Format("{0:0}{1}", span.minutes, text("Time/Minute"));
  const std::string minutes = span.minutes > 0 ? TextFormat::Format("{0:0}", span.minutes) + text("Time/Minute") : "";
  return TextFormat::Format("{0:0}{1}{2}", h, text(h == 1 ? "Time/Hour" : "Time/Hours"), minutes);
}
