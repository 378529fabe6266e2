// The spray of stage Paint: colour on the model across swaps, drops only when
// used, and the drift back to the in pose once released.

#include <gtest/gtest.h>

#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "tests/workpiece/tools/ToolFixture.h"
#include "workpiece/tools/ToolPaint.h"

namespace {

using engine::Color;
using engine::Vector3;

class ToolPaintTest : public tooltest::ToolTest {
 protected:
  ToolPaintTest() {
    paint = AddTool<ToolPaint>("Paint Tool");
    engine::BuildScope scope;
    fx = engine::GameObject::Create("Drops", paint->transform())->AddComponent<engine::ParticleSystem>();
    // Drops outlive the test, so none expires between two counts and the difference is exactly
    // what one use threw.
    fx->main.startLifetime = 100;
    paint->paintFX = fx;
    paint->emitCount = TarsinExtra::RangeInteger(2, 4);
    paint->startPos = {0, 0, -20};
    paint->inPos = {0, 2, 0};
    paint->outPos = {20, 2, 0};
  }

  // Reads the override on the paint slot, not the material itself, because that block is where the
  // model's shown colour is checked.
  Color ShownColor() {
    engine::MaterialPropertyBlock block;
    ModelToolPaint* model = paint->model();
    model->mr->GetPropertyBlock(block, model->paintMaterialIndex);
    return block.GetColor("_Color");
  }
  // Tells an absent override from one that holds some colour, which ShownColor alone can't do.
  bool HasColorBlock() {
    engine::MaterialPropertyBlock block;
    ModelToolPaint* model = paint->model();
    model->mr->GetPropertyBlock(block, model->paintMaterialIndex);
    return block.HasProperty("_Color");
  }

  ToolPaint* paint = nullptr;
  engine::ParticleSystem* fx = nullptr;
};

TEST_F(ToolPaintTest, NewModelShowsTheCurrentColour) {
  paint->OnStart();
  EXPECT_FALSE(HasColorBlock());  // no colour yet: the model keeps its own
  const Color teal(0.1f, 0.7f, 0.65f);
  paint->SetColor(teal);
  EXPECT_EQ(ShownColor(), teal);
  EXPECT_EQ(fx->main.startColor.min, teal);
  EXPECT_EQ(fx->main.startColor.max, teal);

  // Selecting the brush swaps the model inside the assignment. SetColor is not called again, so
  // the new model must get the colour from the tool.
  catalogue.CurrentPaint() = &catalogue.paintTools[1];
  EXPECT_EQ(paint->model()->gameObject()->name(), "Paint Brush");
  EXPECT_EQ(ShownColor(), teal);
}

TEST_F(ToolPaintTest, ColourOverridesOnlyThePaintSlot) {
  paint->OnStart();
  paint->SetColor(Color::blue);
  ModelToolPaint* model = paint->model();
  // With a single slot the loop below would skip it and check nothing.
  ASSERT_GT(model->mr->materialCount(), 1);
  for (int slot = 0; slot < model->mr->materialCount(); ++slot) {
    if (slot == model->paintMaterialIndex) continue;
    EXPECT_EQ(model->mr->slotPropertyBlock(slot), nullptr) << slot;
  }
}

TEST_F(ToolPaintTest, DropsComeOnlyFromUse) {
  paint->OnStart();
  paint->Activate();
  EXPECT_FALSE(fx->emission.enabled);
  RunFor(0.5f);
  EXPECT_EQ(fx->particleCount(), 0);

  // The number of drops varies from use to use, so the range is checked over twenty of them. The
  // last has i = 19, which gives the z of 1.9 expected after the loop.
  for (int i = 0; i < 20; ++i) {
    const int before = fx->particleCount();
    paint->UseAt({1, 0, static_cast<float>(i) * 0.1f});
    const int thrown = fx->particleCount() - before;
    EXPECT_GE(thrown, 2);
    EXPECT_LE(thrown, 4);
  }
  EXPECT_EQ(paint->position(), Vector3(1, 0, 1.9f));
  EXPECT_FALSE(paint->idle);
}

TEST_F(ToolPaintTest, ReleasedSprayDriftsBackAtFifteenUnitsASecond) {
  paint->OnStart();
  paint->Activate();
  // 45 frames outlast the 0.7 s move of activation, so the tool stands at its in pose before it is
  // used.
  RunFor(0.75f);
  paint->UseAt({6, 2, 0});
  RunFor(0.2f);
  EXPECT_EQ(paint->position(), Vector3(6, 2, 0));  // held: it stays

  paint->Release();
  Step();
  // One frame of drift covers 15 / 60 = 0.25 units, which takes x from 6 to 5.75.
  EXPECT_NEAR(paint->position().x, 6.0f - 15.0f / 60.0f, 1e-4f);
  // The whole way back is 6 units, or 0.4 s at this speed; 30 more frames leave time to spare and
  // show that the drift stops at the in pose.
  RunFor(0.5f);
  EXPECT_EQ(paint->position(), paint->inPos);

  paint->Deactivate();
  RunFor(0.75f);
  EXPECT_EQ(paint->position(), paint->outPos);  // an inactive spray does not drift back
}

}  // namespace
