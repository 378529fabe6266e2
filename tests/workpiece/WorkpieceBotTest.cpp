// The bot that plays the workpiece scene: its sweep paths, whole pieces of
// shipped wood shapes and products played to the end, and the failure at
// its frame limit.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/workpiece/WorkpieceSceneFixture.h"

namespace {

using engine::LogLevel;
using engine::Rect;
using workpiecescene::Stage;
using workpiecescene::Vector2;

// SweepPath returns one flat list of points, row after row, starting at the rectangle's largest y
// and working down. A row has one point more than it has steps: 100 wide at step 25 gives 5
// points, and 40 high at spacing 10 gives 5 rows, from y 60 to y 20.
TEST(WorkpieceBotSweepTest, RowsCoverTheRectangleBackAndForth) {
  struct Case {
    const char* name;
    Rect rect;
    // The offset is a fraction of the row spacing: 0.5 with spacing 10 starts at 40 - 5 = 35, then
    // 25, 15 and 5, and the last row is held at 0 instead of going to -5.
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
    const std::vector<Vector2> path = WorkpieceBot::SweepPath(c.rect, c.spacing, c.step, c.offset);
    // Must stop the test on a wrong size, because the lookup below indexes the path unchecked.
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
        // The step is an upper bound for the distance between neighbours; the small margin absorbs
        // float rounding.
        EXPECT_LE(std::abs(at(row, i).x - at(row, i - 1).x), c.step + 1e-4f);
        EXPECT_EQ(at(row, i).y, first.y);
      }
      if (row > 0) {
        // Rows descend, so the previous y minus this one is the gap. It may be narrower than the
        // spacing, as with the last row at offset 0.5, where it is 5.
        EXPECT_LE(at(row - 1, 0).y - first.y, c.spacing + 1e-4f) << "rows leave no wider gap";
      }
    }
  }
}

TEST(WorkpieceBotSweepTest, UnusableSpacingGivesNoPath) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Rect rect(0, 0, 100, 100);
  // One unusable value at a time, beside a good one. NaN needs its own case because it compares
  // false with everything, so a plain "<= 0" test would let it through.
  for (const auto& [spacing, step] : std::vector<std::pair<float, float>>{{0, 10}, {10, 0}, {nan, 10}, {10, -1}}) {
    SCOPED_TRACE(std::to_string(spacing) + " x " + std::to_string(step));
    EXPECT_TRUE(WorkpieceBot::SweepPath(rect, spacing, step, 0).empty());
  }
}

struct Pair {
  int woodShape;
  int product;
};

// Shared by the parameterised play test and by plain tests that have no parameter. BuildWithBot
// therefore takes the pair as arguments, as GetParam() may only be called in the former.
class WorkpieceBotPlayTest : public workpiecescene::WorkpieceSceneTest, public ::testing::WithParamInterface<Pair> {
 protected:
  WorkpieceBot* BuildWithBot(int woodShape, int product) {
    WorkpieceTestScene::Options options;
    options.woodShape = woodShape;
    options.product = product;
    options.bot = true;
    // BuildScene has already reported the failure; callers assert on the null so that they stop
    // there.
    if (!BuildScene(options)) return nullptr;
    // The tests go on stepping frames and reading the scene after the bot has finished.
    parts.bot->quitWhenFinished = false;
    return parts.bot;
  }
};

TEST_P(WorkpieceBotPlayTest, PlaysTheWholePieceToTheEnd) {
  WorkpieceBot* bot = BuildWithBot(GetParam().woodShape, GetParam().product);
  ASSERT_NE(bot, nullptr);
  // One frame beyond the limit, since the bot reports its own failure only on the frame after the
  // last allowed one.
  ASSERT_TRUE(RunUntil([bot] { return bot->outcome() != WorkpieceBot::Outcome::Running; }, bot->frameLimit + 1));
  EXPECT_EQ(bot->outcome(), WorkpieceBot::Outcome::Done);
  EXPECT_TRUE(router->isPieceDone());
  EXPECT_TRUE(wood->isFullyCarved());
  EXPECT_TRUE(wood->isFullyCut());
  EXPECT_EQ(router->paintLayer(), wood->woodPainter->layerCount() - 1);

  const std::vector<WorkpieceBot::StageTime>& times = bot->stageTimes();
  ASSERT_EQ(times.size(), 3u);
  int frames = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    EXPECT_EQ(times[i].stage, (std::vector<std::string>{"carve", "cut", "paint"})[i]);
    EXPECT_GT(times[i].frames, 0);
    // The tolerance is less than one frame (1/60 is about 0.017 s), so a time that is one frame
    // off fails; 90 frames must give 1.5 s.
    EXPECT_NEAR(times[i].seconds, times[i].frames / 60.0f, 0.01f);
    frames += times[i].frames;
  }
  // The stages account for the whole run: no frame is left out or counted twice.
  EXPECT_EQ(frames, bot->framesRun());
  EXPECT_TRUE(log.Contains(LogLevel::Info, "bot: piece done"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Texts(LogLevel::Error).empty() ? "" : log.Texts(LogLevel::Error)[0]);
}

// Every wood shape once, each with a different product.
INSTANTIATE_TEST_SUITE_P(ShippedPairs, WorkpieceBotPlayTest,
                         ::testing::Values(Pair{0, 0}, Pair{1, 3}, Pair{2, 5}, Pair{3, 7}, Pair{4, 1}, Pair{5, 6}),
                         [](const ::testing::TestParamInfo<Pair>& pair) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique; Pair{1, 3} becomes Shape1Product3.
                           return "Shape" + std::to_string(pair.param.woodShape) + "Product" +
                                  std::to_string(pair.param.product);
                         });

TEST_F(WorkpieceBotPlayTest, ABotThatCannotFinishFailsAtItsFrameLimit) {
  WorkpieceBot* bot = BuildWithBot(0, 0);
  ASSERT_NE(bot, nullptr);
  bot->frameLimit = 50;
  Run(50);
  // The limit is inclusive: all 50 frames may be used, and the 51st brings the failure.
  EXPECT_EQ(bot->outcome(), WorkpieceBot::Outcome::Running);
  Step();
  EXPECT_EQ(bot->outcome(), WorkpieceBot::Outcome::Failed);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not done after 50 frames"));
  EXPECT_EQ(router->stage(), Stage::Carve);
  // It lets go of the screen: the carving tool is released.
  Step();
  EXPECT_FALSE(router->carveTool->isUsing);
}

TEST_F(WorkpieceBotPlayTest, APieceTooSmallToSweepFailsTheBotWithoutACrash) {
  WorkpieceBot* bot = BuildWithBot(0, 0);
  ASSERT_NE(bot, nullptr);
  // So far back that the piece covers less than a pixel.
  engine::Transform* camera = router->cam->transform();
  // Moving straight back along the view direction keeps the camera's aim and changes only how
  // large the piece appears.
  camera->SetPosition(camera->position() - camera->forward() * 1e6f);
  ASSERT_TRUE(RunUntil([bot] { return bot->outcome() != WorkpieceBot::Outcome::Running; }, 600));
  EXPECT_EQ(bot->outcome(), WorkpieceBot::Outcome::Failed);
  // The outcome alone would look the same at the frame limit; the message shows which failure it
  // was.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "bot: the piece is too small on screen to sweep"));
  Step();
  EXPECT_FALSE(router->carveTool->isUsing);
}

}  // namespace
