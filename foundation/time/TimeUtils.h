#pragma once
// The shared wall clock of stamps and paced intervals: ticks (100 ns) and
// seconds since 1970-01-01 00:00 local time, and the timer texts.
//
// The clock is the local wall clock, as stored stamps expect: a change of
// the device's time zone or clock moves it, and so moves every interval
// timed with it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "foundation/time/DateTime.h"

class TimeUtils {
 public:
  // 1970-01-01 00:00:00 without a time zone, and the same moment as UTC.
  static constexpr TarsinExtra::DateTime Epoch{TarsinExtra::DateTime::UnixEpochTicks,
                                               TarsinExtra::DateTimeKind::Unspecified};
  static constexpr TarsinExtra::DateTime EpochUtc{TarsinExtra::DateTime::UnixEpochTicks,
                                                  TarsinExtra::DateTimeKind::Utc};
  static constexpr std::int64_t TicksPerSecond = TarsinExtra::DateTime::TicksPerSecond;

  // Local wall-clock ticks since 1970-01-01 00:00 local time.
  static std::int64_t CurrentTicks();
  static double CurrentSeconds();
  // The same from the UTC clock.
  static std::int64_t CurrentTicksUtc();
  static double CurrentSecondsUtc();

  static double TicksToSeconds(std::int64_t ticks);
  // Truncated toward zero; NaN gives 0 and values beyond 64 bits clamp.
  static std::int64_t SecondsToTicks(double seconds);
  static double TimespanSeconds(std::int64_t ticks, std::int64_t lastTicks);
  static double TimespanHours(std::int64_t ticks, std::int64_t lastTicks);

  // Epoch plus ticks of the UTC clock, converted to local time.
  static TarsinExtra::DateTime TicksToDateTime(std::int64_t ticks);
  // Epoch plus seconds, without a time zone and without conversion.
  static TarsinExtra::DateTime SecondsToDateTime(double seconds);

  // "mm:ss", or "hh:mm:ss" once the hours within the day are not 0.
  static std::string FormatTimeSpan(double seconds);
  // "mmmin", or "hhh:mmmin" once the hours within the day are not 0.
  static std::string FormatTimeSpanExcludeSecond(double seconds);
  // Hours counting whole days as 24, with the texts of "Time/Minute",
  // "Time/Hour" and "Time/Hours" from `translate`: "5m", "1h", "26h30m".
  using Translate = std::function<std::string(std::string_view key)>;
  static std::string FormatTimeSpanInShop(double seconds, const Translate& translate);
};
