/*
 * Keeps the last-active stamp in the preferences and routes saves to the data storage.
 */
#include "game/launch/LifecycleHelper.h"

#include "foundation/time/TimeUtils.h"
#include "framework/settings/Settings.h"

double LifecycleHelper::LastActiveTime() { return Vantle::Settings::PrefsGetDouble(LastActiveKey, 0.0); }

void LifecycleHelper::SetLastActiveTime(double seconds) { Vantle::Settings::PrefsSetDouble(LastActiveKey, seconds); }

double LifecycleHelper::TimeSinceLastActive() {
  const double last = LastActiveTime();
  // A stamp of 0 or below counts as none; stamped at 100 and asked at 160, the answer is 60.
  return last > 0 ? TimeUtils::CurrentSeconds() - last : 0.0;
}

void LifecycleHelper::OnPaused() {
  SetLastActiveTime(TimeUtils::CurrentSeconds());
  SaveAllData();
}

bool LifecycleHelper::SaveAllData() { return Vantle::Settings::DataStorage().Save(); }
