#pragma once
// The template of WorkshopUpgradePopup: the title, the next decoration's
// icon on a white card, a line on the offer, the reward button "one more"
// with a video mark (shown while a decoration after the next exists), which
// once the video has paid gives way to "claim both" and shows the second
// decoration's card beside the first; the main "claim" button below, and the
// round cross at the top right.

namespace engine {
class Transform;
}
class WorkshopUpgradePopup;

// Built under the popup container; switched off until shown.
WorkshopUpgradePopup* BuildWorkshopUpgradePopup(engine::Transform* container);
