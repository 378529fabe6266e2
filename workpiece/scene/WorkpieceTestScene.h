#pragma once
// The workpiece scene ("Scenes/Workpiece", `woodpiece --workpiece`): one
// piece from a shipped wood shape and product on a table, the three stage
// tools, a hint at the top, and at the bottom the hold button (stage Cut)
// or the next button (stage Paint), all run by a WorkpieceLevelRouter.
// Carve with the mouse or a finger, hold the button or the space key to
// cut, paint and press next for each layer.
//
// Layout: the piece stands at the origin (WoodObjectTemplate's layout), the
// camera looks down on it from the -z side at a slant, the tools wait at
// its front right and come in from the right and leave to the left.

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "workpiece/scene/WorkpieceBot.h"
#include "workpiece/scene/WorkpieceButtons.h"
#include "workpiece/scene/WorkpieceLevelRouter.h"

namespace WorkpieceTestScene {

constexpr const char* SceneName = "Scenes/Workpiece";

struct Options {
  int woodShape = 0;  // index into the normal wood shapes, wrapped
  int product = 0;    // index into the normal products, wrapped
  bool bot = false;   // a WorkpieceBot plays the piece
};

// What a built scene is played through.
struct Parts {
  WorkpieceLevelRouter* router = nullptr;
  WorkpieceHoldButton* holdButton = nullptr;
  WorkpieceNextButton* nextButton = nullptr;
  engine::Camera* camera = nullptr;
  WorkpieceBot* bot = nullptr;  // with Options::bot
};

// Builds the scene's objects in the active scene, sets the piece up and
// starts stage Carve. A null router (after an error naming what is
// missing) when a shipped asset cannot be loaded.
Parts Build(const Options& options = {});

void Register(engine::SceneManager& scenes, const Options& options = {});

}  // namespace WorkpieceTestScene
