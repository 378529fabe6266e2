// The sweep of a line-of-sight cast: ray count from the arc length, the turn
// from -angle/2 to +angle/2, the reduced reach, the cones that have no
// sensible count, obstructions and targets by layer, the baked mesh, its
// drawing for one frame, and the per-frame debug driver.

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderList.h"
#include "foundation/editor/LOSCaster.h"
#include "foundation/editor/LOSEditorDebug.h"
#include "tests/engine/math/MathExpect.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Vector3;
using TarsinExtra::LOSCaster;

class LOSCasterTest : public testsupport::EngineTest {
 protected:
  LOSCaster* caster = engine::GameObject::Create("eye")->AddComponent<LOSCaster>();
};

TEST_F(LOSCasterTest, RaysSweepTheConeAtTheReducedReach) {
  caster->cone = {90, 10};
  caster->arcLengthPerRay = 4;  // arc 15.7: ceil(3.93) = 4 steps, 5 rays
  caster->coneDistanceReduction = 0.5f;
  const auto cast = caster->Cast({1, 0, 0}, {0, 0, 2}, {0, 3, 0});
  EXPECT_EQ(cast.direction, Vector3(0, 0, 1));
  EXPECT_EQ(cast.up, Vector3(0, 1, 0));
  EXPECT_EQ(cast.coneData.distance, 10.0f);
  ASSERT_EQ(cast.lines.size(), 5u);

  const auto& first = cast.lines.front();
  EXPECT_FLOAT_EQ(first.angle, -45);
  EXPECT_FLOAT_EQ(first.sweepRatio, 0);
  EXPECT_EQ(first.start, Vector3(1, 0, 0));
  // Turned 45 degrees left of forward about up, 5 long.
  EXPECT_TRUE(mathtest::Near(first.farEnd, Vector3(1 - 3.5355339f, 0, 3.5355339f), 1e-4f));
  EXPECT_EQ(first.nearEnd, first.farEnd);
  EXPECT_FLOAT_EQ(first.nearDistance, 5);
  EXPECT_FLOAT_EQ(cast.lines[2].angle, 0);
  EXPECT_TRUE(mathtest::Near(cast.lines[2].farEnd, Vector3(1, 0, 5), 1e-5f));
  EXPECT_FLOAT_EQ(cast.lines.back().angle, 45);
  EXPECT_FLOAT_EQ(cast.lines.back().sweepRatio, 1);
}

