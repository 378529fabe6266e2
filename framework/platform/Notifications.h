#pragma once
// Local notifications through the native plugin
// ("com.ferrundo.vantle.notification.Notification"), and the game's hooks
// for them, which do nothing.

#include <string_view>

class Notifications {
 public:
  static constexpr std::string_view SmallIcon = "notification_small_icon";
  static constexpr std::string_view LargeIcon = "notification_large";

  // "schedule" with the code, the whole seconds, an empty title, the message
  // and the two icon names; the plugin has no repeating form, so repeat is
  // not passed.
  static void Schedule(int code, double seconds, std::string_view message, bool repeat);
  static void Clear(int code);
  static void Register() {}
};

// The bootstrap's notification hooks at start, pause and resume.
class NotificationHelper {
 public:
  static void Register() {}
  static void ScheduleNotifications() {}
  static void ClearNotifications() {}
  static void ClearNotification(int /*code*/) {}
  static void Log(std::string_view /*message*/) {}
};
