// Levels played headless through the game scene: fingers carve, the hold
// switch cuts, the next button brings the paint layers, and tapes record
// what a player sees (the stage, the screen, the gold). Then the rules of
// the stage machine that a finger or a frame can break: a lift below the
// carve ratio, the interstitials per layer, the tool ray and its fallback,
// the play time, the colour outside painting.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/RaycastHit.h"
#include "framework/settings/Settings.h"
#include "tests/game/support/GameSceneFixture.h"
#include "tests/support/Tape.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using gametest::GameSceneTest;
using Stage = LevelRoot::Stage;

std::string StageName(const Stage& stage) {
  switch (stage) {
    case Stage::Carve: return "Carve";
    case Stage::Cut: return "Cut";
    case Stage::Paint: return "Paint";
  }
  return "?";
}

class LevelRootScenarioTest : public GameSceneTest {
 protected:
  // The level and stage events reported to analytics, in order, as
  // "StageStart(1, 1)" and "Start Level (1)".
  std::vector<std::string> AnalyticsLevelEvents() const {
    std::vector<std::string> events;
    for (const engine::LogCapture::Entry& entry : log.Entries()) {
      for (const char* marker : {"Start Level (", "Complete Level (", "StageStart(", "StageCompleted("}) {
        const std::size_t at = entry.text.find(marker);
        if (at == std::string::npos) continue;
        const std::size_t end = entry.text.find(')', at);
        events.push_back(entry.text.substr(at, end - at + 1));
      }
    }
    return events;
  }
};

TEST_F(LevelRootScenarioTest, AFingerPlayedLevelRunsCarveCutPaintThenWinsAndSells) {
  // With the workshop the camera takes its time between home and play.
  BuildGame({.workshop = true});
  ASSERT_NE(root(), nullptr);
  testsupport::Tape<std::string> screens;
  screens.Record(ShownScreen());
  screens.Follow(engine(), [this] { return ShownScreen(); });
  testsupport::Tape<Stage> stages(testsupport::Tape<Stage>::Mode::PerChange, StageName);
  stages.Follow(engine(), [this] { return root() ? root()->stage() : Stage::Carve; });
  testsupport::Tape<double> gold;
  gold.Record(Vantle::Settings::Gold().Value());
  gold.Follow(engine(), [] { return Vantle::Settings::Gold().Value(); });

  ASSERT_TRUE(StartLevel());
  SweepCover(true);
  ASSERT_TRUE(root()->woodObject->isFullyCarved()) << "the sweep did not carve the cover";
  Up(FingerFor(Vector3::zero));
  ASSERT_EQ(root()->stage(), Stage::Cut);
  ASSERT_TRUE(WaitForTool());
  ASSERT_TRUE(CutToPaint());
  ASSERT_TRUE(WaitForTool());

  const int layers = root()->woodObject->woodPainter->layerCount();
  for (int layer = 0; layer < layers; ++layer) {
    ASSERT_TRUE(WaitForTool()) << "layer " << layer;
    EXPECT_FALSE(gameUI->IsNextEnabled()) << "next is live before the layer was touched, layer " << layer;
    PaintStroke();
    EXPECT_TRUE(gameUI->IsNextEnabled()) << "layer " << layer;
    TapNext();
    EXPECT_FALSE(gameUI->IsNextEnabled()) << "an accepted next leaves the button live, layer " << layer;
  }
  ASSERT_TRUE(RunUntil([this] { return root()->completed(); }));
  Step();
  ASSERT_EQ(root()->finalOffers().size(), 4u);

  // Gold is kept whole: the price is rounded, halves to even.
  const double price = std::nearbyint(root()->finalOffers()[1]->price.Value());
  EXPECT_TRUE(root()->finalOffers()[1]->Accept());
  Step();

  EXPECT_TRUE(screens.Is({"home", "none", "game", "won"}));
  EXPECT_TRUE(stages.Is({Stage::Carve, Stage::Cut, Stage::Paint}));
  EXPECT_TRUE(gold.Is({0.0, price}));
  EXPECT_EQ(ProductResources::Instance()->products.front().CompletedTimes(), 1);
  // Level numbers are the index plus one; the carve stage starts as play does.
  EXPECT_EQ(AnalyticsLevelEvents(),
            (std::vector<std::string>{"StageStart(1, 1)", "Start Level (1)", "StageCompleted(1, 1)", "StageStart(2, 1)",
                                      "StageCompleted(2, 1)", "StageStart(3, 1)", "StageCompleted(3, 1)",
                                      "Complete Level (1)"}));
}

