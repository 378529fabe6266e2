// Pose moves of the stage tools on the driven clock, and the model copy that
// follows the catalogue's selection.

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "tests/workpiece/tools/ToolFixture.h"
#include "workpiece/tools/ToolBase.h"
#include "workpiece/tools/ToolBaseOf.h"
#include "workpiece/tools/ToolPaint.h"

namespace {

using engine::Vector3;

// Adds nothing to ToolBase, so the pose tests see only the base's own moves, with no model or
// paint involved.
class PlainTool : public ToolBase {};

class ToolPoseTest : public tooltest::ToolTest {
 protected:
  ToolPoseTest() {
    tool = AddTool<PlainTool>("Tool");
    tool->startPos = {0, 0, -10};
    tool->inPos = {0, 0, 0};
    tool->outPos = {10, 0, 0};
    // Comes after the poses are set, because OnStart puts the tool at startPos.
    tool->OnStart();
  }
  PlainTool* tool = nullptr;
};

TEST_F(ToolPoseTest, OnStartPlacesTheToolAtItsStartPose) {
  EXPECT_EQ(tool->position(), Vector3(0, 0, -10));
  EXPECT_FALSE(tool->isTransitioning);
  EXPECT_FALSE(tool->active);
}

TEST_F(ToolPoseTest, ActivateAndDeactivateMoveInSevenTenthsOfASecond) {
  tool->Activate();
  EXPECT_TRUE(tool->active);
  EXPECT_TRUE(tool->isTransitioning);
  // 21 frames are half of the 42 that a 0.7 s move takes, so the tool must be strictly between the
  // two poses.
  RunFor(0.35f);
  EXPECT_TRUE(tool->isTransitioning);
  EXPECT_GT(tool->position().z, -10.0f);
  EXPECT_LT(tool->position().z, 0.0f);
  // 24 more frames make 45, or 0.75 s, which is past the end of the move.
  RunFor(0.4f);
  EXPECT_FALSE(tool->isTransitioning);
  EXPECT_EQ(tool->position(), tool->inPos);

  tool->Deactivate();
  EXPECT_FALSE(tool->active);
  EXPECT_TRUE(tool->isTransitioning);
  RunFor(0.75f);
  EXPECT_FALSE(tool->isTransitioning);
  EXPECT_EQ(tool->position(), tool->outPos);
}

TEST_F(ToolPoseTest, ActivateDuringDeactivateRestartsFromWhereTheToolStands) {
  tool->Activate();
  RunFor(0.75f);
  tool->Deactivate();
  RunFor(0.35f);
  const Vector3 midway = tool->position();
  // Midway must be well clear of both ends (x = 0 and x = 10), or the comparisons after the
  // restart would prove little.
  ASSERT_GT(midway.x, 0.5f);
  ASSERT_LT(midway.x, 9.5f);

  tool->Activate();
  Step();
  // The new move starts from the midway place, not from a pose.
  EXPECT_LT(Vector3::Distance(tool->position(), midway), 1.0f);
  // The killed move would have ended 0.35 s on; the new one runs its full 0.7 s.
  RunFor(0.5f);
  // 31 frames, about 0.52 s, have passed since the restart. A move that had kept the old end time
  // would be over by now.
  EXPECT_TRUE(tool->isTransitioning);
  // A smaller x means the tool is heading back to the in pose at 0 and not on to the out pose at
  // 10.
  EXPECT_LT(tool->position().x, midway.x);
  // 15 more frames make 46, past the 42 of a full move.
  RunFor(0.25f);
  EXPECT_FALSE(tool->isTransitioning);
  EXPECT_EQ(tool->position(), tool->inPos);
}

TEST_F(ToolPoseTest, MoveDiesWithTheToolComponent) {
  // Taken before the tool is destroyed: only the component goes, and its object's transform stays
  // to be watched.
  engine::Transform* t = tool->transform();
  tool->Activate();
  RunFor(0.2f);
  engine::DestroyImmediate(tool);
  const Vector3 stopped = t->position();
  // The move's completion would reach the destroyed tool: it must be gone.
  RunFor(1.0f);
  EXPECT_EQ(t->position(), stopped);
}

// Uses a paint tool whose models go under a separate holder, so the copies made for it can be
// counted apart from the tool's other children.
class ToolModelTest : public tooltest::ToolTest {
 protected:
  ToolModelTest() {
    paint = AddTool<ToolPaint>("Paint Tool");
    holder = engine::GameObject::Create("Holder", paint->transform())->transform();
    paint->assignedModelToolParent = holder;
  }

