/*
 * Drives the carving model from the tool's use. UseAt moves the tool and emits chips, and Release
 * ends the use; Update then turns isUsing into a rising or falling spin and the stored target
 * direction into a gradual handle turn. SetPosition only records that direction. The model is
 * fetched through model() each time, since a new selection replaces it.
 */
#include "workpiece/tools/ToolCarve.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "foundation/math/MathExtensions.h"
#include "workpiece/WoodObject.h"

using engine::Vector3;

namespace {
// Below this many degrees the handle already points at its target. The turn
// factor divides by the angle, and at zero angle with a zero time step
// (paused time) that is 0/0: the NaN would reach the handle's rotation.
constexpr float kAlignedDegrees = 1e-3f;
// Shorter target directions leave the handle as it is.
constexpr float kMinTargetSqrLength = 0.001f;
}  // namespace

engine::ParticleSystem* ToolCarve::fx() const {
  // The normal effect wins while it is active in the scene; otherwise the special one is used,
  // which may be null.
  if (fxNormal && fxNormal->gameObject()->activeInHierarchy()) return fxNormal.get();
  return fxSpecial.get();
}

Vector3 ToolCarve::handleDir() {
  ModelToolCarve* shown = model();
  return shown ? shown->handleDir() : Vector3::back;
}

void ToolCarve::SetHandleDir(Vector3 dir) {
  if (ModelToolCarve* shown = model()) shown->SetHandleDir(dir);
}

void ToolCarve::SetPosition(Vector3 value) {
  LevelRootBase* root = levelRoot();
  WoodObject* wood = root ? root->woodObject.get() : nullptr;
  if (wood && wood->coverArea) {
    const engine::Bounds box = wood->coverArea->bounds();
    // The middle of the cover box's edge at its greatest z.
    const Vector3 farEdge(box.center.x, box.center.y, box.max().z);
    // Measured before the move below, so it uses the place the tool is leaving.
    targetHandleDir = TarsinExtra::MathExtensions::Flat(position() - farEdge);
  }
  ToolBaseOf::SetPosition(value);
}

void ToolCarve::OnStart() {
  ToolBaseOf::OnStart();
  if (engine::ParticleSystem* chips = fx()) {
    // Chips come from the Emit call in UseAt, so the continuous stream stays off.
    chips->emission.enabled = false;
    chips->Clear(true);
  }
}

void ToolCarve::UseAt(Vector3 pos, bool withCarve) {
  isUsing = true;
  SetPosition(pos);
  // Moving without carving still counts as use, so the spin keeps rising.
  if (!withCarve) return;
  if (engine::ParticleSystem* chips = fx()) chips->Emit(emitCount.Rnd());
}

void ToolCarve::Release() { isUsing = false; }

void ToolCarve::Update() {
  const float dt = engine::Time::deltaTime();
  UpdateSpin(dt);
  UpdateHandle(dt);
}

void ToolCarve::UpdateSpin(float dt) {
  ModelToolCarve* shown = model();
  if (!shown) return;
  const float direction = isUsing ? 1.0f : -1.0f;
  // An acceleration of 100 over 0.02 s changes the speed by 2; the clamp ends the slowdown at zero
  // instead of reversing the spin.
  shown->spinSpeed = engine::Mathf::Clamp(shown->spinSpeed + dt * spinAcceleration * direction, 0.0f, spinMaxSpeed);
}

void ToolCarve::UpdateHandle(float dt) {
  if (targetHandleDir.SqrMagnitude() < kMinTargetSqrLength || !model()) return;
  const Vector3 current = handleDir();
  const float angle = Vector3::Angle(current, targetHandleDir);
  // Written as a negation so that a NaN angle returns here too.
  if (!(angle > kAlignedDegrees)) return;
  const engine::Quaternion q = engine::Quaternion::FromToRotation(current, targetHandleDir);
  // The share of the remaining angle to turn now: at speed 90, 0.02 s allows 1.8 degrees, which is
  // 0.2 of a 9 degree gap. With 1 degree left it clamps to 1, so the handle doesn't overshoot.
  const float t = engine::Mathf::Clamp01(handleRotSpeed * dt / angle);
  // The end point is current rotated, not targetHandleDir, so both ends have the same length and
  // only the direction changes.
  SetHandleDir(Vector3::Slerp(current, q * current, t));
}
