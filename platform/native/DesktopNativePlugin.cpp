/*
 * Answers the app's native calls on a desktop by routing class and method names to small handlers.
 * CallStatic picks the handler by class; the handler checks the method name, then the argument
 * count and kinds, and only then acts or logs, so a bad call has no effect beyond its failure
 * text. Alerts are the one case with a later reply: ShowDialog returns at once and the pressed
 * button comes back as a message, provided the plugin is still alive.
 */
#include "platform/native/DesktopNativePlugin.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "platform/native/DesktopDialog.h"

namespace platform {

namespace {

constexpr std::string_view kLogTag = "DesktopNativePlugin: ";

void Log(const std::string& text) { engine::Debug::Log(std::string(kLogTag) + text); }

// Arguments by position and kind; a null text is allowed where said.
struct Args {
  // Both members are views into the caller's data, so an Args must not outlive the call it was
  // made for.
  std::string_view method;
  std::span<const NativeValue> values;

  // Builds the failure text from the method, the expected kinds and the values received, as in
  // "cancel expects (int code), got (...)".
  std::string Wrong(std::string_view expected) const {
    std::string got;
    for (const NativeValue& v : values) got += (got.empty() ? "" : ", ") + NativeValueText(v);
    return std::string(method) + " expects (" + std::string(expected) + "), got (" + got + ")";
  }
  bool Count(std::size_t n) const { return values.size() == n; }
  // The index is not checked here or in the other accessors, so callers test Count first and rely
  // on && and || to stop there.
  bool IsText(std::size_t i, bool nullable = false) const {
    return std::holds_alternative<std::string>(values[i]) ||
           (nullable && std::holds_alternative<std::monostate>(values[i]));
  }
  // Kinds must match exactly: a 64-bit value is not accepted as an int, nor a 32-bit one as a
  // long.
  bool IsInt(std::size_t i) const { return std::holds_alternative<std::int32_t>(values[i]); }
  bool IsLong(std::size_t i) const { return std::holds_alternative<std::int64_t>(values[i]); }
  std::string Text(std::size_t i) const {
    const auto* s = std::get_if<std::string>(&values[i]);
    // A null, or a value of another kind, reads as an empty text, so nullable arguments need no
    // separate branch.
    return s ? *s : std::string();
  }
};

// Null when no engine is running; callers choose their own fallback.
const engine::ApplicationState* AppState() {
  engine::Engine* e = engine::Engine::TryGet();
  return e ? &e->application() : nullptr;
}

NativeResult NoSuchMethod(std::string_view className, std::string_view method) {
  return NativeResult::Failure("no static method " + std::string(method) + " on " + std::string(className));
}

}  // namespace

DesktopNativePlugin::DesktopNativePlugin() : DesktopNativePlugin(Options{}) {}

// The shared cell holds this plugin's address. Dialogs keep a weak pointer to the cell instead of
// a pointer to the plugin.
DesktopNativePlugin::DesktopNativePlugin(Options options)
    : options_(std::move(options)), self_(std::make_shared<DesktopNativePlugin*>(this)) {}

// Emptying the cell covers a callback that has already locked it; later ones find the weak pointer
// expired.
DesktopNativePlugin::~DesktopNativePlugin() { *self_ = nullptr; }

NativeResult DesktopNativePlugin::CallStatic(std::string_view className, std::string_view method,
                                             std::span<const NativeValue> args) {
  if (className == NativeClasses::Utils) return CallUtils(method, args);
  if (className == NativeClasses::StoreUtils) return CallStore(method, args);
  if (className == NativeClasses::FileUtils) return CallFiles(method, args);
  if (className == NativeClasses::Vibrator) {
    // The method name is tested here because CallVibrator receives only the arguments.
    if (method == "vibrate") return CallVibrator(args);
    return NoSuchMethod(className, method);
  }
  if (className == NativeClasses::Notification) return CallNotification(method, args);
  if (className == NativeClasses::Twitter) return CallTwitter(method, args);
  return NativeResult::Failure("no plugin class " + std::string(className));
}

NativeResult DesktopNativePlugin::CallUtils(std::string_view method, std::span<const NativeValue> values) {
  const Args args{method, values};
  // The dialog methods check their own arguments, as their number depends on how many buttons they
  // offer.
  if (method == "showAlertDialog") return ShowDialog(values, 3);
  if (method == "showRatePopup") return ShowDialog(values, 2);

  static constexpr std::string_view kNoArguments[] = {"getAppVersionCode", "getAppVersionName", "getPackageName",
                                                      "isTablet",          "getAdvertisingId",  "getParameterDeeplink",
                                                      "screenType",        "finishActivity"};
  // The list lets one count check serve all the methods without arguments, before any of them
  // runs. A new name added to it also needs its own branch below, or it would fall through to the
  // quit request.
  if (std::find(std::begin(kNoArguments), std::end(kNoArguments), method) != std::end(kNoArguments)) {
    if (!args.Count(0)) return NativeResult::Failure(args.Wrong(""));
    const engine::ApplicationState defaults;
    // Without an engine the facts come from a default state. Both choices are existing objects, so
    // the reference binds without a copy and defaults lives as long as it is used.
    const engine::ApplicationState& app = AppState() ? *AppState() : defaults;
    if (method == "getAppVersionCode") return NativeResult::Of(std::int32_t{app.versionCode});
    if (method == "getAppVersionName") return NativeResult::Of(app.version);
    if (method == "getPackageName") return NativeResult::Of(app.identifier);
    if (method == "isTablet") return NativeResult::Of(false);
    // What a phone answers when the user limits ad tracking.
    if (method == "getAdvertisingId") return NativeResult::Of(std::string("00000000-0000-0000-0000-000000000000"));
    if (method == "getParameterDeeplink") return NativeResult::Of(std::string());
    if (method == "screenType") return NativeResult::Of(std::string("desktop"));
    // The one name left from the list. Without an engine the call is only logged and still
    // succeeds.
    Log("finishActivity");
    if (engine::Engine* e = engine::Engine::TryGet()) e->RequestQuit();
    return {};
  }

  static constexpr std::string_view kOneText[] = {"isAppInstalled", "openApp", "openFacebook", "openTwitter",
                                                  "showToast"};
  if (std::find(std::begin(kOneText), std::end(kOneText), method) != std::end(kOneText)) {
    if (!args.Count(1) || !args.IsText(0)) return NativeResult::Failure(args.Wrong("text"));
    // Answered before the log line, since this is a query; the other names in the list are actions
    // that get logged with their text.
    if (method == "isAppInstalled") return NativeResult::Of(false);
    Log(std::string(method) + "(" + args.Text(0) + ")");
    return {};
  }
  return NoSuchMethod(NativeClasses::Utils, method);
}

NativeResult DesktopNativePlugin::CallStore(std::string_view method, std::span<const NativeValue> values) {
  const Args args{method, values};
  // Two methods lead to an app page and the third to the developer page. An unknown name is
  // refused before its arguments are looked at.
  const bool app = method == "openStore" || method == "openAppOrInGameStore";
  if (!app && method != "openDeveloperStore") return NoSuchMethod(NativeClasses::StoreUtils, method);
  if (!args.Count(1) || !args.IsText(0)) return NativeResult::Failure(args.Wrong("text"));
  return OpenAddress((app ? options_.storePageAddress : options_.developerPageAddress) + args.Text(0));
}

NativeResult DesktopNativePlugin::CallFiles(std::string_view method, std::span<const NativeValue> values) {
  const Args args{method, values};
  if (method != "getDocumentDirectory" && method != "getTemporaryDirectory")
    return NoSuchMethod(NativeClasses::FileUtils, method);
  if (!args.Count(0)) return NativeResult::Failure(args.Wrong(""));
  if (method == "getDocumentDirectory") {
    const engine::ApplicationState* app = AppState();
    // Without an engine this succeeds with an empty text, so callers must allow for an empty
    // folder.
    return NativeResult::Of(app ? app->persistentDataPath.string() : std::string());
  }
  // The error code form does not throw for a missing directory, which lets the problem come back
  // as a failure result.
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  if (error) return NativeResult::Failure("no temporary directory: " + error.message());
  return NativeResult::Of(temp.string());
}

NativeResult DesktopNativePlugin::CallVibrator(std::span<const NativeValue> values) {
  const Args args{"vibrate", values};
  // The method has two forms, told apart by count: a long duration alone, or a long duration
  // followed by an int amplitude.
  if (args.Count(1) && args.IsLong(0)) {
    Log("vibrate " + std::to_string(std::get<std::int64_t>(values[0])) + " ms");
    return {};
  }
  if (args.Count(2) && args.IsLong(0) && args.IsInt(1)) {
    Log("vibrate " + std::to_string(std::get<std::int64_t>(values[0])) + " ms, amplitude " +
        std::to_string(std::get<std::int32_t>(values[1])));
    return {};
  }
  return NativeResult::Failure(args.Wrong("long milliseconds[, int amplitude]"));
}

NativeResult DesktopNativePlugin::CallNotification(std::string_view method, std::span<const NativeValue> values) {
  const Args args{method, values};
  if (method == "schedule") {
    // The count is tested first, so the indexes after it are in range. The four texts may be null,
    // the two numbers may not.
    if (!args.Count(6) || !args.IsInt(0) || !args.IsInt(1) || !args.IsText(2, true) || !args.IsText(3, true) ||
        !args.IsText(4, true) || !args.IsText(5, true))
      return NativeResult::Failure(args.Wrong("int code, int seconds, title, message, icon, large icon"));
    // Only the message, argument 3, is logged: code 7, 60 seconds and message "Hi" give
    // "notification 7 in 60 s: Hi".
    Log("notification " + std::to_string(std::get<std::int32_t>(values[0])) + " in " +
        std::to_string(std::get<std::int32_t>(values[1])) + " s: " + args.Text(3));
    return {};
  }
  if (method == "cancel") {
    if (!args.Count(1) || !args.IsInt(0)) return NativeResult::Failure(args.Wrong("int code"));
    // No schedule is kept, so cancelling a code that was never scheduled succeeds too.
    Log("notification " + std::to_string(std::get<std::int32_t>(values[0])) + " cancelled");
    return {};
  }
  return NoSuchMethod(NativeClasses::Notification, method);
}

NativeResult DesktopNativePlugin::CallTwitter(std::string_view method, std::span<const NativeValue> values) {
  const Args args{method, values};
  if (method != "chooser") return NoSuchMethod(NativeClasses::Twitter, method);
  if (!args.Count(2) || !args.IsText(0, true) || !args.IsText(1, true))
    return NativeResult::Failure(args.Wrong("message, image path"));
  // A null message or path shows up as an empty text in the line.
  Log("share \"" + args.Text(0) + "\" with " + args.Text(1));
  return {};
}

NativeResult DesktopNativePlugin::ShowDialog(std::span<const NativeValue> values, std::size_t buttons) {
  const Args args{buttons == 3 ? "showAlertDialog" : "showRatePopup", values};
  // Title and message come before the button texts, so three buttons need 5 arguments and two need
  // 4. A wrong count leaves valid false, and the loop then never indexes the values.
  bool valid = args.Count(2 + buttons);
  // The ok text is required; the others may be null, which leaves that button out.
  for (std::size_t i = 0; valid && i < values.size(); ++i) valid = args.IsText(i, i >= 3);
  if (!valid)
    return NativeResult::Failure(
        args.Wrong(buttons == 3 ? "title, message, ok, cancel, more" : "title, message, rate, cancel"));
  // The call succeeds although no answer will follow, so a caller waiting for the button message
  // keeps waiting.
  if (!engine::Engine::TryGet()) {
    Log("no engine to show \"" + args.Text(0) + "\"; it stays unanswered");
    return {};
  }
  // With two buttons there is no argument 4 to read; the empty third text makes the dialog leave
  // that button out.
  DesktopDialog::Texts texts{
      args.Text(0), args.Text(1), {args.Text(2), args.Text(3), buttons == 3 ? args.Text(4) : ""}};
  // The callback captures this copy rather than the plugin itself, because the dialog may outlive
  // the plugin.
  std::weak_ptr<DesktopNativePlugin*> self = self_;
  DesktopDialog::Open(texts, [self](int button) {
    const auto alive = self.lock();
    // Both tests are needed: the first sees a cell that is gone, the second one that was emptied.
    // A press on cancel otherwise sends "dialog:1".
    if (!alive || !*alive) return;
    (*alive)->SendNativeMessage({"Bootstrap", "OnNativeMessage", "dialog:" + std::to_string(button)});
  });
  return {};
}

NativeResult DesktopNativePlugin::OpenAddress(const std::string& address) {
  // A supplied opener takes precedence over the log and the browser, even when no engine runs.
  if (options_.openUrl) {
    std::string error = options_.openUrl(address);
    return error.empty() ? NativeResult{} : NativeResult::Failure(std::move(error));
  }
  const engine::ApplicationState* app = AppState();
  // No engine is treated like a headless one: the address is logged and the call counts as done.
  if (!app || app->headless) {
    Log("open " + address);
    return {};
  }
  // SDL returns 0 on success; that means the request was handed over, not that the page has
  // loaded.
  if (SDL_OpenURL(address.c_str()) != 0) return NativeResult::Failure("cannot open " + address + ": " + SDL_GetError());
  Log("opened " + address);
  return {};
}

}  // namespace platform
