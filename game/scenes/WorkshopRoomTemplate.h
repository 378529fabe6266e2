#pragma once
// The template of the workshop: the WorkshopController with its room, a warm
// wooden interior around the piece (a plank back wall with a skirting board
// and a rail), the decorations in upgrade order, the camera that sees the
// room from slightly above with the piece in the middle of the screen, and
// the pop-in effect (a burst of golden sparks and wood chips).
//
// Decorations are low-poly models built here. Shelves, plants, rugs and
// lamps come in groups: a later member stands where the earlier one stood
// and covers it. Each has an icon "Workshop/<id>" drawn by contentgen, in
// upgrade order: shelf_1 rug_1 plant_1 frame lamp_1 toolboard shelf_2 bench
// plant_2 rug_2 lamp_2 clock shelf_3 plant_3.

namespace engine {
class Transform;
}
class WorkshopController;

namespace WorkshopRoomTemplate {

// Builds the workshop at the scene's root.
WorkshopController* Build();

}  // namespace WorkshopRoomTemplate
