// The cutting tool: its visual only while the cut runs on an active tool,
// and the turn along the cut.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "tests/workpiece/tools/ToolFixture.h"
#include "workpiece/WoodObject.h"
#include "workpiece/tools/ToolCut.h"
#include "workpiece/tools/ToolTemplates.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Both tests place and turn the tool built under the fixture's level, with three distinct poses so
// that a move to the wrong one would show.
class ToolCutTest : public tooltest::ToolTest {
 protected:
  ToolCutTest() {
    engine::BuildScope scope;
    cut = BuildToolCut(level->transform());
    cut->startPos = {0, 0, -12};
    cut->inPos = {0, 1, 0};
    cut->outPos = {12, 1, 0};
  }

  // True if any one part is on, so expecting false proves that the drilling, the ray and each
  // effect's emission are all off.
  bool VisualOn() {
    bool anyOn = cut->isDrilling() || cut->ray->activeSelf();
    for (const auto& fx : cut->fxs) anyOn = anyOn || fx->emission.enabled;
    return anyOn;
  }
  // The strict twin of VisualOn: one part left off makes it false, so a partly started visual
  // fails the test.
  bool VisualAllOn() {
    bool allOn = cut->isDrilling() && cut->ray->activeSelf();
    for (const auto& fx : cut->fxs) allOn = allOn && fx->emission.enabled;
    return allOn;
  }

  ToolCut* cut = nullptr;
};

TEST_F(ToolCutTest, VisualShowsOnlyOnAnActiveTool) {
  cut->OnStart();
  ASSERT_NE(cut->model(), nullptr);
  EXPECT_EQ(cut->model()->transform()->parent(), cut->rot.get());
  // The tool has been started but not activated, so this request must have no effect.
  cut->ToggleVisual(true);
  EXPECT_FALSE(VisualOn());

  // Activating must not bring back the request refused above; the visual needs a new one.
  cut->Activate();
  EXPECT_FALSE(VisualOn());
  cut->ToggleVisual(true);
  EXPECT_TRUE(VisualAllOn());
  cut->ToggleVisual(false);
  EXPECT_FALSE(VisualOn());

  cut->ToggleVisual(true);
  cut->Deactivate();  // the stage ended while the cut ran
  EXPECT_FALSE(VisualOn());
  cut->ToggleVisual(true);
  EXPECT_FALSE(VisualOn());
}

TEST_F(ToolCutTest, FollowsTheCutAndTurnsAlongItInHalfASecond) {
  WoodObject* woodObject = nullptr;
  {
    // A piece with no guide loop: the cut waits on the middle of its top, facing right.
    engine::BuildScope scope;
    engine::GameObject* wood = engine::GameObject::Create("Wood", level->transform());
    woodObject = wood->AddComponent<WoodObject>();
    // The box spans x -1 to 5, y 0 to 1 and z 0 to 6, so the middle of its top is (2, 1, 3).
    auto* bottom = wood->AddComponent<engine::BoxCollider>();
    bottom->SetCenter({2, 0.5f, 3});
    bottom->SetSize({6, 1, 6});
    woodObject->bottomArea = bottom;
  }

  const engine::Ray ray = woodObject->GetCurrentCutRay();
  cut->OnStart();
  cut->UpdatePosition(woodObject);
  EXPECT_EQ(cut->position(), ray.origin);
  const Quaternion target = Quaternion::LookRotation(ray.direction, Vector3::up);
  // 15 frames, half of the turn. Facing right is 90 degrees from facing forward, so the bounds of
  // 1 and 89 rule out both a snap to the target and a turn that has not begun.
  RunFor(0.25f);
  const float halfway = Quaternion::Angle(cut->rot->rotation(), target);
  EXPECT_GT(halfway, 1.0f);
  EXPECT_LT(halfway, 89.0f);
  // 18 more frames make 33, or 0.55 s, just past the half second.
  RunFor(0.3f);
  EXPECT_LT(Quaternion::Angle(cut->rot->rotation(), target), 0.01f);
}

}  // namespace
