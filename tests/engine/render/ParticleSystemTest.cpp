/*
 * Checks the life of particles: how many are emitted over time or by hand, when they die, what
 * values they start with and how they move. Most tests build a system with fixed settings and
 * advance it with Simulate, so the result depends on the chosen steps and not on engine frames.
 * Only the last one runs an engine frame, to see a system start by itself. Counts are exact
 * because times are chosen so that no particle reaches its one-second lifetime unless the test
 * wants it to.
 */
#include "engine/render/ParticleSystem.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::ParticleSystem;
using engine::Vector3;

class ParticleSystemTest : public testsupport::EngineTest {
 protected:
  // A system that does not start by itself, with fixed start values.
  ParticleSystem* MakeSystem(const char* name = "Particles", engine::Transform* parent = nullptr) {
    auto* ps = engine::GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
    // This is still in time after AddComponent, because a system starts on its first frame and not
    // when it is added.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 1.0f;
    ps->main.startSpeed = 0.0f;
    ps->emission.rateOverTime = 10;
    // A fixed seed makes the random start values the same on every run.
    ps->SetRandomSeed(7);
    return ps;
  }

  static void SimulateFor(ParticleSystem* ps, float seconds, float step = 0.05f) {
    // The small tolerance absorbs rounding in the summed float time, which could otherwise add a
    // step: 0.5 s is meant to be exactly ten steps of 0.05.
    for (float t = 0; t < seconds - 1e-4f; t += step) ps->Simulate(step);
  }
};

