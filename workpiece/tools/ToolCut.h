#pragma once
// ToolCut: the drill of stage Cut. It follows the cut along the guide,
// turning toward the cut's direction, and shows its beam, drilling and dust
// only while the cut runs and the tool is active.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "workpiece/tools/ModelToolCut.h"
#include "workpiece/tools/ToolBaseOf.h"

class WoodObject;

class ToolCut : public ToolBaseOf<ModelToolCut> {
 public:
  static constexpr float TurnDuration = 0.5f;

  engine::Ref<engine::Transform> rot;  // turned along the cut
  std::vector<engine::Ref<engine::ParticleSystem>> fxs;
  engine::Ref<engine::GameObject> ray;  // the beam

  bool isDrilling();
  void SetIsDrilling(bool value);

  // The base move, then the visual off.
  void Activate() override;
  void Deactivate() override;
  // On only when b and the tool is active: drilling, beam and effects.
  void ToggleVisual(bool b);
  // To the current point of the cut, turning along it over 0.5 s.
  void UpdatePosition(WoodObject* obj);
};
