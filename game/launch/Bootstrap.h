#pragma once
// Bootstrap: brings the app-wide services up, once for the life of the
// process, and is the app's receiver of the native plugin's messages and of
// pause and resume.
//
// When created it logs "Bootstraping {version}...", keeps the screen awake,
// asks for 60 frames per second, turns off running in the background and
// multi-touch, and counts the launch (Vantle::Settings::Initialize). A
// second copy destroys itself there (so it has counted a launch too). The
// kept copy survives scene loads and starts, in order: the native plugin's
// message sink, the desktop ad SDK stand-in (installDesktopAdSdk), the
// banner condition of the paddings, GlobalConfig (start-up stops, with the
// file and field logged, when it cannot be loaded), Mediation with the
// stored consent applied again, and Analytics, whose completion (on any
// thread) queues the dispatch of Vantle::EventType::Bootstraped on
// MainThreadExecutor, so it reaches the listeners on the main thread, on a
// later frame.
//
// Native messages go to the object "Bootstrap", by method name:
//   "OnNativeMessage"  "dialog:N" passes N to Utils::OnNativeDialogClicked;
//                      "dialog" alone logs "OnNativeMessage: invalid msg: ..."
//                      and a bad N logs "OnNativeMessage: " and the reason;
//                      any other text is logged and does nothing
//   "SetTapticRate"    a finite number of seconds, 0 or more, becomes
//                      GlobalConfig's TapticRate; anything else changes nothing
//   "ShowFps"          switches on the FrameCounter below "Canvas" (else
//                      the debug canvas's)
//   "ShowAdsConsole"   switches on the AdsConsole below "Canvas" (else the
//                      debug canvas's)
//   "GodIt"            nothing
//
// The stand-ins keep to the engine's frames: the kept copy mirrors the
// engine's real time for the ad SDK's worker each frame and waits for the
// callbacks due by then, and, when no remote-configuration service is
// installed, installs the desktop one with its fetches held for the frame's
// delivery; so a headless run on a driven clock sees its ads load and its
// fetch complete on the same frames every time.

#include <atomic>
#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace platform {
class DesktopAdSdk;
class DesktopRemoteConfig;
class NativePlugin;
struct NativeMessage;
}  // namespace platform

class Bootstrap : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "Bootstrap";
  // The object name the plugin sends its messages to.
  static constexpr std::string_view ReceiverName = "Bootstrap";

  // Whether the kept copy installs the desktop ad SDK stand-in (tests that
  // script the ad back-end leave it out).
  bool installDesktopAdSdk = true;

  Bootstrap();
  ~Bootstrap() override;

  // The kept copy; null before one is created.
  static Bootstrap* Instance() { return instance_.get(); }
  static void ResetForTests() { instance_.Reset(); }

  // ---- native message receivers --------------------------------------------
  void OnNativeMessage(std::string_view text);
  void SetTapticRate(std::string_view text);
  void ShowFps(std::string_view text);
  void ShowAdsConsole(std::string_view text);
  void GodIt(std::string_view /*text*/) {}
  // Runs the receiver the message names; false (after a warning) when the
  // message is for another object or names no receiver.
  bool ReceiveNativeMessage(const platform::NativeMessage& message);

  // The stand-ins this copy installed, or null.
  platform::DesktopAdSdk* adSdk() const { return adSdk_.get(); }
  platform::DesktopRemoteConfig* remoteConfig() const { return remoteConfig_.get(); }

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void StartServices();
  void InstallMessageSink();
  void InstallAdSdk();
  void InstallRemoteConfig();
  // Each frame: what the stand-ins owe by now is delivered before it goes on.
  void SettleStandIns();

  std::unique_ptr<platform::DesktopAdSdk> adSdk_;
  std::unique_ptr<platform::DesktopRemoteConfig> remoteConfig_;
  // The engine's real time for the stand-in's worker thread.
  std::shared_ptr<std::atomic<double>> engineSeconds_;
  platform::NativePlugin* sinkPlugin_ = nullptr;
  bool sinkOnStandIn_ = false;

  static inline engine::Ref<Bootstrap> instance_;
};
