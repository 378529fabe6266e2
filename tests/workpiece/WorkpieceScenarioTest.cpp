// One shipped piece played headless through the scene's router by scripted
// fingers and the hold and next buttons: the whole piece on tapes of the
// stage and of the button shown, then each stage checking after each step
// what a player would see: the carved share and the cover, the cut's
// progress and the two pieces, the layer, its decal and the paint under the
// stroke. Then the fingers the router must not follow, and a pair of wood
// shape and product with nothing to cut around.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Keyboard.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "tests/support/Tape.h"
#include "tests/workpiece/GridFixtures.h"
#include "tests/workpiece/WorkpieceSceneFixture.h"
#include "workpiece/products/ProductScriptable.h"

namespace {

using engine::Color;
using engine::LogLevel;
using workpiecescene::Stage;
using workpiecescene::Vector2;
using workpiecescene::Vector3;
using StageTape = testsupport::Tape<Stage>;

std::string StageName(const Stage& stage) {
  switch (stage) {
    case Stage::Carve: return "Carve";
    case Stage::Cut: return "Cut";
    case Stage::Paint: return "Paint";
  }
  return "?";
}

class WorkpieceScenarioTest : public workpiecescene::WorkpieceSceneTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(BuildScene());
    ASSERT_TRUE(WaitForTool()) << "the carving tool never came in";
  }

  // Carves the cover row by row with one held finger until it is complete;
  // the finger stays down.
  void CarveToCompletion() {
    const std::vector<Vector3> path = Rows(wood->coverArea->bounds(), 0.9f, 0.45f);
    Down(FingerFor(path.front()));
    for (const Vector3& p : path) {
      if (wood->isFullyCarved()) return;
      Move(FingerFor(p));
    }
  }

  bool Active(const engine::Ref<MeshObject>& m) const { return m && m->gameObject()->activeInHierarchy(); }

  // The button a player sees at the bottom of the screen.
  std::string ShownButton() const {
    if (parts.holdButton->gameObject()->activeInHierarchy()) return "hold";
    if (parts.nextButton->gameObject()->activeInHierarchy()) return "next";
    return "none";
  }

  // A short stroke where the current layer's mask lets paint through.
  void PaintAStroke() {
    const PaintSpot spot = SpotOfLayer(router->paintLayer());
    ASSERT_GE(spot.x, 0) << "the layer's mask lets no paint through";
    Down(FingerFor(spot.world));
    Move(FingerFor(spot.world + Vector3(0.05f, 0, 0)));
    Up(FingerFor(spot.world + Vector3(0.05f, 0, 0)));
  }

  // Through the debug path: carved or not, into stage Cut with the tool in.
  void SkipToCut() {
    router->Next();
    ASSERT_EQ(router->stage(), Stage::Cut);
    ASSERT_TRUE(WaitForTool());
  }

  void SkipToPaint() {
    SkipToCut();
    router->Next();
    ASSERT_EQ(router->stage(), Stage::Paint);
    ASSERT_TRUE(WaitForTool()) << "decal 0 and the paint tool never came in";
  }

  // A texture pixel of the paint textures where layer's mask lets paint
  // through fully, and the world point on the piece's top above it.
  struct PaintSpot {
    int x = -1, y = -1;
    Vector3 world;
  };
  PaintSpot SpotOfLayer(int layer) const {
    const WoodPainting::WoodPainter& painter = *wood->woodPainter;
    const auto& mask = *painter.scaledMasks()[static_cast<std::size_t>(layer)];
    // The middle of the mask's run of full cells on its middle row of them.
    std::vector<engine::Vector2Int> full;
    for (int y = 0; y < mask.height(); y += 4)
      for (int x = 0; x < mask.width(); x += 4)
        if (mask(x, y) >= 1.0f) full.push_back({x, y});
    PaintSpot spot;
    if (full.empty()) return spot;
    const engine::Vector2Int c = full[full.size() / 2];
    spot.x = c.x;
    spot.y = c.y;
    const engine::Bounds box = painter.bounds();
    const float size = static_cast<float>(mask.width());
    spot.world = Vector3(box.min().x + box.size().x * (static_cast<float>(c.x) + 0.5f) / size, box.max().y,
                         box.min().z + box.size().z * (static_cast<float>(c.y) + 0.5f) / size);
    return spot;
  }
};