  // A missing model gives a name that matches no expected one, so the test fails with a readable
  // message instead of following a null pointer.
  std::string ShownName() { return paint->model() ? paint->model()->gameObject()->name() : "<none>"; }
  // Finds a leftover copy that ShownName would miss, since that sees only the model the tool
  // points to.
  int ModelsUnderHolder() {
    return static_cast<int>(holder->gameObject()->GetComponentsInChildren<ModelToolPaint>(true).size());
  }

  ToolPaint* paint = nullptr;
  engine::Transform* holder = nullptr;
};

TEST_F(ToolModelTest, OnStartShowsTheSelectedModelUnderTheModelParent) {
  paint->OnStart();
  EXPECT_EQ(ShownName(), "Paint Spray");
  EXPECT_EQ(paint->model()->transform()->parent(), holder);
  EXPECT_EQ(paint->model()->transform()->localPosition(), Vector3::zero);
  EXPECT_EQ(ModelsUnderHolder(), 1);
}

TEST_F(ToolModelTest, SelectionChangeReplacesTheModelAtOnce) {
  paint->OnStart();
  // No frame runs before the checks, so the replacement must happen within the assignment.
  catalogue.CurrentPaint() = &catalogue.paintTools[1];
  EXPECT_EQ(ShownName(), "Paint Brush");
  EXPECT_EQ(ModelsUnderHolder(), 1);
  // Selecting another kind's list changes nothing here.
  catalogue.CurrentCarve() = &catalogue.carveTools[1];
  EXPECT_EQ(ShownName(), "Paint Brush");
}

TEST_F(ToolModelTest, ModelOfAnotherKindIsRefusedAndTheOldModelStays) {
  paint->OnStart();
  ScriptTool& brush = catalogue.paintTools[1];
  // The paint entry now carries a drill's model, which is not a ModelToolPaint and can't serve
  // this tool.
  brush.modelTool = tooltest::MakeTool("odd", true, "Cut/Drill").modelTool;
  // Drops earlier messages, so that the error found below comes from this selection.
  log.Clear();
  catalogue.CurrentPaint() = &brush;
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ModelTool to replace is null"));
  EXPECT_EQ(ShownName(), "Paint Spray");
  EXPECT_EQ(ModelsUnderHolder(), 1);
}

TEST_F(ToolModelTest, ModelPlacedByTheTemplateIsFoundAndReplaced) {
  // Built straight under the holder before OnStart has run, so model() has to find it there and
  // not remember it from a selection.
  ModelToolPaint* placed = BuildPaintRoller(holder);
  EXPECT_EQ(paint->model(), placed);
  paint->OnStart();
  EXPECT_EQ(ShownName(), "Paint Spray");
  // A count of 2 would mean that the roller was left beside the spray.
  EXPECT_EQ(ModelsUnderHolder(), 1);
}

TEST_F(ToolModelTest, ToolListensOnceAndLetsGoWhenDestroyed) {
  ScriptToolSelection& selection = catalogue.CurrentPaint();
  // The checks are relative to this count, so listeners already present don't disturb them.
  const std::size_t before = selection.OnValueChanged.Count();
  // Starting twice and then asking for the current tool gives several chances to subscribe;
  // together they may add only one listener.
  paint->OnStart();
  paint->OnStart();
  paint->currentScriptTool();
  EXPECT_EQ(selection.OnValueChanged.Count(), before + 1);
  engine::DestroyImmediate(paint->gameObject());
  EXPECT_EQ(selection.OnValueChanged.Count(), before);
  catalogue.CurrentPaint() = &catalogue.paintTools[1];  // reaches no destroyed tool
}

}  // namespace
