#pragma once
// The template of GameLostUI, a screen the game never shows: a plain cream
// panel with a title and a restart button (GameLostUI::OnRestartPressed,
// which does nothing).

namespace engine {
class Transform;
}
class GameLostUI;

namespace GameLostUITemplate {

// Builds the screen under the interface root, switched off.
GameLostUI* Build(engine::Transform* uiRoot);

}  // namespace GameLostUITemplate
