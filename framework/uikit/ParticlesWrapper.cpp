/*
 * Starts a particle system and watches it through routines that each keep their own copy of the
 * reference and their own progress. A routine first waits on a condition, then calls back, and
 * every wait also ends if the system is destroyed, so none hangs on a dead reference.
 */
#include "framework/uikit/ParticlesWrapper.h"

#include <optional>

#include "engine/core/Time.h"

namespace TarsinExtra {
namespace {

bool SameParticle(const engine::Particle& a, const engine::Particle& b) {
  return a.position == b.position && a.velocity == b.velocity && a.startColor == b.startColor &&
         a.startSize == b.startSize && a.rotation == b.rotation && a.startLifetime == b.startLifetime &&
         a.remainingLifetime == b.remainingLifetime;
}

}  // namespace

void ParticlesWrapper::Play() {
  if (engine::ParticleSystem* system = ps.get()) system->Play();
}

void ParticlesWrapper::OnComplete(SystemCallback callback) {
  engine::Ref<engine::ParticleSystem> system = ps;
  bool waited = false;
  // The first step hands over the wait and the second runs the callback, which receives null if
  // the system was destroyed meanwhile.
  StartRoutine([system, callback = std::move(callback), waited]() mutable {
    if (!waited) {
      waited = true;
      return engine::WaitInstruction::Until([system] { return !system || !system->IsAlive(true); });
    }
    if (callback) callback(system.get());
    return engine::WaitInstruction::Finish();
  });
}

void ParticlesWrapper::OnStop(SystemCallback callback) {
  engine::Ref<engine::ParticleSystem> system = ps;
  bool waited = false;
  StartRoutine([system, callback = std::move(callback), waited]() mutable {
    if (!waited) {
      waited = true;
      return engine::WaitInstruction::Until([system] { return !system || system->isStopped(); });
    }
    if (callback) callback(system.get());
    return engine::WaitInstruction::Finish();
  });
}

void ParticlesWrapper::OnEmit(ParticleCallback callback) {
  engine::Ref<engine::ParticleSystem> system = ps;
  if (!system || !callback) return;
  struct State {
    int phase = 0;  // 0: wait for emission, 1: note the count, 2: watch
    int count = 0;
    std::optional<engine::Particle> lastReported;
  };
  // The routine ends once emission stops, so a later burst needs a new OnEmit call.
  StartRoutine([system, callback = std::move(callback), state = State{}]() mutable {
    if (state.phase == 0) {
      state.phase = 1;
      return engine::WaitInstruction::Until([system] { return !system || system->isEmitting(); });
    }
    engine::ParticleSystem* s = system.get();
    if (state.phase == 1) {
      if (!s) return engine::WaitInstruction::Finish();
      state.phase = 2;
      state.count = s->particleCount();
      return engine::WaitInstruction::NextFrame();
    }
    if (!s || !s->isEmitting()) return engine::WaitInstruction::Finish();
    const auto particles = s->particles();
    // An unchanged count skips the frame, and at most one particle is reported per frame however
    // many were born.
    if (!particles.empty() && s->particleCount() != state.count) {
      const engine::Particle& newest = particles.back();
      const bool repeated = state.lastReported && SameParticle(*state.lastReported, newest);
      // A newborn has lost no more than one frame of life: with a lifetime of 2 and a frame of
      // 0.02, it must have at least 1.98 left.
      const bool bornThisFrame = newest.remainingLifetime >= newest.startLifetime - engine::Time::deltaTime();
      if (!repeated && bornThisFrame) {
        callback(s, newest);
        state.lastReported = newest;
      }
    }
    state.count = s->particleCount();
    return engine::WaitInstruction::NextFrame();
  });
}

}  // namespace TarsinExtra