TEST_F(ParticleSystemTest, EmissionRateGivesTheCountOverTime) {
  struct Case {
    const char* what;
    float rate;
    float seconds;
    bool emissionOn;
    int expected;
  };
  // At 3 a second, one step is worth 0.15 particles, so nothing would ever appear without the
  // carry; 0.95 s adds up to 2.85, which gives 2. At 40 a second, 18 steps of 2 give 36.
  const std::vector<Case> cases = {
      {"10 a second for half a second", 10, 0.5f, true, 5},
      {"a fraction carries over between steps", 3, 0.95f, true, 2},
      {"40 a second for 0.9 s (lifetime 1 s: none has died)", 40, 0.9f, true, 36},
      {"emission switched off", 10, 0.5f, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new system for each case keeps particles and carried fractions from leaking into the next.
    ParticleSystem* ps = MakeSystem();
    ps->emission.rateOverTime = c.rate;
    ps->emission.enabled = c.emissionOn;
    ps->Play();
    SimulateFor(ps, c.seconds);
    EXPECT_EQ(ps->particleCount(), c.expected);
  }
}

TEST_F(ParticleSystemTest, ParticlesDieWhenTheirLifetimeRunsOut) {
  ParticleSystem* ps = MakeSystem();
  ps->Emit(3);
  ASSERT_EQ(ps->particleCount(), 3);
  for (const engine::Particle& p : ps->particles()) {
    EXPECT_FLOAT_EQ(p.startLifetime, 1.0f);
    EXPECT_FLOAT_EQ(p.remainingLifetime, 1.0f);
  }
  SimulateFor(ps, 0.6f);
  EXPECT_NEAR(ps->particles()[0].remainingLifetime, 0.4f, 1e-4f);
  EXPECT_TRUE(ps->IsAlive());
  // Brings the total to 1.05 s, one step past the lifetime, so rounding cannot keep the particles
  // alive.
  SimulateFor(ps, 0.45f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, EmitAddsAtOnceUpToTheMaximum) {
  ParticleSystem* ps = MakeSystem();
  ps->main.maxParticles = 5;
  ps->Emit(3);
  EXPECT_EQ(ps->particleCount(), 3);
  EXPECT_FALSE(ps->isPlaying());  // emitting by hand does not start the emitter
  // Only two of the ten fit under the maximum of 5; the rest are dropped.
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndMayClear) {
  ParticleSystem* ps = MakeSystem();
  ps->Play();
  SimulateFor(ps, 0.5f);
  ASSERT_EQ(ps->particleCount(), 5);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  // Only 0.7 s have passed since Play, so none of the five can have died and the count shows
  // emission alone.
  SimulateFor(ps, 0.2f);
  EXPECT_EQ(ps->particleCount(), 5);  // the live ones go on, no new ones
  EXPECT_TRUE(ps->IsAlive());

  ps->Play();
  SimulateFor(ps, 0.1f);
  ps->Stop(true, engine::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, OneShotStopsEmittingAfterItsDuration) {
  ParticleSystem* ps = MakeSystem();
  ps->main.loop = false;
  ps->main.duration = 0.5f;
  ps->Play();
  SimulateFor(ps, 1.0f);
  // 5 in the first half second, none of them a full second old yet.
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_FALSE(ps->isEmitting());
  // The last particle is born at about 0.5 s and dies at about 1.5 s. At 1.6 s nothing is left,
  // and the system no longer counts as playing.
  SimulateFor(ps, 0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ChildrenTakePartWhenAsked) {
  ParticleSystem* parent = MakeSystem("Effect");
  ParticleSystem* child = MakeSystem("Sparks", parent->transform());
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
  child->Emit(2);
  // False leaves the children out, so the child goes on. The parent itself has no particles, so it
  // is alive only when the child's two are counted.
  parent->Stop(false);
  EXPECT_TRUE(child->isPlaying());
  EXPECT_TRUE(parent->IsAlive(true));
  EXPECT_FALSE(parent->IsAlive(false));

  parent->Clear(false);
  EXPECT_EQ(child->particleCount(), 2);
  parent->Clear(true);
  EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StartValuesComeFromTheirRanges) {
  ParticleSystem* ps = MakeSystem();
  const Color a(1, 0, 0, 1), b(0, 0, 1, 0.5f);
  // One random t mixes the whole colour: red is 1 - t, blue is t and alpha is 1 - 0.5t. At t = 0.5
  // that is (0.5, 0, 0.5, 0.75). Picking each channel separately would break the sums checked
  // below.
  ps->main.startColor = engine::MinMaxColor(a, b);
  ps->main.startSize = engine::MinMaxFloat(0.1f, 0.3f);
  ps->Emit(50);
  bool sawDifferentSizes = false;
  for (const engine::Particle& p : ps->particles()) {
    EXPECT_GE(p.startSize, 0.1f);
    EXPECT_LE(p.startSize, 0.3f);
    // A colour between the two: red and blue trade off along one line.
    EXPECT_NEAR(p.startColor.r + p.startColor.b, 1.0f, 1e-4f);
    EXPECT_NEAR(p.startColor.a, 1.0f - 0.5f * p.startColor.b, 1e-4f);
    // Without this, a system that gave every particle the same size within the range would pass.
    sawDifferentSizes = sawDifferentSizes || p.startSize != ps->particles()[0].startSize;
  }
  EXPECT_TRUE(sawDifferentSizes);
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticlesInTheirSpace) {
  ParticleSystem* ps = MakeSystem();
  ps->transform()->SetPosition({0, 10, 0});
  // A point shape adds no random offset, so the particle starts exactly at the object's position
  // and flies along its forward axis.
  ps->shape.shape = engine::ParticleShape::Point;
  ps->main.startSpeed = 2.0f;
  ps->main.gravityModifier = 1.0f;
  ps->main.simulationSpace = engine::ParticleSimulationSpace::World;
  ps->Emit(1);
  EXPECT_EQ(ps->particles()[0].position, Vector3(0, 10, 0));
  for (int i = 0; i < 10; ++i) ps->Simulate(0.05f);
  const engine::Particle& p = ps->particles()[0];
  // Forward at 2 units/s; the fall adds up step by step (v += g dt, then x += v dt).
  EXPECT_NEAR(p.position.z, 1.0f, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
  // Velocity is updated before position, so step n falls by n times g dt². The sum 1 + 2 + ... +
  // 10 is 55, which gives a drop of about 1.349. The exact formula, half g t², gives 1.226 and
  // would fail here.
  EXPECT_NEAR(p.position.y, 10.0f - 9.81f * 0.05f * 0.05f * 55.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, PlaysOnItsFirstFrameUnlessToldNot) {
  auto* autoPlay = engine::GameObject::Create("Auto")->AddComponent<ParticleSystem>();
  ParticleSystem* manual = MakeSystem();
  EXPECT_FALSE(autoPlay->isPlaying());
  Step();
  EXPECT_TRUE(autoPlay->isPlaying());
  EXPECT_FALSE(manual->isPlaying());
}

}  // namespace
