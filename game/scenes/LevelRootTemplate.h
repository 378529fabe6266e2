#pragma once
// The level-root template: one level instance as GameController::Play copies
// it. Below the root: the main camera (the play view), the capture camera
// (off), camStartTemplate (the play pose, off), the light, the floor, the
// finger gate, the workpiece of the workpiece's template, the three stage
// tools of the tool catalogue, and the tool and completion poses.
//
// Layout for a portrait screen (540 x 960 and alike): the piece stands at
// the origin, centred and large; the camera looks down on it from the -z
// side at a slant; tools wait at the right, come in above the piece and
// leave to the left.

#include "engine/core/Transform.h"

class LevelRoot;

namespace LevelRootTemplate {

constexpr const char* Name = "LevelRoot";

// Builds the template's objects under parent (or as a scene root). Runs
// inside a build scope of its own, so Awake and OnEnable follow the fields.
LevelRoot* Build(engine::Transform* parent);

}  // namespace LevelRootTemplate
