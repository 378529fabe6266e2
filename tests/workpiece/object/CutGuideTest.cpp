// The cut guide: a closed guide line that draws itself in 1.5 s, then a cut
// line that shows the distance cut so far, and the cut path the tool follows.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Gradient.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/CutGuide.h"

namespace {

using engine::GameObject;
using engine::GradientAlphaKey;
using engine::LineRenderer;
using engine::Vector3;

// A 2 x 1 rectangle on the plane y = 0.5: length 6 once closed.
const std::vector<Vector3> kLoop{{0, 0.5f, 0}, {2, 0.5f, 0}, {2, 0.5f, 1}, {0, 0.5f, 1}};

// Stands the guide at x = 1, so world and local coordinates differ and a mix-up of the two shows.
// Both lines are children of the guide and move with it.
class CutGuideTest : public testsupport::EngineTest {
 protected:
  CutGuideTest() {
    engine::BuildScope scope;
    GameObject* go = GameObject::Create("Cut Guide");
    go->transform()->SetPosition({1, 0, 0});
    guide = go->AddComponent<CutGuide>();
    guide->lrGuide = GameObject::Create("Guide Line", go->transform())->AddComponent<LineRenderer>();
    guide->lrCut = GameObject::Create("Cut Line", go->transform())->AddComponent<LineRenderer>();
  }

  // Converts seconds to frames at 60 a second, rounding up: 0.75 s gives 45 frames.
  void RunFor(float seconds) { Run(static_cast<int>(std::ceil(seconds * 60.0f))); }

  bool CutLineOn() const { return guide->lrCut->gameObject()->activeSelf(); }

