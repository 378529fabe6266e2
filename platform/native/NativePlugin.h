#pragma once
// Port of the app's native platform plugin: system alerts, app facts, the
// store page, the document folder, vibration, local notifications and
// sharing. Every request is one static call on a plugin class named by its
// full name ("com.ferrundo.vantle.utils.Utils", "getPackageName", no
// arguments), as the phone build makes it; answers that come later (the
// pressed button of an alert) come back as a native message sent to an
// object by name ("Bootstrap", "OnNativeMessage", "dialog:0").
//
// Implementations: DesktopNativePlugin, the stand-in that really does the
// job on a desktop, and FakeNativePlugin, a recorder with scripted answers
// for tests. One plugin is current at a time: the one installed, else a
// private desktop stand-in, so a call never finds no plugin.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/native/NativeValue.h"

namespace platform {

// The plugin classes the app calls.
struct NativeClasses {
  static constexpr std::string_view Utils = "com.ferrundo.vantle.utils.Utils";
  static constexpr std::string_view StoreUtils = "com.ferrundo.vantle.utils.StoreUtils";
  static constexpr std::string_view FileUtils = "com.ferrundo.vantle.utils.FileUtils";
  static constexpr std::string_view Vibrator = "com.ferrundo.vantle.utils.Vibrator";
  static constexpr std::string_view Notification = "com.ferrundo.vantle.notification.Notification";
  static constexpr std::string_view Twitter = "com.ferrundo.vantle.twitter.Twitter";
};

// A message from the plugin to a scene object by name.
struct NativeMessage {
  std::string target;  // "Bootstrap"
  std::string method;  // "OnNativeMessage"
  std::string text;    // "dialog:1"
};

class NativePlugin {
 public:
  using MessageSink = std::function<void(const NativeMessage& message)>;

  virtual ~NativePlugin();

  // One static call. A failure inside the plugin comes back in the result
  // (never as an exception), for the caller to pass on.
  virtual NativeResult CallStatic(std::string_view className, std::string_view method,
                                  std::span<const NativeValue> args) = 0;

  // Where messages go; until a sink is set they are logged and dropped.
  void SetMessageSink(MessageSink sink) { sink_ = std::move(sink); }
  bool HasMessageSink() const { return static_cast<bool>(sink_); }
  // Delivers one message to the sink now.
  void SendNativeMessage(const NativeMessage& message) const;

  // The installed plugin, else the private desktop stand-in.
  static NativePlugin& Current();
  // Not owned; it must outlive its installation. nullptr goes back to the
  // private stand-in. A plugin uninstalls itself when destroyed.
  static void Install(NativePlugin* plugin);
  static bool IsInstalled(const NativePlugin* plugin);

 private:
  MessageSink sink_;
};

}  // namespace platform
