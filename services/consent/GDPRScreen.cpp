/*
 * Both buttons funnel into Answer, which stores the choice before it tells the services, so the
 * callback already finds it saved. Show switches screenRoot and not the object that carries this
 * component.
 */
#include "services/consent/GDPRScreen.h"

#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"

void GDPRScreen::Show(bool b) {
  if (screenRoot) screenRoot->SetActive(b);
}

void GDPRScreen::OnAcceptPressed() { Answer(GamePrefs::GDPRStatuses::Accepted); }

void GDPRScreen::OnDenyPressed() { Answer(GamePrefs::GDPRStatuses::Denied); }

void GDPRScreen::Answer(GamePrefs::GDPRStatuses status) {
  GamePrefs::SetGDPRStatus(status);
  if (status == GamePrefs::GDPRStatuses::Accepted) {
    Mediation::GrantGdpr();
    Analytics::GrantGdpr();
  } else {
    Mediation::RevokeGdpr();
    Analytics::RevokeGdpr();
  }
  // The callback may replace itself, or take this screen away, while it runs.
  const Action callback = endCallback;
  const engine::Ref<GDPRScreen> self(this);
  if (callback) callback();
  // A callback that takes the screen away leaves self empty, and then Show must not run on an
  // object that is gone.
  if (self) Show(false);
}

void GDPRScreen::ApplyStoredConsent() {
  switch (GamePrefs::GDPRStatus()) {
    case GamePrefs::GDPRStatuses::Accepted:
      Mediation::GrantGdpr();
      break;
    case GamePrefs::GDPRStatuses::Denied:
      Mediation::RevokeGdpr();
      break;
    case GamePrefs::GDPRStatuses::Unknown:
      break;
  }
}
