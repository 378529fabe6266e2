#pragma once
// The desktop stand-in for the native plugin. It answers every call the app
// makes with what a desktop has:
//   alerts       an in-game dialog (DesktopDialog); the pressed button comes
//                back on a later frame as "dialog:N" to "Bootstrap"
//   app facts    version code and name and the identifier of the engine's
//                application state; never a tablet
//   store pages  opened in the browser (SDL_OpenURL) when there is a window,
//                otherwise logged
//   folders      the document folder is the engine's persistent data folder
//   vibration, notifications, toasts and sharing: logged
// A call of an unknown method, or with arguments of the wrong kinds, fails
// with a text that names it.

#include <functional>
#include <memory>
#include <string>

#include "platform/native/NativePlugin.h"

namespace platform {

class DesktopNativePlugin final : public NativePlugin {
 public:
  struct Options {
    // The store page of an app is this address followed by its identifier.
    std::string storePageAddress = "https://play.google.com/store/apps/details?id=";
    std::string developerPageAddress = "https://play.google.com/store/apps/dev?id=";
    // Opens an address; when empty, the browser through SDL while a window
    // exists, and a log line otherwise. Returns an error text, empty on success.
    std::function<std::string(const std::string& address)> openUrl;
  };

  DesktopNativePlugin();
  explicit DesktopNativePlugin(Options options);
  ~DesktopNativePlugin() override;

  NativeResult CallStatic(std::string_view className, std::string_view method,
                          std::span<const NativeValue> args) override;

 private:
  NativeResult CallUtils(std::string_view method, std::span<const NativeValue> args);
  NativeResult CallStore(std::string_view method, std::span<const NativeValue> args);
  NativeResult CallFiles(std::string_view method, std::span<const NativeValue> args);
  NativeResult CallVibrator(std::span<const NativeValue> args);
  NativeResult CallNotification(std::string_view method, std::span<const NativeValue> args);
  NativeResult CallTwitter(std::string_view method, std::span<const NativeValue> args);
  NativeResult ShowDialog(std::span<const NativeValue> args, std::size_t buttons);
  NativeResult OpenAddress(const std::string& address);

  Options options_;
  // Dialogs answer on later frames; they check that this plugin still lives.
  std::shared_ptr<DesktopNativePlugin*> self_;
};

}  // namespace platform
