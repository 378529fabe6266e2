#pragma once
// GDPRScreen: the consent screen of the launcher scene. It stores the
// player's answer under "GDPR_STATUS" and passes it on: to the ad back-end
// (Mediation) and to the analytics and attribution clients (Analytics), a
// denial revoking both. Then it runs the launcher's callback and hides.
//
// The answer is applied again on every start: ApplyStoredConsent, called by
// start-up once Mediation has its back-end, hands the stored answer to the
// ad back-end (Analytics::Initialize does the same for its clients). An
// unanswered install passes nothing on.
//
// Main thread only.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "foundation/scene/SingletonMono.h"
#include "workpiece/GamePrefs.h"

class GDPRScreen : public TarsinExtra::SingletonMono<GDPRScreen> {
 public:
  static constexpr const char* FullTypeName = "GDPRScreen";
  using Action = std::function<void()>;

  // The visuals, switched on and off by Show.
  engine::Ref<engine::GameObject> screenRoot;
  // Run once per answer; set by the launcher.
  Action endCallback;

  void Show(bool b);
  void SetCallback(Action action) { endCallback = std::move(action); }

  // Bound to the screen's two buttons.
  void OnAcceptPressed();
  void OnDenyPressed();

  // Start-up: the stored answer to the ad back-end again; nothing while unanswered.
  static void ApplyStoredConsent();

 private:
  void Answer(GamePrefs::GDPRStatuses status);
};
