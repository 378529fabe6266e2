#pragma once
// "Scenes/PopupDemo": a home screen under the popup framework with one
// reward popup opened over it through the controller: the dim layer with
// the panel left uncovered, texts localised by key, and a Collect button
// and a close button that close the popup (each once per opening). Used to
// look at the popups in a window and for their screenshot.

namespace engine {
class SceneManager;
}

namespace Vantle {

inline constexpr const char* kPopupDemoScene = "Scenes/PopupDemo";

void BuildPopupDemoScene();
void RegisterPopupDemoScene(engine::SceneManager& scenes);

}  // namespace Vantle
