// The level's camera moves between the home and play poses: a snap copies
// the pose and lens at once, an animated move takes the workshop's transit
// time, and a new move kills the running one with its callback. Also the
// debug switch to the next wood shape.

#include <vector>

#include <gtest/gtest.h>

#include "tests/game/support/GameSceneFixture.h"
#include "workpiece/WoodResources.h"

namespace {

using engine::Vector3;
using gametest::GameSceneTest;

class LevelRootCameraTest : public GameSceneTest {
 protected:
  float Distance(const engine::Camera* a, const engine::Camera* b) const {
    return Vector3::Distance(a->transform()->position(), b->transform()->position());
  }
};

TEST_F(LevelRootCameraTest, WithoutTheWorkshopHomeAndPlayAreOnePoseReachedAtOnce) {
  BuildGame();
  LevelRoot& level = *root();
  EXPECT_EQ(LevelRoot::WorkshopCamTransitTime(), 0.0f);
  EXPECT_FALSE(level.camStartTemplate->enabled());
  EXPECT_LT(Distance(level.cam.get(), level.camStartTemplate.get()), 1e-4f);
  int done = 0;
  level.MoveCamToPlay(true, [&done] { ++done; });
  EXPECT_EQ(done, 1) << "a move of no time completes in the call";
}

TEST_F(LevelRootCameraTest, WithTheWorkshopTheMovesTakeTheirTimeAndANewMoveKillsTheOld) {
  BuildGame({.workshop = true});
  LevelRoot& level = *root();
  ASSERT_NE(LevelRoot::CamWorkshop(), nullptr);
  // The first level snaps home: nothing before it to come from.
  EXPECT_LT(Distance(level.cam.get(), LevelRoot::CamWorkshop()), 1e-4f);
  EXPECT_EQ(level.cam->fieldOfView(), LevelRoot::CamWorkshop()->fieldOfView());

  level.camStartTemplate->SetFieldOfView(35);
  level.camStartTemplate->SetFarClipPlane(400);
  int toPlay = 0;
  level.MoveCamToPlay(true, [&toPlay] { ++toPlay; });
  Run(10);
  EXPECT_GT(Distance(level.cam.get(), level.camStartTemplate.get()), 0.1f) << "arrived too soon";
  int toHome = 0;
  level.MoveCamToHome(true, [&toHome] { ++toHome; });
  Run(40);  // past both moves' 0.45 s
  EXPECT_EQ(toPlay, 0) << "the killed move still called back";
  EXPECT_EQ(toHome, 1);
  EXPECT_LT(Distance(level.cam.get(), LevelRoot::CamWorkshop()), 1e-3f);

  level.MoveCamToPlay(true, [&toPlay] { ++toPlay; });
  Run(40);
  EXPECT_EQ(toPlay, 1);
  EXPECT_LT(Distance(level.cam.get(), level.camStartTemplate.get()), 1e-3f);
  EXPECT_NEAR(level.cam->fieldOfView(), 35, 1e-3f);
  EXPECT_NEAR(level.cam->farClipPlane(), 400, 1e-2f);
}

TEST_F(LevelRootCameraTest, StartingPlayWaitsForTheCameraThenShowsTheGameScreen) {
  BuildGame({.workshop = true});
  home->OnPlayPressed();
  EXPECT_EQ(ShownScreen(), "none");
  EXPECT_FALSE(root()->playing());
  Run(10);
  EXPECT_FALSE(root()->playing()) << "play started before the camera arrived";
  // A second press during the move starts play once.
  game->StartPlaying();
  ASSERT_TRUE(RunUntil([this] { return root()->playing(); }, 60));
  EXPECT_EQ(ShownScreen(), "game");
  Run(40);
  EXPECT_EQ(root()->stage(), LevelRoot::Stage::Carve);
}

TEST_F(LevelRootCameraTest, TheDebugShapeSwitchTakesTheNextShapeOfItsListCycled) {
  BuildGame();
  std::vector<WoodMaskScriptable>& shapes = WoodResources::Instance()->GetWoodShapes(false);
  ASSERT_FALSE(shapes.empty());
  const WoodMaskScriptable* first = root()->woodShape();
  std::size_t at = 0;
  while (&shapes[at] != first) ++at;
  for (std::size_t step = 1; step <= shapes.size(); ++step) {
    game->DebugNextShape();
    EXPECT_EQ(root()->woodShape(), &shapes[(at + step) % shapes.size()]);
  }
}

}  // namespace
