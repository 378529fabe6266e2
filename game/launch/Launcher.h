#pragma once
// Launcher: the launcher scene's gatekeeper. In its first frame it starts
// loading "Scenes/GameScene" in the background with activation held back,
// and lets the scene activate only once both of its gates are open:
//   "KEY_GDPR"          once bootstrap has completed and the ad SDK reports
//                       itself initialised, the consent screen is shown when
//                       consent applies and the stored answer is still
//                       Unknown, and the gate opens on the answer; otherwise
//                       it opens at once
//   "KEY_REMOTECONFIG"  once bootstrap has completed, the remote values are
//                       fetched; when the fetch reports back (on any thread,
//                       where only a flag is cleared) a frame-driven wait
//                       hands the defaults to the service, activates the
//                       fetch and has RemoteConfiguration read it; a failed
//                       fetch opens the gate as well
// Both gates start shut in the first frame and their waits never end in
// the frame that starts them, so the game scene cannot activate before
// Vantle::EventType::Bootstraped has been heard (OnBootstraped, called by
// the EventListener beside this component).
//
// Neither gate has a time limit: start-up waits for the ad SDK and for
// analytics as long as they take.

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "foundation/values/CombinedCondition.h"

namespace engine {
class AsyncOperation;
}

class Launcher : public engine::Behaviour {
 public:
  static constexpr const char* FullTypeName = "Launcher";
  static constexpr std::string_view GameSceneName = "Scenes/GameScene";
  static constexpr std::string_view KEY_GDPR = "KEY_GDPR";
  static constexpr std::string_view KEY_REMOTECONFIG = "KEY_REMOTECONFIG";

  // Editor only: ask for consent in the editor too. This engine never runs
  // as an editor, so it changes nothing here.
  bool forceGdpr = false;

  void OnBootstraped();

  bool bootstraped() const { return bootstraped_; }
  // The game scene's load; null before the first frame, or when the game
  // scene is not registered.
  const std::shared_ptr<engine::AsyncOperation>& operation() const { return operation_; }
  // Null before the first frame.
  const TarsinExtra::CombinedCondition* sceneActivation() const { return sceneActivation_.get(); }
  bool waiting() const { return waiting_->load(); }

  void Start() override;

 private:
  void OnSceneActivationChanged();
  void StartConsentGate();
  void OnMediationReady();
  void StartRemoteConfigGate();
  void OnRemoteConfigFetched();
  void OpenGate(std::string_view key);
  // "<color=green>Launcher: text</color>"
  static void Log(std::string_view text);

  std::shared_ptr<engine::AsyncOperation> operation_;
  std::unique_ptr<TarsinExtra::CombinedCondition> sceneActivation_;
  bool bootstraped_ = false;
  // Shared with the fetch's completion, which may outlive this component.
  std::shared_ptr<std::atomic<bool>> waiting_ = std::make_shared<std::atomic<bool>>(false);
};
