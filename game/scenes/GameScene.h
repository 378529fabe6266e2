#pragma once
// The game scene, "Scenes/GameScene", which the launcher activates once its
// gates are open. It holds the controllers (GameController, which starts the
// first level, GlobalController, UIController), the canvas with the screens
// below one user-interface root (home, game, won, lost, and the common
// overlay on top of them), the popup controller with the game's popups above
// the screens, and the workshop (its room, decorations and camera come
// from WorkshopRoomTemplate).
//
// The level itself is not part of the scene: GameController copies the
// level-root template of "PrefabResources" for every level.

#include "engine/core/Scene.h"

class GameController;
class GlobalController;
class UIController;
class WorkshopController;
namespace Vantle {
class PopupController;
}

namespace GameScene {

constexpr const char* Name = "Scenes/GameScene";

// What a built scene holds.
struct Parts {
  GameController* game = nullptr;
  GlobalController* global = nullptr;
  UIController* ui = nullptr;
  Vantle::PopupController* popups = nullptr;
  WorkshopController* workshop = nullptr;
};

// Builds the scene's objects in the scene being built (or the active one).
Parts Build();
void Register(engine::SceneManager& scenes);

}  // namespace GameScene