  CutGuide* guide = nullptr;
};

// Returns a copy, so keys taken at one moment stay as they were while later frames change the
// line.
std::vector<GradientAlphaKey> AlphaKeys(const LineRenderer& line) { return line.colorGradient().alphaKeys(); }

TEST_F(CutGuideTest, ShowClosesTheRaisedLoopInItsOwnSpace) {
  // Hidden first, so that Show itself has to switch the object back on.
  guide->Hide();
  guide->Show(kLoop);
  EXPECT_TRUE(guide->gameObject()->activeSelf());
  for (const LineRenderer* line : {guide->lrGuide.get(), guide->lrCut.get()}) {
    // Four corners plus the first one repeated to close the loop.
    ASSERT_EQ(line->positionCount(), 5);
    EXPECT_FALSE(line->useWorldSpace());
    // Lifted off the wood and shifted into the guide's space (it stands at x = 1).
    EXPECT_EQ(line->GetPosition(0), Vector3(-1, 0.51f, 0));
    // The world corner (2, 0.5, 1) less the guide's x of 1, raised by 0.01.
    EXPECT_EQ(line->GetPosition(2), Vector3(1, 0.51f, 1));
    EXPECT_EQ(line->GetPosition(4), line->GetPosition(0));
  }
  // The path runs along the world points, closing segment included.
  ASSERT_NE(guide->path(), nullptr);
  // Unlike the lines, the path keeps the world height of 0.5, as the tool follows the wood and not
  // the raised drawing.
  ASSERT_EQ(guide->path()->points().size(), 5u);
  EXPECT_EQ(guide->path()->points().back().pos, kLoop.front());
  EXPECT_FLOAT_EQ(guide->pathLength(), 6);
}

TEST_F(CutGuideTest, GuideDrawsItselfInOneAndAHalfSecondsThenTheCutLineAppears) {
  guide->Show(kLoop);
  EXPECT_TRUE(guide->isShowingGuide());
  EXPECT_FALSE(CutLineOn());
  // A single key with alpha 0 makes the whole line transparent, so nothing shows before the first
  // frame of the drawing.
  EXPECT_EQ(AlphaKeys(*guide->lrGuide).size(), 1u);
  EXPECT_FLOAT_EQ(AlphaKeys(*guide->lrGuide)[0].alpha, 0);

  RunFor(0.75f);
  // Linear: about half of the line shows.
  const std::vector<GradientAlphaKey> half = AlphaKeys(*guide->lrGuide);
  // While partly drawn, the line has three alpha keys, and the time of the last is the share
  // shown: 0.75 s of 1.5 s gives 0.5. One frame is about 0.011 of the drawing, so the tolerance
  // allows for between two and three frames.
  ASSERT_EQ(half.size(), 3u);
  EXPECT_NEAR(half[2].time, 0.5f, 0.03f);
  EXPECT_TRUE(guide->isShowingGuide());

  // Brings the total to 1.55 s, just past the end of the drawing.
  RunFor(0.8f);
  EXPECT_FALSE(guide->isShowingGuide());
  EXPECT_TRUE(CutLineOn());
  EXPECT_EQ(AlphaKeys(*guide->lrGuide).size(), 1u);
  EXPECT_FLOAT_EQ(AlphaKeys(*guide->lrGuide)[0].alpha, 1);
}

TEST_F(CutGuideTest, ASecondShowRestartsTheDrawing) {
  guide->Show(kLoop);
  RunFor(1.0f);
  // Starts again from zero: 0.7 s later the drawing is still under way, and after 0.9 s more, 1.6
  // s in all, it is done.
  guide->Show(kLoop);
  // The first drawing would have ended here.
  RunFor(0.7f);
  EXPECT_TRUE(guide->isShowingGuide());
  EXPECT_FALSE(CutLineOn());
  RunFor(0.9f);
  EXPECT_FALSE(guide->isShowingGuide());
  EXPECT_TRUE(CutLineOn());
}

// The line gets a red to blue gradient first, so a call that rebuilt the gradient without its
// colour keys would be noticed.
TEST_F(CutGuideTest, SetDistanceKeepsColoursAndSetsAlphaKeys) {
  LineRenderer* line = guide->lrGuide.get();
  engine::Gradient coloured;
  coloured.SetKeys({{engine::Color(1, 0, 0), 0.0f}, {engine::Color(0, 0, 1), 1.0f}}, {{1.0f, 0.0f}});
  line->SetColorGradient(coloured);
  struct Case {
    float f;
    // Each key is alpha, then time. For 0.5 the line is opaque up to 0.495 and falls to
    // transparent at 0.5, a steep edge instead of a long fade. At or beyond either end of 0..1,
    // one key covers the whole line.
    std::vector<GradientAlphaKey> keys;
  };
  const std::vector<Case> cases{
      {-0.1f, {{0, 0}}},
      {0, {{0, 0}}},
      {0.5f, {{1, 0}, {1, 0.495f}, {0, 0.5f}}},
      {1, {{1, 0}}},
      {1.2f, {{1, 0}}},
  };
  for (const Case& c : cases) {
    CutGuide::SetDistance(line, c.f);
    const std::vector<GradientAlphaKey> keys = AlphaKeys(*line);
    // Fatal, because the loop below indexes both lists by the same position.
    ASSERT_EQ(keys.size(), c.keys.size()) << c.f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      EXPECT_FLOAT_EQ(keys[i].alpha, c.keys[i].alpha) << c.f;
      EXPECT_FLOAT_EQ(keys[i].time, c.keys[i].time) << c.f;
    }
    EXPECT_EQ(line->colorGradient().colorKeys().size(), 2u) << c.f;
    // Full blue at the far end shows that the colour keys survived the change of alpha.
    EXPECT_EQ(line->colorGradient().Evaluate(1.0f).b, 1.0f) << c.f;
  }
}

TEST_F(CutGuideTest, SetCutShowsTheShareOfThePathCut) {
  guide->Show(kLoop);
  guide->SetCut(0);
  EXPECT_FLOAT_EQ(AlphaKeys(*guide->lrCut)[0].alpha, 0);
  // The path is 6 long, so a cut of 1.5 is a quarter of it and the visible part ends at 0.25.
  guide->SetCut(1.5f);
  ASSERT_EQ(AlphaKeys(*guide->lrCut).size(), 3u);
  EXPECT_FLOAT_EQ(AlphaKeys(*guide->lrCut)[2].time, 0.25f);
  guide->SetCut(guide->pathLength());
  ASSERT_EQ(AlphaKeys(*guide->lrCut).size(), 1u);
  EXPECT_FLOAT_EQ(AlphaKeys(*guide->lrCut)[0].alpha, 1);
}

