/*
 * Converts between tick counts, calendar dates and time zones. Calendar work goes through the
 * chrono day count since 1970, shifted by UnixEpochTicks, while zone offsets come from the
 * operating system. Both directions between local and UTC rely on LocalOffsetTicksAt, which
 * expects a UTC moment, so going from local to UTC has to estimate that moment first.
 */
#include "foundation/time/DateTime.h"

#include <chrono>
#include <ctime>

namespace TarsinExtra {
namespace {

using Days = std::chrono::sys_days;

std::int64_t UnixTicksNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(now).count();
}

std::chrono::year_month_day CivilOf(std::int64_t ticks) {
  // Floor division: ticks before 1970 still land on the right day.
  std::int64_t unixTicks = ticks - DateTime::UnixEpochTicks;
  std::int64_t days = unixTicks / DateTime::TicksPerDay;
  // Division truncates toward zero, so one tick before 1970 gives day 0 with remainder -1;
  // stepping down makes it day -1, 1969-12-31.
  if (unixTicks % DateTime::TicksPerDay < 0) --days;
  return std::chrono::year_month_day(Days(std::chrono::days(days)));
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  const std::int64_t days = Days(date).time_since_epoch().count();
  // Time fields are simply added, so hour 25 lands at 01:00 on the next day.
  const std::int64_t t = UnixEpochTicks + days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                         second * TicksPerSecond;
  return {t, kind};
}

std::int64_t DateTime::LocalOffsetTicksAt(std::int64_t utcTicks) {
  std::int64_t unixSeconds = (utcTicks - UnixEpochTicks) / TicksPerSecond;
  const auto moment = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // When the system cannot convert the moment, the offset is 0 and local time equals UTC.
  if (!localtime_r(&moment, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

DateTime DateTime::UtcNow() { return {UnixEpochTicks + UnixTicksNow(), DateTimeKind::Utc}; }

DateTime DateTime::Now() {
  const DateTime utc = UtcNow();
  return {utc.ticks + LocalOffsetTicksAt(utc.ticks), DateTimeKind::Local};
}

DateTime DateTime::ToLocalTime() const {
  if (kind == DateTimeKind::Local) return *this;
  return {ticks + LocalOffsetTicksAt(ticks), DateTimeKind::Local};
}

DateTime DateTime::ToUniversalTime() const {
  if (kind == DateTimeKind::Utc) return *this;
  // The offset of the local time read as UTC, corrected once: exact except
  // in the hour a clock change skips or repeats.
  const std::int64_t guess = ticks - LocalOffsetTicksAt(ticks);
  // With +1 changing to +2 at 01:00 UTC, local 01:30 that day first reads +2, giving the guess
  // 23:30; the offset there is +1, so the result is 00:30 UTC.
  return {ticks - LocalOffsetTicksAt(guess), DateTimeKind::Utc};
}

int DateTime::Year() const { return static_cast<int>(CivilOf(ticks).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilOf(ticks).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilOf(ticks).day())); }

}  // namespace TarsinExtra
