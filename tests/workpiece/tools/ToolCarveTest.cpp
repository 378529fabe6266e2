// The carving tool: spin up and down, chips only from carving steps and as
// many as its range says, and the handle that turns toward the side the tool
// came from without ever turning into NaN.

#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "tests/workpiece/tools/ToolFixture.h"
#include "workpiece/LevelRootSub.h"
#include "workpiece/WoodObject.h"
#include "workpiece/tools/ToolCarve.h"
#include "workpiece/tools/ToolTemplates.h"

namespace {

using engine::Vector3;

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class ToolCarveTest : public tooltest::ToolTest {
 protected:
  ToolCarveTest() {
    engine::BuildScope scope;
    root = level->AddComponent<LevelRootBase>();
    // The cover: 8 x 1 x 8 around (0, 0.5, 0), so its far edge is at z = 4.
    engine::GameObject* wood = engine::GameObject::Create("Wood", level->transform());
    auto* woodObject = wood->AddComponent<WoodObject>();
    auto* cover = wood->AddComponent<engine::BoxCollider>();
    cover->SetCenter({0, 0.5f, 0});
    cover->SetSize({8, 1, 8});
    woodObject->coverArea = cover;
    root->woodObject = woodObject;

    carve = BuildToolCarve(level->transform());
    carve->startPos = {0, 0, -12};
    carve->inPos = {0, 1, -2};
    carve->outPos = {12, 1, 0};
  }

  float Spin() { return carve->model()->spinSpeed; }

  LevelRootBase* root = nullptr;
  ToolCarve* carve = nullptr;
};

TEST_F(ToolCarveTest, SpinReachesFullSpeedInTwoSecondsAndFallsBackInTwo) {
  carve->OnStart();
  carve->UseAt({0, 1, 0}, false);
  RunFor(1.0f);
  EXPECT_NEAR(Spin(), 1080.0f, 1.0f);
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(Spin(), 2160.0f);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Spin(), 2160.0f);  // held at the top

  carve->Release();
  RunFor(1.0f);
  EXPECT_NEAR(Spin(), 1080.0f, 1.0f);
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(Spin(), 0.0f);
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Spin(), 0.0f);
}

TEST_F(ToolCarveTest, OnlyStepsThatCarvedThrowChips) {
  carve->OnStart();
  engine::ParticleSystem* chips = carve->fx();
  ASSERT_EQ(chips, carve->fxNormal.get());
  EXPECT_FALSE(chips->emission.enabled);
  EXPECT_EQ(chips->particleCount(), 0);

  carve->UseAt({1, 1, 1}, false);
  EXPECT_EQ(chips->particleCount(), 0);
  EXPECT_TRUE(carve->isUsing);
  EXPECT_EQ(carve->position(), Vector3(1, 1, 1));
  Step();
  EXPECT_GT(Spin(), 0.0f);  // it still spins up

  carve->UseAt({1, 1, 2}, true);
  EXPECT_GE(chips->particleCount(), carve->emitCount.Min());
  EXPECT_LE(chips->particleCount(), carve->emitCount.Max());
}

TEST_F(ToolCarveTest, SpecialChipsFlyWhenTheNormalOnesAreSwitchedOff) {
  carve->fxNormal->gameObject()->SetActive(false);
  EXPECT_EQ(carve->fx(), carve->fxSpecial.get());
}

TEST_F(ToolCarveTest, ChipCountsCoverTheWholeInclusiveRange) {
  carve->OnStart();
  engine::ParticleSystem* chips = carve->fx();
  chips->main.maxParticles = 100000;
  chips->main.startLifetime = 1000;
  const struct {
    int a, b;
  } ranges[] = {{3, 3}, {2, 5}, {6, 1}, {0, 0}};
  for (const auto& r : ranges) {
    SCOPED_TRACE(std::to_string(r.a) + ".." + std::to_string(r.b));
    carve->emitCount = TarsinExtra::RangeInteger(r.a, r.b);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
      const int before = chips->particleCount();
      carve->UseAt({0, 1, 0}, true);
      seen.insert(chips->particleCount() - before);
    }
    EXPECT_EQ(*seen.begin(), std::min(r.a, r.b));
    EXPECT_EQ(*seen.rbegin(), std::max(r.a, r.b));
    EXPECT_EQ(static_cast<int>(seen.size()), std::abs(r.a - r.b) + 1);
  }
}

TEST_F(ToolCarveTest, HandleAimsAwayFromTheFarEdgeOfTheCover) {
  carve->OnStart();  // from its build place (the origin) to the start pose
  // Stood at the origin: away from the far edge (0, 0.5, 4) is straight back.
  EXPECT_LT(Vector3::Distance(carve->targetHandleDir, Vector3(0, 0, -4)), 1e-5f);
  carve->SetPosition({4, 3, 4});
  carve->SetPosition({0, 0, 0});
  // The place before the move counts, flattened: (4, 3, 4) - (0, 0.5, 4).
  EXPECT_LT(Vector3::Distance(carve->targetHandleDir, Vector3(4, 0, 0)), 1e-5f);
}

TEST_F(ToolCarveTest, HandleTurnsAtMostSixtyDegreesASecond) {
  carve->OnStart();
  carve->targetHandleDir = Vector3::right;  // a quarter turn from the handle's back
  RunFor(0.5f);
  EXPECT_NEAR(Vector3::Angle(carve->handleDir(), Vector3::back), 30.0f, 0.5f);
  RunFor(1.2f);
  EXPECT_LT(Vector3::Angle(carve->handleDir(), Vector3::right), 0.01f);
  EXPECT_NEAR(carve->handleDir().y, 0.0f, 1e-5f);
}

// The turn factor divides by the angle left: with the handle on its target
// and time standing still (a paused game) that was 0/0, and the NaN sent the
// handle's rotation back to where it started.
TEST_F(ToolCarveTest, AlignedHandleInPausedTimeStaysPut) {
  carve->OnStart();
  carve->SetHandleDir(Vector3::right);
  carve->targetHandleDir = Vector3::right;
  const struct {
    float timeScale;
    const char* name;
  } cases[] = {{0.0f, "paused"}, {1.0f, "running"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Time::SetTimeScale(c.timeScale);
    Run(3);
    EXPECT_TRUE(IsFinite(carve->handleDir()));
    EXPECT_TRUE(IsFinite(carve->model()->handleRoot->forward()));
    EXPECT_LT(Vector3::Angle(carve->handleDir(), Vector3::right), 0.01f);
  }
  engine::Time::SetTimeScale(1);
}

TEST_F(ToolCarveTest, TinyTargetLeavesTheHandleAlone) {
  carve->OnStart();
  const Vector3 before = carve->handleDir();
  carve->targetHandleDir = {0.01f, 0, 0.01f};  // squared length 0.0002
  RunFor(1.0f);
  EXPECT_LT(Vector3::Distance(carve->handleDir(), before), 1e-6f);
}

}  // namespace