// A single point gives a path of length 0, by which no share can be divided. The cut line then
// stays fully transparent, even for a positive distance.
TEST_F(CutGuideTest, AGuideOfOnePointHasNothingToShow) {
  guide->Show(std::vector<Vector3>{{3, 0, 3}});
  EXPECT_FLOAT_EQ(guide->pathLength(), 0);
  guide->SetCut(1);
  const std::vector<GradientAlphaKey> keys = AlphaKeys(*guide->lrCut);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_FLOAT_EQ(keys[0].alpha, 0);
}

TEST_F(CutGuideTest, GetRayFollowsThePathAndStopsAtItsEnd) {
  // Without a path the direction is zero, which lets a caller tell that there is nothing to
  // follow.
  EXPECT_EQ(guide->GetRay(1).direction, Vector3::zero);  // nothing shown yet
  guide->Show(kLoop);
  const engine::Ray start = guide->GetRay(0);
  EXPECT_EQ(start.origin, kLoop[0]);
  EXPECT_EQ(start.direction, Vector3(1, 0, 0));
  // The first side is 2 long, so distance 2 is the second corner, and the direction is that of the
  // side that begins there.
  const engine::Ray corner = guide->GetRay(2);
  EXPECT_EQ(corner.origin, Vector3(2, 0.5f, 0));
  EXPECT_EQ(corner.direction, Vector3(0, 0, 1));
  // Between corners the tool turns: the two corners' directions blend.
  const engine::Ray along = guide->GetRay(2.5f);
  EXPECT_EQ(along.origin, Vector3(2, 0.5f, 0.5f));
  // Halfway along this side, the start corner's direction (0, 0, 1) and the next corner's (-1, 0,
  // 0) count equally, which gives the diagonal once normalised.
  EXPECT_EQ(along.direction, Vector3(-1, 0, 1).Normalized());
  // Distances past the end stop at 6, back at the first corner. The direction is that of the
  // closing side, not of the side that starts there.
  const engine::Ray beyond = guide->GetRay(100);
  EXPECT_EQ(beyond.origin, kLoop[0]);
  EXPECT_EQ(beyond.direction, Vector3(0, 0, -1));
}

class CutPresserTest : public testsupport::EngineTest {};

// One call serves for press and release: a ray that hits lowers the top from 1 to 0.75, and a ray
// that misses puts it back.
TEST_F(CutPresserTest, TopGoesDownWhileTheRayHitsTheButton) {
  CutPresser* presser = nullptr;
  GameObject* top = nullptr;
  {
    engine::BuildScope scope;
    GameObject* button = GameObject::Create("Button");
    presser = button->AddComponent<CutPresser>();
    // The ray is tested against this collider on the button itself, so moving the top does not
    // change what counts as a hit.
    presser->col = button->AddComponent<engine::BoxCollider>();
    top = GameObject::Create("Top", button->transform());
    top->transform()->SetLocalPosition({0, 1, 0});
    presser->topObj = top;
  }

  presser->TryPress(engine::Ray({0, 10, 0}, {0, -1, 0}));
  EXPECT_TRUE(presser->isPressing());
  EXPECT_EQ(top->transform()->localPosition(), Vector3(0, 0.75f, 0));
  presser->TryPress(engine::Ray({5, 10, 0}, {0, -1, 0}));
  EXPECT_FALSE(presser->isPressing());
  EXPECT_EQ(top->transform()->localPosition(), Vector3(0, 1, 0));
  // Presses again so that ReleasePress has something to undo. The top must return to exactly 1,
  // without drift from the earlier press.
  presser->TryPress(engine::Ray({0, 10, 0}, {0, -1, 0}));
  presser->ReleasePress();
  EXPECT_FALSE(presser->isPressing());
  EXPECT_EQ(top->transform()->localPosition(), Vector3(0, 1, 0));
}

}  // namespace
