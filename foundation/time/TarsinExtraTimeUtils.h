#pragma once
// TarsinExtra::TimeUtils: UTC ticks counted from 0001-01-01, tick and unit
// conversions, compact span texts ("1d 5m"), date trimming and a quick
// stopwatch for timing a block of work. (The global ::TimeUtils holds the
// 1970-based clock of stamps.)

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "foundation/time/DateTime.h"

namespace TarsinExtra {

class TimeUtils {
 public:
  class QuickStopwatch {
   public:
    explicit QuickStopwatch(std::string stopwatchLabel)
        : label(std::move(stopwatchLabel)), started_(std::chrono::steady_clock::now()) {}
    // Stops it, logs "<label> took <ms> ms" with the grey "Stopwatch"
    // prefix, and returns the whole elapsed milliseconds.
    std::int64_t StopAndPrint();

    std::string label;

   private:
    std::chrono::steady_clock::time_point started_;
    std::chrono::steady_clock::time_point stopped_{};
    bool running_ = true;
  };

  // UTC ticks now, counted from 0001-01-01.
  static std::int64_t CurrentTime();
  static float TickToSecond(std::int64_t ticks);
  // The amount as ticks, kept to the nearest whole millisecond (halves to even).
  static std::int64_t HourToTick(float hours);
  static std::int64_t MinuteToTick(float minutes);
  static std::int64_t SecondToTick(float seconds);
  // Days, hours, minutes and seconds of the span (each within the larger
  // unit), zero parts dropped, the first maxUnits written as "1d 5m";
  // empty under one second.
  static std::string UnitsString(std::int64_t ticks, int maxUnits);
  // The date moved down to a whole multiple of roundTicks, its kind kept.
  // A roundTicks of 0 or below leaves the date as it is.
  static DateTime Trim(const DateTime& date, std::int64_t roundTicks);
  static QuickStopwatch BeginStopwatch(std::string label) { return QuickStopwatch(std::move(label)); }
};

}  // namespace TarsinExtra
