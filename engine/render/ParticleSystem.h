#pragma once
// ParticleSystem: a small CPU emitter drawn as camera-facing quads. While
// playing it emits rateOverTime particles a second (when emission is on)
// for `duration` seconds, again and again when looping; Emit(n) adds n at
// once whether playing or not. Each particle starts at the emitter (or
// inside its sphere or cone), with a random start colour, size, speed and
// lifetime between two values, falls under gravity and dies when its
// remaining lifetime runs out. It steps in scaled time in Update; Simulate
// steps it by hand. Random picks come from its own generator (seeded per
// system), so effects never disturb the game's random sequence.
//
// The children's systems take part in Play, Stop, Clear and IsAlive when
// withChildren is set, as they do for a whole effect.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

struct Particle {
  Vector3 position;  // in the simulation space
  Vector3 velocity;
  Color startColor = Color::white;
  float startSize = 1;
  float rotation = 0;  // degrees about the view axis
  float startLifetime = 1;
  float remainingLifetime = 1;
};

// A value picked uniformly between min and max (equal for a constant).
struct MinMaxFloat {
  float min = 0;
  float max = 0;
  MinMaxFloat() = default;
  MinMaxFloat(float value) : min(value), max(value) {}  // NOLINT(google-explicit-constructor)
  MinMaxFloat(float low, float high) : min(low), max(high) {}
};

struct MinMaxColor {
  Color min = Color::white;
  Color max = Color::white;
  MinMaxColor() = default;
  MinMaxColor(Color value) : min(value), max(value) {}  // NOLINT(google-explicit-constructor)
  MinMaxColor(Color low, Color high) : min(low), max(high) {}
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Point, Sphere, Cone };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Renderer {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    MinMaxFloat startLifetime = 5;
    MinMaxFloat startSpeed = 5;
    MinMaxFloat startSize = 1;
    MinMaxFloat startRotation = 0;
    MinMaxColor startColor;
    float gravityModifier = 0;  // times 9.81 units/s² downwards
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;
  };
  struct ShapeModule {
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;
    float angle = 25;  // cone half-angle in degrees, about the object's forward
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;  // multiplies the start colour; t = age / lifetime
  };

  ParticleSystem();
  ~ParticleSystem() override;

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Adds count particles now (up to maxParticles), playing or not.
  void Emit(int count);
  // Steps by dt seconds: emission, motion, ageing.
  void Simulate(float dt);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  // Playing and not past a one-shot duration.
  bool isEmitting() const;
  // Emitting or holding live particles (its children's too with withChildren).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  std::span<const Particle> particles() const { return particles_; }
  // Copies up to out.size() particles; returns how many.
  int GetParticles(std::span<Particle> out) const;
  // Replaces the live particles (trimmed to maxParticles).
  void SetParticles(std::span<const Particle> particles);
  float time() const { return time_; }

  void SetRandomSeed(std::uint32_t seed) { random_.Seed(seed); }

  // Starts playing before the first Update when playOnAwake is set.
  void Start() override;
  void Update() override;

  Bounds localBounds() const override;
  const Mesh* PrepareMesh(const Camera& camera) override;
  Matrix4x4 drawMatrix() const override;

 protected:
  const Material* defaultMaterial() const override;

 private:
  template <class F>
  void ForEachSystem(bool withChildren, F&& action);
  void EmitOne();
  Vector3 SimulationPosition() const;

  RandomGenerator random_;
  std::vector<Particle> particles_;
  float time_ = 0;
  float emitDebt_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  Mesh mesh_;
  mutable std::unique_ptr<Material> default_;
  std::vector<Vector3> vertices_;
  std::vector<Color> colors_;
  std::vector<Vector2> uvs_;
  std::vector<int> triangles_;
};

}  // namespace engine
