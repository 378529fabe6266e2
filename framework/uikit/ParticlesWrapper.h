#pragma once
// ParticlesWrapper: plays a particle system and reports when it has died
// out, when it has stopped, and each particle it newly emits. The reports
// are routines of the wrapper, so they end with its object.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace TarsinExtra {

class ParticlesWrapper : public engine::Behaviour {
 public:
  using SystemCallback = std::function<void(engine::ParticleSystem*)>;
  using ParticleCallback = std::function<void(engine::ParticleSystem*, const engine::Particle&)>;

  engine::Ref<engine::ParticleSystem> ps;

  void Play();
  // Once ps and its children have no live particles and emit no more.
  void OnComplete(SystemCallback callback);
  void OnStop(SystemCallback callback);
  // Each frame while ps emits: the newest particle, when it was born within
  // the last frame and differs from the one reported last.
  void OnEmit(ParticleCallback callback);
};

}  // namespace TarsinExtra
