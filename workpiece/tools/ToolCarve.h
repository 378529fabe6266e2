#pragma once
// ToolCarve: the spinning grinder of stage Carve. It follows the finger,
// spins up while used and down once released, throws wood chips when a step
// removed cells, and turns its handle toward the side it came from (away
// from the far edge of the cover) at a limited speed.

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/ranges/Ranges.h"
#include "workpiece/tools/ModelToolCarve.h"
#include "workpiece/tools/ToolBaseOf.h"

class ToolCarve : public ToolBaseOf<ModelToolCarve> {
 public:
  float handleRotSpeed = 60;     // degrees per second
  float spinMaxSpeed = 2160;     // degrees per second
  float spinAcceleration = 1080; // degrees per second squared
  engine::Ref<engine::ParticleSystem> fxNormal;
  engine::Ref<engine::ParticleSystem> fxSpecial;
  TarsinExtra::RangeInteger emitCount;
  bool isUsing = false;
  engine::Vector3 targetHandleDir{0, 0, -1};

  // fxNormal while its object is active in the scene, else fxSpecial.
  engine::ParticleSystem* fx() const;
  // The shown model's handle direction (that of an unturned handle without a model).
  engine::Vector3 handleDir();
  void SetHandleDir(engine::Vector3 dir);

  // Aims the handle along the way from the cover's far edge to where the
  // tool stood, then moves.
  void SetPosition(engine::Vector3 value) override;
  // Also stops and clears the chips.
  void OnStart() override;
  // withCarve: the step removed cells, so chips fly.
  void UseAt(engine::Vector3 pos, bool withCarve);
  void Release();

  void Update() override;

 private:
  void UpdateSpin(float dt);
  void UpdateHandle(float dt);
};
