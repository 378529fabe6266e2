#pragma once
// The renderer's demo scene, "Scenes/Start": a lit wooden disc with paint,
// a carving tool, a cut line, falling chips and a title bar. It stands as the
// run's first scene until the game's own launcher replaces it.

#include "engine/core/Scene.h"

void RegisterRenderDemoScene(engine::SceneManager& scenes);
inline constexpr const char* kRenderDemoScene = "Scenes/Start";
