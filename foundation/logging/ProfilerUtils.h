#pragma once
// Profiler markers. The running game records no samples, so both markers do
// nothing; DisableProfiling is kept for the code that sets it.

#include <string_view>

namespace TarsinExtra {

class ProfilerUtils {
 public:
  static inline bool DisableProfiling = false;

  static void BeginSample(std::string_view /*label*/) {}
  static void EndSample() {}

  static void Reset() { DisableProfiling = false; }
};

}  // namespace TarsinExtra
