/*
 * Turns two independent start-up waits into one decision on scene activation. Start holds the
 * background load back, then each gate enters its key as false and waits frame by frame for its
 * conditions; OpenGate sets the key true, and the combined condition's change handler passes the
 * combined value to the load. The fetch result crosses from other threads through one atomic flag,
 * which a second wait polls, so the game's objects are touched from the frame loop.
 */
#include "game/launch/Launcher.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "foundation/logging/Logger.h"
#include "foundation/scene/ObjectExtensions.h"
#include "foundation/text/TextFormat.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "services/ads/Mediation.h"
#include "services/consent/GDPRScreen.h"
#include "services/remoteconfig/RemoteConfiguration.h"
#include "workpiece/GamePrefs.h"

using TarsinExtra::TextFormat;
using TarsinExtra::ObjectExtensions::BRIXWait;

// Both gates' waits poll this plain, unsynchronised bool, so the call has to come from the main
// thread.
void Launcher::OnBootstraped() {
  Logger::ThreadLog("Launcher.OnBootstraped");
  bootstraped_ = true;
}

// The handler is attached before either gate adds its key, so no change of the combined value is
// missed. A null load, from an unregistered scene, still lets both gates run.
void Launcher::Start() {
  operation_ = engine::Engine::Get().scenes().LoadSceneAsync(std::string(GameSceneName));
  if (operation_) operation_->SetAllowSceneActivation(false);
  sceneActivation_ = std::make_unique<TarsinExtra::CombinedCondition>();
  sceneActivation_->onValueChanged.Add(this, &Launcher::OnSceneActivationChanged);
  StartConsentGate();
  StartRemoteConfigGate();
}

void Launcher::OnSceneActivationChanged() {
  const bool activate = sceneActivation_->Value();
  if (operation_) operation_->SetAllowSceneActivation(activate);
  if (activate) engine::Debug::Log("Scene activating!!!", this);
}

void Launcher::OpenGate(std::string_view key) { (*sceneActivation_)[std::string(key)] = true; }

// ---- consent -----------------------------------------------------------------

void Launcher::StartConsentGate() {
  (*sceneActivation_)[std::string(KEY_GDPR)] = false;
  if (GDPRScreen* screen = GDPRScreen::Current()) screen->Show(false);
  engine::Debug::Log("[GDPR] Waiting for mediation init", this);
  BRIXWait(this, engine::WaitInstruction::Until([this] { return bootstraped_ && Mediation::SdkInitialized; }),
           [this] { OnMediationReady(); });
}

void Launcher::OnMediationReady() {
  const bool shouldShow =
      (!engine::Application::isEditor() || forceGdpr) && GamePrefs::GDPRStatus() == GamePrefs::GDPRStatuses::Unknown;
  const bool applicable = Mediation::GdprApplicable();
  engine::Debug::Log(TextFormat::Format("[GDPR] Applicable: {0}, Should show: {1}", applicable, shouldShow), this);
  GDPRScreen* screen = GDPRScreen::Current();
  if (!applicable || !shouldShow) {
    OpenGate(KEY_GDPR);
    return;
  }
  if (!screen) {
    // Consent cannot be asked without its screen; the game must still start.
    engine::Debug::LogError("Launcher: consent applies but there is no consent screen to ask it", this);
    OpenGate(KEY_GDPR);
    return;
  }
  // Holds a Ref rather than a bare pointer, so an answer given after this component is destroyed
  // opens nothing. It is set before the screen is shown, so no answer can come ahead of it.
  screen->SetCallback([self = engine::Ref<Launcher>(this)] {
    if (Launcher* launcher = self.get()) launcher->OpenGate(KEY_GDPR);
  });
  screen->Show(true);
}

// ---- remote configuration ------------------------------------------------------

void Launcher::StartRemoteConfigGate() {
  (*sceneActivation_)[std::string(KEY_REMOTECONFIG)] = false;
  // Raised before the second wait below starts: the flag begins false, and that wait would
  // otherwise end before the fetch had been asked for.
  waiting_->store(true);
  engine::Debug::Log("[RemoteConfig] Waiting for bootstraped", this);
  BRIXWait(this, engine::WaitInstruction::Until([this] { return bootstraped_; }), [waiting = waiting_] {
    Log("[RemoteConfig] Fetching...");
    platform::RemoteConfigService::Current().Fetch([waiting](bool success) {
      // Any thread: a flag and a log line, nothing of the game.
      waiting->store(false);
      Log(TextFormat::Format("[RemoteConfig] Fetched status: {0}", success ? "Success" : "Failure"));
    });
  });
  BRIXWait(this, engine::WaitInstruction::Until([waiting = waiting_] { return !waiting->load(); }),
           [this] { OnRemoteConfigFetched(); });
}

void Launcher::OnRemoteConfigFetched() {
  platform::RemoteConfigService& service = platform::RemoteConfigService::Current();
  RemoteConfiguration& config = RemoteConfiguration::Instance();
  // Defaults go in before activation and before LoadFetched reads the service. A false from
  // Activate only changes the log line, and the gate opens last, once the values have been read.
  service.SetDefaults(config.defaultValues());
  Log(service.Activate() ? "[RemoteConfig] Fetched activated" : "[RemoteConfig] Fetched not activated");
  config.LoadFetched(service);
  Log(TextFormat::Format("[RemoteConfig] Fetched data: BackgroundColor: {0}, Shop: {1}", config.BackgroundColor(),
                         config.Shop()));
  OpenGate(KEY_REMOTECONFIG);
}

void Launcher::Log(std::string_view text) {
  engine::Debug::Log("<color=green>Launcher: " + std::string(text) + "</color>");
}