TEST_F(LevelRootScenarioTest, LiftingBelowTheCarveRatioStaysInCarveAndTheNextLiftAfterItMovesOn) {
  BuildGame();
  ASSERT_TRUE(StartLevel());
  // Every other row: well short of the ratio.
  SweepCover(false, 1.8f);
  ASSERT_FALSE(root()->woodObject->isFullyCarved());
  Up(FingerFor(Vector3::zero));
  EXPECT_EQ(root()->stage(), Stage::Carve);

  SweepCover(true);
  ASSERT_TRUE(root()->woodObject->isFullyCarved());
  // A drag that carves nothing (beside the piece), then the lift.
  const Vector2 beside = FingerFor(Vector3(20, 0, 0));
  Move(beside);
  EXPECT_EQ(root()->stage(), Stage::Carve) << "only a lift moves on";
  Up(beside);
  EXPECT_EQ(root()->stage(), Stage::Cut);
}

TEST_F(LevelRootScenarioTest, InterstitialsAreAskedAfterCarvingAndAfterPaintLayersOneAndTwoOnly) {
  struct Case {
    const char* product;
    int index;     // the level index (number index + 1)
    int requests;  // interstitials asked over the whole level
  };
  // Products of two and of three layers; level 1 is refused before asking.
  const std::vector<Case> cases = {
      {"product-heart", 1, 2},
      {"product-star", 1, 3},
      {"product-star", 0, 0},
  };
  BuildGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.product) + " at index " + std::to_string(c.index));
    SetNormalIndex(c.index);
    ProductScriptable* product = nullptr;
    for (ProductScriptable& p : ProductResources::Instance()->products)
      if (p.guid == c.product) product = &p;
    ASSERT_NE(product, nullptr);
    game->Play(product, false);
    ASSERT_EQ(root()->playIndex, c.index);
    log.Clear();
    ASSERT_TRUE(FinishLevelByDebug());
    EXPECT_EQ(InterstitialRequests(), c.requests);
  }
}

TEST_F(LevelRootScenarioTest, TheToolRayIsRaisedByTheInputOffsetAndMissesFallToTheGround) {
  BuildGame();
  const LevelRoot& level = *root();
  const Vector2 finger(200, 300);
  const float lift = level.Config().inputOffset * static_cast<float>(engine::Screen::height());
  const engine::Ray expected = level.cam->ScreenPointToRay(Vector3(200, 300 + lift, 0));
  const engine::Ray ray = level.ToolRay(finger);
  EXPECT_EQ(ray.origin, expected.origin);
  EXPECT_EQ(ray.direction, expected.direction);

  const std::optional<Vector3> ground = LevelRoot::GroundPoint(engine::Ray(Vector3(1, 4, 2), Vector3(0, -1, 1)));
  ASSERT_TRUE(ground.has_value());
  EXPECT_EQ(*ground, Vector3(1, 0, 6));
  EXPECT_FALSE(LevelRoot::GroundPoint(engine::Ray(Vector3(1, 4, 2), Vector3(1, 0, 0))).has_value())
      << "a level ray has no ground point";

  // A finger beside the piece moves the carving tool to the ground under it.
  ASSERT_TRUE(StartLevel());
  const Vector3 target(9, 0, 1);
  Down(FingerFor(target));
  const Vector3 tool = root()->carveTool->position();
  EXPECT_NEAR(tool.x, target.x, 0.05f);
  EXPECT_NEAR(tool.z, target.z, 0.05f);
  EXPECT_NEAR(tool.y, 0, 0.05f);
}

