#pragma once
// The template of GameWonUI, the won screen over the finished product: a
// "TAP TO SELL" prompt near the bottom, the whole screen taking the tap
// (tapToSell, on while the screen waits for it), and the two cards it
// opens, the customer view and the sale view (both off). Each showing
// plays the sound manager's "powerup_success", the tap plays "button".

namespace engine {
class Transform;
}
class GameWonUI;

namespace GameWonUITemplate {

// Builds the screen under the interface root, switched off, and wires its
// fields; the views come from ClientViewTemplate and SoldViewTemplate.
GameWonUI* Build(engine::Transform* uiRoot);

}  // namespace GameWonUITemplate
