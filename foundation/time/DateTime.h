#pragma once
// DateTime: a date and time of day in ticks of 100 ns since 0001-01-01
// 00:00, marked as UTC, local or unspecified (no time zone). Local times
// come from the operating system's zone rules (localtime_r and tm_gmtoff):
// the standard library here has no time-zone database.

#include <cstdint>

namespace TarsinExtra {

enum class DateTimeKind { Unspecified, Utc, Local };

struct DateTime {
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
  // 1970-01-01 00:00 counted from 0001-01-01 00:00.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  std::int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  constexpr DateTime() = default;
  constexpr DateTime(std::int64_t t, DateTimeKind k) : ticks(t), kind(k) {}
  // A proleptic Gregorian date; fields are not range-checked.
  static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            DateTimeKind kind = DateTimeKind::Unspecified);

  // The wall clock now, local and UTC.
  static DateTime Now();
  static DateTime UtcNow();

  // The offset of local time from UTC, in ticks, at the UTC moment given.
  static std::int64_t LocalOffsetTicksAt(std::int64_t utcTicks);

  // UTC (and unspecified, taken as UTC) to local; local stays as it is.
  DateTime ToLocalTime() const;
  // Local (and unspecified, taken as local) to UTC; UTC stays as it is.
  DateTime ToUniversalTime() const;

  DateTime AddTicks(std::int64_t delta) const { return {ticks + delta, kind}; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks / TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(ticks / TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(ticks / TicksPerMillisecond % 1000); }

  friend constexpr bool operator==(const DateTime& a, const DateTime& b) {
    return a.ticks == b.ticks && a.kind == b.kind;
  }
};

}  // namespace TarsinExtra
