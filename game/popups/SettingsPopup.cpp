/*
 * Flips the sound, music and vibration settings and tells the bound views about it. The popup
 * stores no state: its getters read the settings directly, and each toggle writes the opposite
 * value, then raises the change event so that binders read again. The two audio toggles also
 * notify the sound manager last, once the new setting is stored.
 */
#include "game/popups/SettingsPopup.h"

#include <any>

#include "framework/popups/AbstractPopupController.h"
#include "framework/settings/Settings.h"
#include "framework/sound/SoundManager.h"
#include "game/popups/GameInfoPopup.h"

namespace {

// Effects and music share this call, which does not say which switch changed. Without a sound
// manager the setting is still flipped.
void ToggleSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->ToggleOnOff();
}

}  // namespace

bool SettingsPopup::SfxEnabled() const { return Vantle::Settings::SfxEnabled(); }
bool SettingsPopup::MusicEnabled() const { return Vantle::Settings::MusicEnabled(); }
bool SettingsPopup::VibrateEnabled() const { return Vantle::Settings::VibrateEnabled(); }

void SettingsPopup::ToggleSfx() {
  Vantle::Settings::SetSfxEnabled(!Vantle::Settings::SfxEnabled());
  // The event comes after the write; raised earlier, it would make the binders show the old value.
  RaiseChanged();
  ToggleSound();
}

void SettingsPopup::ToggleMusic() {
  Vantle::Settings::SetMusicEnabled(!Vantle::Settings::MusicEnabled());
  RaiseChanged();
  ToggleSound();
}

// Vibration has no sound source to adjust, so the sound manager is left alone.
void SettingsPopup::ToggleVibrate() {
  Vantle::Settings::SetVibrateEnabled(!Vantle::Settings::VibrateEnabled());
  RaiseChanged();
}

void SettingsPopup::ShowGameInfoPopup() {
  if (Vantle::AbstractPopupController* controller = Vantle::AbstractPopupController::AnyController())
    controller->Show<GameInfoPopup>(true, std::any{}, false, true);
}

// The event carries a reference to the popup itself, so listeners get the current values through
// its bound properties.
void SettingsPopup::RaiseChanged() {
  onDataChangedEvent.Invoke(this, DataProviderExtension::GetFilters(*this, {"default"}),
                            BindingRegistry::Reference(this));
}

void SettingsPopup::DescribeBinding(BindingTypeBuilder<SettingsPopup>& type) {
  type.Base<engine::Behaviour>()
      .Property("SfxEnabled", &SettingsPopup::SfxEnabled)
      .Property("MusicEnabled", &SettingsPopup::MusicEnabled)
      .Property("VibrateEnabled", &SettingsPopup::VibrateEnabled)
      .Method("ToggleSfx", &SettingsPopup::ToggleSfx)
      .Method("ToggleMusic", &SettingsPopup::ToggleMusic)
      .Method("ToggleVibrate", &SettingsPopup::ToggleVibrate)
      .Method("ShowGameInfoPopup", &SettingsPopup::ShowGameInfoPopup);
}
