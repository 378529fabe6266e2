#pragma once
// LifecycleHelper: what the app does when it goes to the background and
// comes back. A pause stamps the last-active time and saves the progress
// data file, the one moment the file is written besides the app-wide
// controller's end and the save points of play.
//
// The stamp is the shared wall clock's seconds (TimeUtils) in the
// preference entry "_last_active_ts_", kept as text in the round-trip form.
// Nothing in the game reads it back yet. Main thread only.

#include <string_view>

class LifecycleHelper {
 public:
  static constexpr const char* FullTypeName = "LifecycleHelper";
  static constexpr std::string_view LastActiveKey = "_last_active_ts_";

  // Seconds of TimeUtils::CurrentSeconds at the last pause; 0 before any.
  static double LastActiveTime();
  static void SetLastActiveTime(double seconds);
  // Now minus LastActiveTime when that is above 0, else 0.
  static double TimeSinceLastActive();

  static void OnBoostraped() {}
  static void OnPaused();
  static void OnResumed() {}

  // Writes the progress data file; false after the storage logged why not.
  static bool SaveAllData();
  static bool ForceSave() { return SaveAllData(); }
};
