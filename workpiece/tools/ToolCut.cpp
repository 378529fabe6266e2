/*
 * Moves the cutting tool to the cut's current ray and switches the drilling flag, beam and effects
 * together; after either Activate or Deactivate they stay off until ToggleVisual(true) is called.
 */
#include "workpiece/tools/ToolCut.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "workpiece/WoodObject.h"

bool ToolCut::isDrilling() {
  ModelToolCut* shown = model();
  return shown && shown->isDrilling;
}

void ToolCut::SetIsDrilling(bool value) {
  if (ModelToolCut* shown = model()) shown->isDrilling = value;
}

void ToolCut::Activate() {
  ToolBaseOf::Activate();
  ToggleVisual(false);
}

void ToolCut::Deactivate() {
  ToolBaseOf::Deactivate();
  ToggleVisual(false);
}

void ToolCut::ToggleVisual(bool b) {
  b = b && active;
  SetIsDrilling(b);
  if (ray) ray->SetActive(b);
  for (const auto& system : fxs)
    if (system) system->emission.enabled = b;
}

void ToolCut::UpdatePosition(WoodObject* obj) {
  // A null object leaves the tool where it stands.
  if (!obj) return;
  const engine::Ray cut = obj->GetCurrentCutRay();
  SetPosition(cut.origin);
  if (!rot) return;
  // The previous turn may still be running its half second; without ending it, two tweens would
  // set the same rotation.
  engine::tweens::KillTarget(rot.get());
  engine::tweens::RotateQuaternion(rot.get(), engine::Quaternion::LookRotation(cut.direction, engine::Vector3::up),
                                   TurnDuration);
}