TEST_F(LOSCasterTest, ZeroConeStillHasItsTwoEdgeRays) {
  caster->cone = {0, 10};
  const auto cast = caster->Cast({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  ASSERT_EQ(cast.lines.size(), 2u);
  EXPECT_FLOAT_EQ(cast.lines[0].sweepRatio, 0);
  EXPECT_FLOAT_EQ(cast.lines[1].sweepRatio, 1);
  EXPECT_TRUE(mathtest::Near(cast.lines[1].farEnd, Vector3(0, 0, 10), 1e-5f));
}

TEST_F(LOSCasterTest, ArcLengthThatIsNotPositiveGivesNoLines) {
  caster->cone = {60, 10};
  for (const float arc : {0.0f, -1.0f}) {
    caster->arcLengthPerRay = arc;
    const auto cast = caster->Cast({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    EXPECT_TRUE(cast.lines.empty()) << arc;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

constexpr int kWalls = 8;
constexpr int kTargets = 9;

// Three rays (-45, 0, +45 degrees) from the origin along +z, 10 long: a wall
// across the middle ray at z = 4.5, a target on the left ray at (-3, 0, 3)
// and another behind the wall at z = 7.
class LOSSceneTest : public LOSCasterTest {
 protected:
  LOSSceneTest() {
    caster->cone = {90, 10};
    caster->arcLengthPerRay = 10;  // arc 15.7: 2 steps
    wall = Box("wall", {0, 0, 5}, {2, 2, 1}, kWalls);
    seen = Box("seen", {-3, 0, 3}, {1, 1, 1}, kTargets);
    hidden = Box("hidden", {0, 0, 7}, {1, 1, 1}, kTargets);
  }
  engine::BoxCollider* Box(const char* name, Vector3 at, Vector3 size, int layer) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->SetLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
  }
  TarsinExtra::LOSCastData CastForward() { return caster->Cast({0, 0, 0}, {0, 0, 1}, {0, 1, 0}); }

  engine::BoxCollider* wall;
  engine::BoxCollider* seen;
  engine::BoxCollider* hidden;
};

TEST_F(LOSSceneTest, ObstructionsShortenRaysAndTargetsCountOnlyBeforeThem) {
  caster->obstructionMask = 1 << kWalls;
  caster->targetMask = 1 << kTargets;
  const auto cast = CastForward();
  ASSERT_EQ(cast.lines.size(), 3u);
  const auto& left = cast.lines[0];
  const auto& middle = cast.lines[1];
  const auto& right = cast.lines[2];

  EXPECT_FALSE(left.isHitObstruct);
  EXPECT_EQ(left.nearEnd, left.farEnd);
  EXPECT_TRUE(left.isHitTarget);
  EXPECT_EQ(left.hitTarget.collider.get(), seen);

  EXPECT_TRUE(middle.isHitObstruct);
  EXPECT_EQ(middle.hitObstruct.collider.get(), wall);
  EXPECT_TRUE(mathtest::Near(middle.nearEnd, Vector3(0, 0, 4.5f), 1e-4f));
  EXPECT_NEAR(middle.nearDistance, 4.5f, 1e-4f);
  EXPECT_FALSE(middle.isHitTarget);  // the target behind the wall is not seen

  EXPECT_FALSE(right.isHitObstruct);
  EXPECT_FALSE(right.isHitTarget);
  EXPECT_FLOAT_EQ(right.nearDistance, 10);

  // Empty masks block nothing and look for nothing.
  caster->obstructionMask = 0;
  EXPECT_TRUE(CastForward().lines[1].isHitTarget);  // now the far target shows
  EXPECT_EQ(CastForward().lines[1].hitTarget.collider.get(), hidden);
  caster->targetMask = 0;
  for (const auto& line : CastForward().lines) EXPECT_FALSE(line.isHitObstruct || line.isHitTarget);
}

TEST_F(LOSSceneTest, BakedMeshesFaceUpAndReplaceTheLastOne) {
  caster->obstructionMask = 1 << kWalls;
  caster->CastAndBake({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  const engine::Ref<engine::Mesh> visible(caster->mesh());
  ASSERT_TRUE(visible);
  EXPECT_TRUE(visible->name().starts_with(LOSCaster::kMeshPrefix));
  EXPECT_EQ(visible->triangles().size(), 6u);  // one wedge per pair of rays
  EXPECT_EQ(visible->vertices()[2], caster->lastCastData().lines[1].nearEnd);
  for (const Vector3& normal : visible->normals()) EXPECT_TRUE(mathtest::Near(normal, Vector3(0, 1, 0), 1e-4f));

  caster->meshType = LOSCaster::MeshType::Hidden;
  caster->CastAndBake({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
  EXPECT_FALSE(visible);
  // Only the middle ray is blocked: one triangle of its shadow on each side.
  EXPECT_EQ(caster->mesh()->triangles().size(), 6u);
  for (const Vector3& normal : caster->mesh()->normals())
    EXPECT_TRUE(mathtest::Near(normal, Vector3(0, 1, 0), 1e-4f));
}

TEST_F(LOSSceneTest, RenderDrawsInWorldSpaceOnTheCastersLayerForOneFrame) {
  caster->gameObject()->SetLayer(3);
  caster->transform()->SetPosition({5, 0, 0});  // the mesh is in world space already
  engine::Material material("Unlit/Color");
  caster->material = &material;
  caster->Render();  // nothing baked: nothing to draw
  caster->CastAndBake({0, 0, 0}, {0, 0, 1}, {0, 1, 0});

  auto* eye = engine::GameObject::Create("camera");
  eye->transform()->SetPosition({0, 20, 0});
  eye->transform()->SetEulerAngles({90, 0, 0});
  auto* camera = eye->AddComponent<engine::Camera>();
  engine::RenderList list;
  const auto drawn = [&] {
    list.Build(*camera);
    for (const auto& item : list.items())
      if (item.mesh == caster->mesh()) return &item;
    return static_cast<const engine::DrawItem*>(nullptr);
  };

  caster->autoRender = true;
  Step();
  const engine::DrawItem* item = drawn();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->material, &material);
  EXPECT_EQ(item->model, engine::Matrix4x4::identity);
  EXPECT_EQ(item->renderer->gameObject()->layer(), 3);
  camera->SetCullingMask(~(1u << 3));
  EXPECT_EQ(drawn(), nullptr);
  camera->SetCullingMask(0xFFFFFFFFu);

  caster->autoRender = false;
  Step();  // not asked for this frame
  EXPECT_EQ(drawn(), nullptr);
}

TEST_F(LOSSceneTest, DebugDriverCastsFromEyeHeightOnlyWhenOnAndAllowedInGame) {
  auto* driver = caster->gameObject()->AddComponent<TarsinExtra::LOSEditorDebug>();
  caster->transform()->SetPosition({1, 0, 0});
  driver->eyeHeight = 1.5f;
  Step();
  EXPECT_EQ(caster->mesh(), nullptr);  // off
  driver->isOn = true;
  Step();
  EXPECT_EQ(caster->mesh(), nullptr);  // the game is playing and inGame is off
  driver->inGame = true;
  Step();
  ASSERT_NE(caster->mesh(), nullptr);
  EXPECT_EQ(caster->lastCastData().position, Vector3(1, 1.5f, 0));
  EXPECT_EQ(caster->lastCastData().direction, Vector3(0, 0, 1));
  EXPECT_EQ(driver->caster(), caster);
}

}  // namespace
