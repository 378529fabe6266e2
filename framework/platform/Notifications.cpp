/*
 * Sends requests to schedule or cancel a local notification to the native plugin, matched by the
 * caller's code. The plugin's arguments are positional, so their order in the list must stay as it
 * is.
 */
#include "framework/platform/Notifications.h"

#include <cstdint>
#include <string>

#include "engine/math/Mathf.h"
#include "framework/platform/NativeCall.h"

void Notifications::Schedule(int code, double seconds, std::string_view message, bool /*repeat*/) {
  NativeCall::Run(platform::NativeClasses::Notification, "schedule",
                  {std::int32_t{code}, std::int32_t{engine::Mathf::SaturatingToInt(seconds)}, std::string(),
                   std::string(message), std::string(SmallIcon), std::string(LargeIcon)});
}

void Notifications::Clear(int code) {
  NativeCall::Run(platform::NativeClasses::Notification, "cancel", {std::int32_t{code}});
}