TEST_F(WorkpieceScenarioTest, APlayedPieceGoesThroughCarveCutAndPaintWithItsButtons) {
  StageTape stages(StageTape::Mode::PerChange, StageName);
  stages.Follow(engine(), [this] { return router->stage(); });
  testsupport::Tape<std::string> buttons;
  buttons.Follow(engine(), [this] { return ShownButton(); });

  CarveToCompletion();
  Up(FingerFor(wood->coverArea->bounds().center));
  ASSERT_TRUE(WaitForTool());
  const Vector2 hold = CentreOf(*parts.holdButton);
  Down(hold);
  ASSERT_TRUE(RunUntil([this] { return router->stage() == Stage::Paint; }, 60 * 30));
  Up(hold);
  for (int layer = 0; layer < wood->woodPainter->layerCount(); ++layer) {
    SCOPED_TRACE("layer " + std::to_string(layer));
    ASSERT_TRUE(WaitForTool());
    PaintAStroke();
    Tap(CentreOf(*parts.nextButton));
  }
  ASSERT_TRUE(RunUntil([this] { return router->isPieceDone(); }));
  Run(10);

  EXPECT_TRUE(stages.Is({Stage::Carve, Stage::Cut, Stage::Paint}));
  EXPECT_TRUE(buttons.Is({"none", "hold", "next", "none"}));
}

