#pragma once
// The template of GameInfoPopup: the title, a row for the version and one
// for the time played, a caption with the year, binders that fill them from
// the popup's Version, TimePlayed and Year when it opens, a quiet button to
// the ad debug popup, the orange OK button and the cross.

namespace engine {
class Transform;
}
class GameInfoPopup;

// Built under the popup container; switched off until shown.
GameInfoPopup* BuildGameInfoPopup(engine::Transform* container);
