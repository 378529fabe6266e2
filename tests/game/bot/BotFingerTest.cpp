// The bot finger's sweeps: rows over a screen rectangle back and forth,
// spacings too small to sweep, and a box too small on the screen, which
// starts nothing rather than a sweep that would never end.

#include "game/bot/BotFinger.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;

TEST(BotFingerSweepTest, RowsCoverTheRectangleBackAndForth) {
  struct Case {
    const char* name;
    Rect rect;
    float spacing, step, offset;
    int rows, perRow;
    float firstRowY, lastRowY;
  };
  const std::vector<Case> cases = {
      {"spacing divides the height", Rect(10, 20, 100, 40), 10, 25, 0, 5, 5, 60, 20},
      // 45 / 10 needs 5 gaps: rows close up to 9 apart, both edges kept.
      {"rows close up to keep both edges", Rect(0, 0, 30, 45), 10, 10, 0, 6, 4, 45, 0},
      {"half a row down, the last row held at the edge", Rect(0, 0, 30, 40), 10, 10, 0.5f, 5, 4, 35, 0},
      {"a flat rectangle is one row", Rect(0, 5, 20, 0), 10, 10, 0, 1, 3, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vector2> path = BotFinger::SweepPath(c.rect, c.spacing, c.step, c.offset);
    ASSERT_EQ(path.size(), static_cast<std::size_t>(c.rows * c.perRow));
    const auto at = [&](int row, int i) { return path[static_cast<std::size_t>(row * c.perRow + i)]; };
    EXPECT_FLOAT_EQ(at(0, 0).y, c.firstRowY);
    EXPECT_FLOAT_EQ(at(c.rows - 1, 0).y, c.lastRowY);
    for (int row = 0; row < c.rows; ++row) {
      // Even rows left to right, odd rows back; each spans the whole width.
      const Vector2 first = at(row, 0);
      const Vector2 last = at(row, c.perRow - 1);
      EXPECT_FLOAT_EQ(row % 2 == 0 ? first.x : last.x, c.rect.xMin()) << "row " << row;
      EXPECT_FLOAT_EQ(row % 2 == 0 ? last.x : first.x, c.rect.xMax()) << "row " << row;
      for (int i = 1; i < c.perRow; ++i) {
        EXPECT_LE(std::abs(at(row, i).x - at(row, i - 1).x), c.step + 1e-4f);
        EXPECT_EQ(at(row, i).y, first.y);
      }
      if (row > 0) {
        EXPECT_LE(at(row - 1, 0).y - first.y, c.spacing + 1e-4f) << "rows leave no wider gap";
      }
    }
  }
}

TEST(BotFingerSweepTest, UnusableSpacingGivesNoPath) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Rect rect(0, 0, 100, 100);
  for (const auto& [spacing, step] : std::vector<std::pair<float, float>>{{0, 10}, {10, 0}, {nan, 10}, {10, -1}}) {
    SCOPED_TRACE(std::to_string(spacing) + " x " + std::to_string(step));
    EXPECT_TRUE(BotFinger::SweepPath(rect, spacing, step, 0).empty());
  }
}

class BotFingerPlanTest : public testsupport::EngineTest {
 protected:
  BotFingerPlanTest() {
    engine::Screen::SetSize(540, 960);
    engine::GameObject* go = engine::GameObject::Create("Camera");
    go->transform()->SetPosition({0, 10, -8});
    go->transform()->LookAt(Vector3::zero);
    camera = go->AddComponent<engine::Camera>();
  }

  engine::Camera* camera = nullptr;
  BotFinger finger{1};
  const engine::Bounds box{Vector3::zero, Vector3(4, 1, 4)};
};

TEST_F(BotFingerPlanTest, ASweepPlannedOverABoxStaysOnItsTopLoweredByTheLift) {
  const float lift = 50;
  const std::vector<Vector2> path = finger.PlanSweep(*camera, box, 0.3f, lift);
  ASSERT_GT(path.size(), 4u);
  const Rect top = BotFinger::ScreenRectOfTop(*camera, box);
  for (const Vector2& p : path) {
    EXPECT_GE(p.x, top.xMin() - 1e-3f);
    EXPECT_LE(p.x, top.xMax() + 1e-3f);
    EXPECT_GE(p.y + lift, top.yMin() - 1e-3f);
    EXPECT_LE(p.y + lift, top.yMax() + 1e-3f);
  }
  // The next pass runs half a row off the first, so the two leave no strip.
  ASSERT_TRUE(finger.SweepAlong(path));
  finger.Release();
  const std::vector<Vector2> second = finger.PlanSweep(*camera, box, 0.3f, lift);
  ASSERT_FALSE(second.empty());
  EXPECT_LT(second.front().y, path.front().y);
}

TEST_F(BotFingerPlanTest, ABoxTooSmallOnTheScreenStartsNoSweep) {
  // So far back that the box covers less than a pixel.
  camera->transform()->SetPosition(camera->transform()->position() - camera->transform()->forward() * 1e6f);
  EXPECT_TRUE(finger.PlanSweep(*camera, box, 0.3f, 0).empty());
  EXPECT_FALSE(finger.Sweep(*camera, box, 0.3f, 0));
  EXPECT_FALSE(finger.busy());
  EXPECT_FALSE(finger.isDown()) << "no finger went down";
  EXPECT_EQ(finger.passes(), 0);
}

}  // namespace