TEST_F(WorkpieceScenarioTest, CarvingCompletesAndSwitchesToCutOnTheRelease) {
  // Before the first stroke: the bark over the plain wood.
  EXPECT_EQ(router->stage(), Stage::Carve);
  EXPECT_TRUE(wood->coverParent->gameObject()->activeInHierarchy());
  EXPECT_FALSE(wood->coverMeshes().empty());
  EXPECT_TRUE(Active(wood->woodMesh));
  EXPECT_FALSE(Active(wood->innerMesh));
  const float untouched = CarvedRatio();
  EXPECT_LT(untouched, router->Config().carveCompleteRatio);

  // A short drag carves a little; lifting then keeps stage Carve.
  const Vector3 middle = wood->coverArea->bounds().center + Vector3(0, 0.15f, 0);
  Down(FingerFor(middle));
  Move(FingerFor(middle + Vector3(1, 0, 0)));
  const float afterDrag = CarvedRatio();
  EXPECT_GT(afterDrag, untouched);
  EXPECT_TRUE(router->carveTool->isUsing);
  EXPECT_LT((router->carveTool->position() - (middle + Vector3(1, 0, 0))).Magnitude(), 0.05f);
  Up(FingerFor(middle + Vector3(1, 0, 0)));
  EXPECT_EQ(router->stage(), Stage::Carve);
  EXPECT_FALSE(router->carveTool->isUsing);

  // Complete, finger still down: the stage waits for the release.
  CarveToCompletion();
  ASSERT_TRUE(wood->isFullyCarved());
  EXPECT_GE(CarvedRatio(), router->Config().carveCompleteRatio);
  Move(FingerFor(middle));
  Run(10);
  EXPECT_EQ(router->stage(), Stage::Carve);
  EXPECT_TRUE(wood->coverParent->gameObject()->activeInHierarchy());

  Up(FingerFor(middle));
  EXPECT_EQ(router->stage(), Stage::Cut);
  EXPECT_FALSE(wood->coverParent->gameObject()->activeInHierarchy());
  EXPECT_TRUE(wood->hasGuideLoop());
  EXPECT_TRUE(wood->cutGuide->gameObject()->activeInHierarchy());
  EXPECT_TRUE(parts.holdButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(router->carveTool->active);
  EXPECT_TRUE(router->cutTool->active);
}

TEST_F(WorkpieceScenarioTest, HoldingCutsWhileHeldAndOnToTheEnd) {
  SkipToCut();
  // The guide has been drawn: the waste and the product replace the plain wood.
  EXPECT_TRUE(Active(wood->outerMesh));
  EXPECT_TRUE(Active(wood->innerMesh));
  EXPECT_FALSE(Active(wood->woodMesh));
  EXPECT_FLOAT_EQ(wood->cutDistance(), 0);
  ASSERT_GT(wood->cutMaxDistance(), 2.0f);

  const Vector2 button = CentreOf(*parts.holdButton);
  Down(button);
  EXPECT_TRUE(router->IsPressingHold());
  Run(29);
  // 30 frames held at 1/60 s each, at cutSpeed.
  const float held = wood->cutDistance();
  EXPECT_NEAR(held, router->Config().cutSpeed * 30.0f / 60.0f, 1e-3f);
  EXPECT_TRUE(router->cutTool->ray->activeSelf()) << "the beam shows while cutting";
  EXPECT_LT((router->cutTool->position() - wood->GetCurrentCutRay().origin).Magnitude(), 1e-4f);

  Up(button);
  Run(30);
  EXPECT_FLOAT_EQ(wood->cutDistance(), held) << "the cut stops when released";
  EXPECT_FALSE(router->cutTool->ray->activeSelf());
  EXPECT_EQ(router->stage(), Stage::Cut);

  // The space key holds as well.
  engine::Keyboard::InjectKey(engine::KeyCode::Space, true);
  Run(10);
  EXPECT_GT(wood->cutDistance(), held);
  engine::Keyboard::InjectKey(engine::KeyCode::Space, false);
  Step();
  const float afterKey = wood->cutDistance();
  Run(5);
  EXPECT_FLOAT_EQ(wood->cutDistance(), afterKey);

  Down(button);
  ASSERT_TRUE(RunUntil([this] { return router->stage() == Stage::Paint; }, 60 * 30));
  EXPECT_TRUE(wood->isFullyCut());
  EXPECT_FLOAT_EQ(wood->cutDistance(), wood->cutMaxDistance());
  EXPECT_FALSE(parts.holdButton->gameObject()->activeInHierarchy());
  EXPECT_FALSE(router->IsPressingHold()) << "a hidden hold button is let go";
  Up(button);

  // The waste slides away and decal 0 comes for the first layer.
  ASSERT_TRUE(WaitForTool());
  EXPECT_FALSE(Active(wood->outerMesh));
  EXPECT_TRUE(Active(wood->innerMesh));
  EXPECT_EQ(router->paintLayer(), 0);
  EXPECT_NE(wood->woodPainter->currentDecal(), nullptr);
}

TEST_F(WorkpieceScenarioTest, EachLayerPaintsThroughItsDecalUntilThePieceIsDone) {
  SkipToPaint();
  const int layers = wood->woodPainter->layerCount();
  ASSERT_GE(layers, 2);
  for (int layer = 0; layer < layers; ++layer) {
    SCOPED_TRACE("layer " + std::to_string(layer));
    ASSERT_TRUE(WaitForTool());
    EXPECT_EQ(router->paintLayer(), layer);
    EXPECT_TRUE(parts.nextButton->gameObject()->activeInHierarchy());
    const PaintDecal* decal = wood->woodPainter->currentDecal();
    ASSERT_NE(decal, nullptr);

    const PaintSpot spot = SpotOfLayer(layer);
    ASSERT_GE(spot.x, 0) << "the layer's mask lets no paint through";
    engine::Texture2D* total = wood->woodPainter->totalPaints();
    const Color before = total->GetPixel(spot.x, spot.y);
    PaintAStroke();
    const Color after = total->GetPixel(spot.x, spot.y);
    // Full weight at the stroke's centre: the layer's colour replaces
    // whatever an earlier layer left there.
    EXPECT_FALSE(after == before);
    EXPECT_NEAR(after.a, 1, 0.02f);
    const Color paint = router->paintColor();
    EXPECT_NEAR(after.r, paint.r, 0.02f);
    EXPECT_NEAR(after.g, paint.g, 0.02f);
    EXPECT_NEAR(after.b, paint.b, 0.02f);
    EXPECT_GT(wood->woodPainter->currentPaints()->GetPixel(spot.x, spot.y).a, 0.5f) << "the sheet shows the stroke";

    Tap(CentreOf(*parts.nextButton));
    if (layer + 1 < layers) {
      EXPECT_EQ(router->paintLayer(), layer + 1);
      EXPECT_TRUE(wood->isTransitioning());
      EXPECT_FALSE(router->Next_User()) << "next waits for the new decal";
    }
  }
  ASSERT_TRUE(RunUntil([this] { return router->isPieceDone(); }));
  EXPECT_EQ(router->stage(), Stage::Paint);
  EXPECT_FALSE(router->playing());
  EXPECT_EQ(wood->woodPainter->currentDecal(), nullptr);
  EXPECT_FALSE(parts.nextButton->gameObject()->activeInHierarchy());
  // The piece stays shown, with its paint and the product's final overlay.
  EXPECT_TRUE(Active(wood->innerMesh));
  engine::MaterialPropertyBlock block;
  wood->innerMesh->mr->GetPropertyBlock(block);
  EXPECT_EQ(block.GetTexture(WoodObject::PaintTexProperty), wood->woodPainter->totalPaints());
  EXPECT_EQ(block.GetTexture(WoodObject::OverlayTexProperty), wood->productInput()->finalOverlay);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "piece done"));
}

