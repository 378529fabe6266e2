/*
 * Describes the static members of the settings under fixed names and hands out the resulting table
 * as the provider's data type. Bindings find a member by these strings, so changing one breaks the
 * paths that use it.
 */
#include "framework/binding/StaticDataProvider.h"
#include "framework/settings/Settings.h"

// This specialisation has to stand before the call to Of below, which needs it when the table is
// built.
template <>
struct BindingDescription<Vantle::Settings> {
  static void Describe(BindingTypeBuilder<Vantle::Settings>& type) {
    using Vantle::Settings;
    // Entries with two functions can be read and written; those with one, such as Gold and Level,
    // give only a getter.
    type.StaticProperty("MusicEnabled", &Settings::MusicEnabled, &Settings::SetMusicEnabled)
        .StaticProperty("SfxEnabled", &Settings::SfxEnabled, &Settings::SetSfxEnabled)
        .StaticProperty("VibrateEnabled", &Settings::VibrateEnabled, &Settings::SetVibrateEnabled)
        .StaticProperty("MusicVolume", &Settings::MusicVolume, &Settings::SetMusicVolume)
        .StaticProperty("SfxVolume", &Settings::SfxVolume, &Settings::SetSfxVolume)
        .StaticProperty("Gold", &Settings::Gold)
        .StaticProperty("Diamond", &Settings::Diamond)
        .StaticProperty("XP", &Settings::XP)
        .StaticProperty("Level", &Settings::Level)
        .StaticProperty("Taps", &Settings::Taps, &Settings::SetTaps)
        .StaticProperty("LaunchCount", &Settings::LaunchCount)
        .StaticProperty("VersionString", &Settings::VersionString)
        .StaticProperty("IsDebugMode", &Settings::IsDebugMode);
  }
};

// Only this file asks for the table of Vantle::Settings, so only it needs the description.
const BindingType* SettingDataProvider::GetDataType() { return &BindingRegistry::Of<Vantle::Settings>(); }
