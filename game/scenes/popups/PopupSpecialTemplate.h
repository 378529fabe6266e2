#pragma once
// The template of PopupSpecial: the title, the product's icon on a white
// round card (the popup's avatar), a line on the doubled cash, the reward
// button "get it" with a video mark and a quiet "no thanks" below it. No
// cross: the offer is closed only by taking it or declining it.

namespace engine {
class Transform;
}
class PopupSpecial;

// Built under the popup container; switched off until shown.
PopupSpecial* BuildPopupSpecial(engine::Transform* container);
