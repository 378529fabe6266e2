#pragma once
// Timing lines for the main thread: "[Timer]  [now, since last, since first] message"
// with the seconds of real time since start-up, each with at most three
// decimals. The first line starts both clocks.

#include <optional>
#include <string>
#include <string_view>

#include "foundation/text/TextFormat.h"

class TimerLogger {
 public:
  static constexpr std::string_view Tag = "[Timer] ";

  // Real seconds since start-up of the first and of the latest timer line.
  static inline std::optional<float> t0;
  static inline std::optional<float> tt;

  template <class... Args>
    requires TarsinExtra::FormatArgs<Args...>
  static void Log(std::string_view format, const Args&... params) {
    Write(TarsinExtra::TextFormat::Format(format, params...));
  }

  // Forgets both clocks, so the next line starts them again.
  static void Reset();

 private:
  static void Write(std::string_view message);
};
