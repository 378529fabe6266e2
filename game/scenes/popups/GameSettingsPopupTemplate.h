#pragma once
// The template of GameSettingsPopup: the title, one row with the vibration
// switch (its faces are the popup's hapticOn and hapticOff), the orange OK
// button and the cross, both closing it.

namespace engine {
class Transform;
}
class GameSettingsPopup;

// Built under the popup container; switched off until shown.
GameSettingsPopup* BuildGameSettingsPopup(engine::Transform* container);
