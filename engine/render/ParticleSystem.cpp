/*
 * Keeps a vector of live particles, steps it once per Update and turns it into one mesh of quads
 * for each camera that draws it. Simulate ages and moves the particles, then pays out emission
 * through Emit and EmitOne, which picks each particle's start values from the system's own
 * generator. Positions are held in the simulation space: in Local space drawMatrix carries them to
 * the world, in World space EmitOne has already done so and the matrix is identity. Playing and
 * paused are separate flags, so a stopped system still ages its remaining particles while a paused
 * one stands still.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

// A constant range draws no random number, so turning a constant into a real range shifts all
// later picks of the same seed.
float Pick(RandomGenerator& random, const MinMaxFloat& range) {
  return range.min == range.max ? range.min : random.Range(range.min, range.max);
}

}  // namespace

ParticleSystem::ParticleSystem() : mesh_("Particles") {
  mesh_.MarkDynamic();
  // The multiplier is odd, so ids that differ in their low 32 bits still give different seeds
  // after the cut to 32 bits.
  random_.Seed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(instanceId()) * 2654435761u));
}

ParticleSystem::~ParticleSystem() = default;

template <class F>
void ParticleSystem::ForEachSystem(bool withChildren, F&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  for (ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) {
    // A paused system still counts as playing, so Play after Pause resumes with its time and
    // emission debt; only a stopped one starts over.
    if (!s.playing_) {
      s.time_ = 0;
      s.emitDebt_ = 0;
    }
    s.playing_ = true;
    s.paused_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
    s.playing_ = false;
    s.paused_ = false;
    // With plain StopEmitting the live particles stay, and Simulate goes on moving them until
    // their lifetimes run out.
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) { s.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

bool ParticleSystem::isEmitting() const { return playing_ && !paused_ && (main.loop || time_ < main.duration); }

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (isEmitting() || !particles_.empty()) return true;
  if (!withChildren) return false;
  // This system was tested above, and passing false keeps each system found from walking its own
  // children in turn.
  for (const ParticleSystem* system : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (system != this && system->IsAlive(false)) return true;
  return false;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const std::size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> particles) {
  const std::size_t n = std::min(particles.size(), static_cast<std::size_t>(Mathf::Max(main.maxParticles, 0)));
  particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

void ParticleSystem::Emit(int count) {
  // The limit is checked before each particle: with 990 alive, a limit of 1000 and a count of 25,
  // ten are added and the rest are dropped.
  for (int i = 0; i < count && particleCount() < main.maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  Vector3 position = Vector3::zero;
  Vector3 direction = Vector3::forward;
  switch (shape.shape) {
    case ParticleShape::Point:
      break;
    case ParticleShape::Sphere: {
      Vector3 p(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f));
      // Points of the cube outside the unit ball are thrown away and drawn again, which leaves an
      // even spread through the ball; scaling a cube point inwards would crowd the diagonals.
      while (p.SqrMagnitude() > 1.0f)
        p = Vector3(random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f));
      position = p * shape.radius;
      direction = p.Normalized();
      if (direction == Vector3::zero) direction = Vector3::up;
      break;
    }
    case ParticleShape::Cone: {
      // A point on the base disc; the farther out, the more the direction leans.
      const float angle = random_.Range(0.0f, 2.0f * Mathf::PI);
      // The square root spreads points evenly over the disc's area: a pick of 0.25 gives reach
      // 0.5, and the inner half of the radius holds a quarter of the area.
      const float reach = Mathf::Sqrt(random_.Value());
      const Vector3 radial(Mathf::Cos(angle) * reach, Mathf::Sin(angle) * reach, 0.0f);
      position = radial * shape.radius;
      // The clamp stays clear of 90 degrees, where the tangent grows without bound. At 25 degrees
      // lean is about 0.466, so a rim particle leans the full 25 degrees and one halfway out about
      // 13. The lean uses the unscaled radial, so radius does not change it.
      const float lean = Mathf::Tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
      direction = (Vector3::forward + radial * lean).Normalized();
      break;
    }
  }
  Particle p;
  const float speed = Pick(random_, main.startSpeed);
  p.position = position;
  p.velocity = direction * speed;
  // World particles are converted once, at birth, so moving the emitter later leaves them where
  // they are.
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    p.position = transform()->TransformPoint(position);
    p.velocity = transform()->TransformDirection(direction) * speed;
  }
  const MinMaxColor& c = main.startColor;
  // One pick blends all channels together, so the result lies on the line between the two colours.
  p.startColor = c.min == c.max ? c.min : Color::Lerp(c.min, c.max, random_.Value());
  p.startSize = Pick(random_, main.startSize);
  p.rotation = Pick(random_, main.startRotation);
  p.startLifetime = Pick(random_, main.startLifetime);
  p.remainingLifetime = p.startLifetime;
  if (p.remainingLifetime > 0.0f) particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negated comparison so that a NaN step is refused along with zero and negative
  // ones.
  if (paused_ || !(dt > 0.0f)) return;
  // Ageing comes first: particles that die in this step are not moved, and their places are free
  // for the emission below.
  for (Particle& p : particles_) p.remainingLifetime -= dt;
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
  // Gravity pulls along the world's down; in local space that is the object's view of it.
  Vector3 down = Vector3::down;
  if (main.simulationSpace == ParticleSimulationSpace::Local) down = transform()->InverseTransformDirection(down);
  const Vector3 fall = down * (kGravity * main.gravityModifier * dt);
  for (Particle& p : particles_) {
    // Velocity changes before position, so the new speed already counts in this step: from rest,
    // with modifier 1 and dt 0.1, speed becomes 0.981 and the particle falls 0.0981.
    p.velocity += fall;
    p.position += p.velocity * dt;
  }

  if (isEmitting() && emission.enabled && emission.rateOverTime > 0.0f) {
    // The fraction of a particle carries over between steps. At rate 10 and dt 0.016 each step
    // adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12. Whole particles refused by
    // maxParticles are not owed later. New ones first move in the next step.
    emitDebt_ += emission.rateOverTime * dt;
    const int due = Mathf::FloorToInt(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
  }
  if (playing_) {
    time_ += dt;
    // The overshoot is kept, so time 5.02 of a 5 second loop becomes 0.02. A zero duration skips
    // this, as fmod by zero gives NaN.
    if (main.loop && main.duration > 0.0f && time_ >= main.duration) time_ = std::fmod(time_, main.duration);
    // A one-shot system stops once its time is up and its last particle is gone.
    if (!main.loop && time_ >= main.duration && particles_.empty()) playing_ = false;
  }
}

void ParticleSystem::Start() {
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// The box is in the same space as the particles, so drawMatrix applies to it as to the mesh.
Bounds ParticleSystem::localBounds() const {
  if (particles_.empty()) return Bounds(SimulationPosition(), Vector3::zero);
  Bounds b(particles_.front().position, Vector3::zero);
  float largest = 0;
  for (const Particle& p : particles_) {
    b.Encapsulate(p.position);
    largest = Mathf::Max(largest, p.startSize);
  }
  b.extents += Vector3(largest, largest, largest) * 0.5f;
  return b;
}

Vector3 ParticleSystem::SimulationPosition() const {
  return main.simulationSpace == ParticleSimulationSpace::World ? transform()->position() : Vector3::zero;
}

// Each call refills the one mesh_, so the returned quads face this camera only and last until the
// next call.
const Mesh* ParticleSystem::PrepareMesh(const Camera& camera) {
  if (particles_.empty()) return nullptr;
  Vector3 right = camera.transform()->right();
  Vector3 up = camera.transform()->up();
  if (main.simulationSpace == ParticleSimulationSpace::Local) {
    // drawMatrix will turn the quads by the object's rotation, so the camera's axes are first
    // turned the opposite way.
    right = transform()->InverseTransformDirection(right);
    up = transform()->InverseTransformDirection(up);
  }
  vertices_.clear();
  colors_.clear();
  uvs_.clear();
  triangles_.clear();
  for (const Particle& p : particles_) {
    const float half = p.startSize * 0.5f;
    const float radians = p.rotation * Mathf::Deg2Rad;
    const float cs = Mathf::Cos(radians);
    const float sn = Mathf::Sin(radians);
    // The quad's half axes, turned by the particle's rotation: at 90 degrees r points along up and
    // u along minus right.
    const Vector3 r = (right * cs + up * sn) * half;
    const Vector3 u = (up * cs - right * sn) * half;
    Color color = p.startColor;
    // SetParticles can bring in a zero startLifetime, which must not be divided by. With a
    // lifetime of 5 and 4 left, the gradient is read at 0.2.
    if (colorOverLifetime.enabled && p.startLifetime > 0.0f)
      color *= colorOverLifetime.color.Evaluate(1.0f - p.remainingLifetime / p.startLifetime);
    // Corners go lower left, upper left, upper right, lower right, matching the UVs below. The
    // third particle's base is 8, giving triangles 8, 9, 10 and 8, 10, 11.
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back(p.position - r - u);
    vertices_.push_back(p.position - r + u);
    vertices_.push_back(p.position + r + u);
    vertices_.push_back(p.position + r - u);
    for (int i = 0; i < 4; ++i) colors_.push_back(color);
    uvs_.emplace_back(0.0f, 0.0f);
    uvs_.emplace_back(0.0f, 1.0f);
    uvs_.emplace_back(1.0f, 1.0f);
    uvs_.emplace_back(1.0f, 0.0f);
    for (int i : {0, 1, 2, 0, 2, 3}) triangles_.push_back(base + i);
  }
  mesh_.Clear();
  mesh_.SetVertices(vertices_);
  mesh_.SetColors(colors_);
  mesh_.SetUVs(0, uvs_);
  mesh_.SetTriangles(triangles_, 0);
  return &mesh_;
}

Matrix4x4 ParticleSystem::drawMatrix() const {
  return main.simulationSpace == ParticleSimulationSpace::World ? Matrix4x4::identity
                                                                : transform()->localToWorldMatrix();
}

const Material* ParticleSystem::defaultMaterial() const {
  if (!default_) default_ = std::make_unique<Material>("Sprites/Default");
  return default_.get();
}

}  // namespace engine
