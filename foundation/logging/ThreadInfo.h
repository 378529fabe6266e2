#pragma once
// A small numeric id and an optional name for the calling thread, for log
// lines written off the main thread. Ids count from 1 in the order threads
// first ask; the main thread asks during start-up, so it is 1.

#include <string>

namespace TarsinExtra {

class ThreadInfo {
 public:
  static int CurrentId();
  // Empty until the thread names itself.
  static const std::string& CurrentName();
  static void SetCurrentName(std::string name);
};

}  // namespace TarsinExtra
