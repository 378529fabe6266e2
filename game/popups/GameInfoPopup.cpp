/*
 * Supplies the texts of an information popup to its template. Binders reach the getters by the
 * names registered in DescribeBinding, and the values are computed afresh on each read, from the
 * clock, the platform, the settings and the analytics play time. The one action opens the ad debug
 * popup through whichever popup controller exists.
 */
#include "game/popups/GameInfoPopup.h"

#include <any>
#include <cmath>

#include "foundation/text/TextFormat.h"
#include "foundation/time/DateTime.h"
#include "framework/platform/Utils.h"
#include "framework/popups/AbstractPopupController.h"
#include "framework/settings/Settings.h"
#include "services/ads/MediationPopup.h"
#include "services/analytics/Analytics.h"

int GameInfoPopup::Year() const { return TarsinExtra::DateTime::Now().Year(); }

std::string GameInfoPopup::Mode() const { return Vantle::Settings::IsDebugMode() ? "Test" : "Live"; }

std::string GameInfoPopup::Version() const {
  return TarsinExtra::TextFormat::Format("{0}-{1} ({2})", Utils::GetAppVersionName(), Utils::GetAppVersionCode(),
                                         Mode());
}

TarsinExtra::TimeSpanArg GameInfoPopup::TimePlayed() const {
  return TarsinExtra::TimeSpanArg::FromSeconds(Analytics::TimePlayedSeconds());
}

std::string GameInfoPopup::TimePlayedText() const {
  // Fractions of a second would only flicker in a label.
  const double seconds = std::trunc(static_cast<double>(Analytics::TimePlayedSeconds()));
  // The "c" format prints a fraction whenever there is one, hence the truncation before it: 3725.9
  // seconds become 3725 and show as "01:02:05".
  return TarsinExtra::TextFormat::Format("{0:c}", TarsinExtra::TimeSpanArg::FromSeconds(seconds));
}

// Without a popup controller the press does nothing.
void GameInfoPopup::ShowMediationPopup() {
  if (Vantle::AbstractPopupController* controller = Vantle::AbstractPopupController::AnyController())
    controller->Show<MediationPopup>(true, std::any{}, false, true);
}

// The property "TimePlayed" is bound to the formatted text, not to the method TimePlayed, so
// templates receive a string.
void GameInfoPopup::DescribeBinding(BindingTypeBuilder<GameInfoPopup>& type) {
  type.Base<engine::Behaviour>()
      .Property("Year", &GameInfoPopup::Year)
      .Property("Mode", &GameInfoPopup::Mode)
      .Property("Version", &GameInfoPopup::Version)
      .Property("TimePlayed", &GameInfoPopup::TimePlayedText)
      .Method("ShowMediationPopup", &GameInfoPopup::ShowMediationPopup);
}