TEST_F(WorkpieceScenarioTest, AFingerThatStartedOverTheInterfaceNeverCarves) {
  // A panel over the lower half of the screen, where a finger aimed at the
  // cover's near half goes down.
  auto* canvas = parts.holdButton->gameObject()->GetComponentInParent<engine::Canvas>()->transform();
  auto* panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel", canvas);
  auto* rect = static_cast<engine::RectTransform*>(panel->transform());
  rect->SetAnchors({0, 0}, {1, 0.5f});
  rect->SetSizeDelta({0, 0});
  panel->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.5f);

  const engine::Bounds cover = wood->coverArea->bounds();
  const Vector3 nearSide(cover.center.x, cover.max().y, cover.min().z + 0.5f);
  ASSERT_LT(FingerFor(nearSide).y, engine::Screen::height() * 0.5f) << "the finger must start on the panel";
  const float untouched = CarvedRatio();
  Down(FingerFor(nearSide));
  for (const Vector3& p : Rows(cover, 1.0f, 0.5f)) Move(FingerFor(p));
  Up(FingerFor(cover.center));
  EXPECT_FLOAT_EQ(CarvedRatio(), untouched);
  EXPECT_FALSE(router->carveTool->isUsing);
}

TEST_F(WorkpieceScenarioTest, ASecondFingerIsIgnoredEvenAfterTheFirstLifts) {
  const engine::Bounds cover = wood->coverArea->bounds();
  // The first finger rests beside the piece: followed, it carves nothing there.
  const Vector2 beside = FingerFor(cover.max() + Vector3(3, 0, 0));
  const float untouched = CarvedRatio();
  Down(beside);
  const std::vector<Vector3> path = Rows(cover, 1.0f, 0.5f);
  Down(FingerFor(path.front()), kFinger + 1);
  for (std::size_t i = 0; i < path.size() / 2; ++i) Move(FingerFor(path[i]), kFinger + 1);
  EXPECT_FLOAT_EQ(CarvedRatio(), untouched);
  Up(beside);
  for (std::size_t i = path.size() / 2; i < path.size(); ++i) Move(FingerFor(path[i]), kFinger + 1);
  Up(FingerFor(path.back()), kFinger + 1);
  EXPECT_FLOAT_EQ(CarvedRatio(), untouched);

  // A new finger after both is followed again.
  Down(FingerFor(cover.center));
  EXPECT_GT(CarvedRatio(), untouched);
}

TEST_F(WorkpieceScenarioTest, APairWithNothingToCutGoesStraightOnToPaint) {
  // Wood on the left half only, the product on the right half.
  const WoodInputData leftHalf = workpiecetest::WoodFromMask(workpiecetest::MaskGrid({"#."}));
  engine::Texture2D area(8, 8);
  area.SetName("right_area");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) area.SetPixel(x, y, Color(1, 1, 1, x >= 4 ? 1.0f : 0.0f));
  area.Apply();
  engine::Texture2D decal(8, 8);
  decal.SetName("right_decal");
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) decal.SetPixel(x, y, Color(1, 1, 1, 1));
  decal.Apply();
  ProductScriptable right;
  right.guid = "right";
  right.areaMask = &area;
  right.decalMasks = {&decal};
  // The level points into the product's data: it goes first, however the test ends.
  struct LevelGuard {
    engine::GameObject* level;
    ~LevelGuard() { engine::DestroyImmediate(level); }
  } guard{router->gameObject()};

  // Every stage raised, a repeat included.
  StageTape stages(StageTape::Mode::PerFrame, StageName);
  router->onStageChanged.Add(router, [&](Stage s) { stages.Record(s); });
  router->Setup(leftHalf, right.inputData());
  router->StartPlaying();
  ASSERT_TRUE(WaitForTool());
  router->Next();  // as the release after a complete carve does

  EXPECT_TRUE(log.Contains(LogLevel::Error, "no piece inside this wood shape"));
  EXPECT_TRUE(stages.Is({Stage::Carve, Stage::Cut, Stage::Paint}));
  EXPECT_FALSE(router->cutTool->active);
  ASSERT_TRUE(WaitForTool()) << "the paint stage never became usable";
  EXPECT_EQ(router->paintLayer(), 0);
  EXPECT_TRUE(router->Next_User());
  EXPECT_TRUE(RunUntil([this] { return router->isPieceDone(); }));
}

}  // namespace
