/*
 * Carries out a behaviour's enabled switch through its game object, and its routine calls through
 * the engine's routines.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already new when the object is told. Without an object, or during destruction,
  // only the flag changes.
  if (gameObject() && !destroying()) gameObject()->RefreshComponent(this);
}

RoutineHandle Behaviour::StartRoutine(std::unique_ptr<Routine> routine) {
  return Engine::Get().routines().Start(this, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::function<WaitInstruction()> step) {
  return StartRoutine(std::make_unique<FunctionRoutine>(std::move(step)));
}

void Behaviour::StopRoutine(const RoutineHandle& handle) {
  // With no engine there is nothing to stop, so this does nothing.
  if (Engine* engine = Engine::TryGet()) engine->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
  if (Engine* engine = Engine::TryGet()) engine->routines().StopAllOwnedBy(this);
}

}  // namespace engine