TEST_F(LevelRootScenarioTest, PlayTimeCountsFromTheFirstToolUseInCarveAndCutOnly) {
  BuildGame();
  ASSERT_TRUE(StartLevel());
  Run(30);
  EXPECT_EQ(root()->bonusRelatedPlaytime(), 0.0f) << "no tool used yet";

  Down(FingerFor(Vector3(9, 0, 1)));
  const float afterTouch = root()->bonusRelatedPlaytime();
  Run(60);
  const float frame = static_cast<float>(engine::HeadlessDriver::kDefaultDelta);
  EXPECT_NEAR(root()->bonusRelatedPlaytime() - afterTouch, 60 * frame, 1e-3f);
  Up(FingerFor(Vector3(9, 0, 1)));

  // The switch to Cut is a transition: no time counts until the tool is in.
  game->DebugNext();
  const float atCut = root()->bonusRelatedPlaytime();
  Step();
  EXPECT_EQ(root()->bonusRelatedPlaytime(), atCut) << "time counted during the transition";
  ASSERT_TRUE(WaitForTool());
  const float cutIn = root()->bonusRelatedPlaytime();
  Run(30);
  EXPECT_NEAR(root()->bonusRelatedPlaytime() - cutIn, 30 * frame, 1e-3f);

  game->DebugNext();
  ASSERT_TRUE(WaitForTool());
  const float inPaint = root()->bonusRelatedPlaytime();
  PaintStroke();
  Run(30);
  EXPECT_EQ(root()->bonusRelatedPlaytime(), inPaint) << "painting time counted";
}

TEST_F(LevelRootScenarioTest, ReleasingHoldStopsTheCutAndDragsInCutCutNothing) {
  BuildGame();
  ASSERT_TRUE(StartLevel());
  game->DebugNext();
  ASSERT_TRUE(WaitForTool());
  WoodObject* wood = root()->woodObject.get();

  gameUI->holdButton->Switch(true);
  Run(20);
  const float held = wood->cutDistance();
  EXPECT_GT(held, 0);
  gameUI->holdButton->Switch(false);
  Run(20);
  EXPECT_EQ(wood->cutDistance(), held) << "the cut went on after the release";

  int toolEvents = 0;
  root()->onUserControlTool.Add(root(), [&toolEvents] { ++toolEvents; });
  Down(FingerFor(Vector3::zero));
  Move(FingerFor(Vector3(1, 0, 0)));
  Up(FingerFor(Vector3(1, 0, 0)));
  EXPECT_EQ(wood->cutDistance(), held);
  EXPECT_GE(toolEvents, 3) << "down, drag and up each reach the tool";
  EXPECT_EQ(root()->stage(), Stage::Cut);
}

TEST_F(LevelRootScenarioTest, ColourChangesByTheUserOnlyInPaintAndTheLevelIndexStaysAsSetUp) {
  BuildGame();
  ASSERT_TRUE(StartLevel());
  const engine::Color start = root()->paintColor();
  const engine::Color blue(0, 0, 1, 1);
  EXPECT_FALSE(root()->SetPaintColor_User(blue));
  EXPECT_EQ(root()->paintColor(), start);

  game->DebugNext();
  ASSERT_TRUE(WaitForTool());
  EXPECT_FALSE(root()->SetPaintColor_User(blue)) << "stage Cut";
  game->DebugNext();
  ASSERT_TRUE(WaitForTool());
  EXPECT_TRUE(root()->SetPaintColor_User(blue));
  EXPECT_EQ(root()->paintColor(), blue);

  const int index = root()->playIndex;
  ASSERT_TRUE(FinishLevelByDebug());
  EXPECT_EQ(root()->playIndex, index) << "completion raised the running level's index";
  EXPECT_EQ(GameController::GetCurrentPlayIndex(false), index + 1);
}

}  // namespace
