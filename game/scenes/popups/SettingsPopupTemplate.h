#pragma once
// The template of SettingsPopup: the title, rows for sound, music and
// vibration, each with a switch whose faces binders keep in step with the
// popup's SfxEnabled, MusicEnabled and VibrateEnabled, a quiet button to the
// game information popup, the orange OK button and the cross.

namespace engine {
class Transform;
}
class SettingsPopup;

// Built under the popup container; switched off until shown.
SettingsPopup* BuildSettingsPopup(engine::Transform* container);
