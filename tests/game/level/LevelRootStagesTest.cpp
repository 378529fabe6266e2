// Each stage of a level checked after each step for what a player sees:
// the carved share and the cover, the cut's rate and the two pieces, the
// layer, its decal and the paint under the stroke, the finished piece. Then
// the fingers the level must not follow, and a pair of wood shape and
// product with nothing to cut around.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/LevelRootTemplate.h"
#include "tests/game/level/LevelPlayFixture.h"
#include "workpiece/WoodResources.h"
#include "workpiece/products/ProductScriptable.h"

namespace {

using engine::Color;
using engine::LogLevel;
using engine::Vector2;
using engine::Vector3;
using gametest::LevelPlayTest;
using Stage = LevelRoot::Stage;

class LevelRootStagesTest : public LevelPlayTest {
 protected:
  // Carves the cover row by row with the first finger until it is
  // complete; the finger stays down.
  void CarveToCompletion() {
    const std::vector<Vector3> path = Rows(wood->coverArea->bounds(), 0.9f, 0.45f);
    DownWith(kFirst, FingerFor(path.front()));
    for (const Vector3& p : path) {
      if (wood->isFullyCarved()) return;
      MoveWith(kFirst, FingerFor(p));
    }
  }
};

TEST_F(LevelRootStagesTest, CarvingCompletesAndSwitchesToCutOnlyOnTheRelease) {
  StartPlay();
  // Before the first stroke: the bark over the plain wood.
  EXPECT_EQ(root()->stage(), Stage::Carve);
  EXPECT_TRUE(wood->coverParent->gameObject()->activeInHierarchy());
  EXPECT_FALSE(wood->coverMeshes().empty());
  EXPECT_TRUE(Active(wood->woodMesh));
  EXPECT_FALSE(Active(wood->innerMesh));
  const float untouched = CarvedRatio();
  EXPECT_LT(untouched, root()->Config().carveCompleteRatio);

  // A short drag carves a little where the tool points; lifting then keeps
  // stage Carve.
  const engine::Bounds cover = wood->coverArea->bounds();
  const Vector3 middle(cover.center.x, cover.max().y, cover.center.z);
  const Vector3 along = middle + Vector3(1, 0, 0);
  DownWith(kFirst, FingerFor(middle));
  MoveWith(kFirst, FingerFor(along));
  EXPECT_GT(CarvedRatio(), untouched);
  EXPECT_TRUE(root()->carveTool->isUsing);
  const Vector3 tool = root()->carveTool->position();
  EXPECT_NEAR(tool.x, along.x, 0.05f);
  EXPECT_NEAR(tool.z, along.z, 0.05f);
  UpWith(kFirst, FingerFor(along));
  EXPECT_EQ(root()->stage(), Stage::Carve);
  EXPECT_FALSE(root()->carveTool->isUsing);

  // Complete with the finger still down: the stage waits for the release.
  CarveToCompletion();
  ASSERT_TRUE(wood->isFullyCarved());
  EXPECT_GE(CarvedRatio(), root()->Config().carveCompleteRatio);
  MoveWith(kFirst, FingerFor(middle));
  Run(10);
  EXPECT_EQ(root()->stage(), Stage::Carve);
  EXPECT_TRUE(wood->coverParent->gameObject()->activeInHierarchy());
  EXPECT_FALSE(Shown(gameUI->stage2));

  UpWith(kFirst, FingerFor(middle));
  EXPECT_EQ(root()->stage(), Stage::Cut);
  EXPECT_FALSE(wood->coverParent->gameObject()->activeInHierarchy());
  EXPECT_TRUE(wood->hasGuideLoop());
  EXPECT_TRUE(wood->cutGuide->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Shown(gameUI->stage2)) << "the hold button shows";
  EXPECT_FALSE(root()->carveTool->active);
  EXPECT_TRUE(root()->cutTool->active);
}

TEST_F(LevelRootStagesTest, HoldingCutsAtCutSpeedWhileHeldAndOnToTheEndThenDecalZeroComes) {
  StartPlay();
  SkipToCut();
  // The guide has been drawn: the waste and the product replace the plain wood.
  EXPECT_TRUE(Active(wood->outerMesh));
  EXPECT_TRUE(Active(wood->innerMesh));
  EXPECT_FALSE(Active(wood->woodMesh));
  EXPECT_FLOAT_EQ(wood->cutDistance(), 0);
  ASSERT_GT(wood->cutMaxDistance(), 2.0f);

  gameUI->holdButton->Switch(true);
  Run(30);
  // 30 frames held at 1/60 s each, at cutSpeed.
  const float held = wood->cutDistance();
  EXPECT_NEAR(held, root()->Config().cutSpeed * 30.0f / 60.0f, 1e-3f);
  EXPECT_TRUE(root()->cutTool->ray->activeSelf()) << "the beam shows while cutting";
  EXPECT_LT((root()->cutTool->position() - wood->GetCurrentCutRay().origin).Magnitude(), 1e-4f)
      << "the tool follows the cut";

  gameUI->holdButton->Switch(false);
  Run(30);
  EXPECT_FLOAT_EQ(wood->cutDistance(), held) << "the cut stops when released";
  EXPECT_FALSE(root()->cutTool->ray->activeSelf());
  EXPECT_EQ(root()->stage(), Stage::Cut);

  gameUI->holdButton->Switch(true);
  ASSERT_TRUE(RunUntil([this] { return root()->stage() == Stage::Paint; }, 60 * 30));
  EXPECT_TRUE(wood->isFullyCut());
  EXPECT_FLOAT_EQ(wood->cutDistance(), wood->cutMaxDistance());
  EXPECT_FALSE(Shown(gameUI->stage2)) << "the hold button stays up in Paint";
  gameUI->holdButton->Switch(false);

  // The waste slides away and decal 0 comes for the first layer.
  ASSERT_TRUE(WaitForTool());
  EXPECT_FALSE(Active(wood->outerMesh));
  EXPECT_TRUE(Active(wood->innerMesh));
  EXPECT_EQ(root()->paintLayer(), 0);
  EXPECT_NE(wood->woodPainter->currentDecal(), nullptr);
}

TEST_F(LevelRootStagesTest, EachLayerPaintsThroughItsDecalUntilThePieceIsDoneAndStaysShownWithItsOverlay) {
  StartPlay();
  SkipToPaint();
  const int layers = wood->woodPainter->layerCount();
  ASSERT_GE(layers, 2);
  for (int layer = 0; layer < layers; ++layer) {
    SCOPED_TRACE("layer " + std::to_string(layer));
    ASSERT_TRUE(WaitForTool());
    EXPECT_EQ(root()->paintLayer(), layer);
    EXPECT_NE(wood->woodPainter->currentDecal(), nullptr);

    const PaintSpot spot = SpotOfLayer(layer);
    ASSERT_GE(spot.x, 0) << "the layer's mask lets no paint through";
    engine::Texture2D* total = wood->woodPainter->totalPaints();
    const Color before = total->GetPixel(spot.x, spot.y);
    PaintSpotStroke(spot);
    const Color after = total->GetPixel(spot.x, spot.y);
    // Full weight at the stroke's centre: the layer's colour replaces
    // whatever an earlier layer left there.
    EXPECT_FALSE(after == before);
    EXPECT_NEAR(after.a, 1, 0.02f);
    const Color paint = root()->paintColor();
    EXPECT_NEAR(after.r, paint.r, 0.02f);
    EXPECT_NEAR(after.g, paint.g, 0.02f);
    EXPECT_NEAR(after.b, paint.b, 0.02f);
    EXPECT_GT(wood->woodPainter->currentPaints()->GetPixel(spot.x, spot.y).a, 0.5f) << "the sheet shows the stroke";

    TapNext();
    if (layer + 1 < layers) {
      EXPECT_EQ(root()->paintLayer(), layer + 1);
      EXPECT_TRUE(wood->isTransitioning());
      EXPECT_FALSE(root()->Next_User()) << "next waits for the new decal";
    }
  }
  ASSERT_TRUE(RunUntil([this] { return root()->completed(); }));
  EXPECT_EQ(root()->stage(), Stage::Paint);
  EXPECT_FALSE(root()->playing());
  EXPECT_EQ(wood->woodPainter->currentDecal(), nullptr);
  // The piece stays shown, with its paint and the product's final overlay.
  EXPECT_TRUE(Active(wood->innerMesh));
  engine::MaterialPropertyBlock block;
  wood->innerMesh->mr->GetPropertyBlock(block);
  EXPECT_EQ(block.GetTexture(WoodObject::PaintTexProperty), wood->woodPainter->totalPaints());
  ASSERT_NE(wood->productInput()->finalOverlay, nullptr);
  EXPECT_EQ(block.GetTexture(WoodObject::OverlayTexProperty), wood->productInput()->finalOverlay);
}

TEST_F(LevelRootStagesTest, AFingerThatStartedOverTheInterfaceNeverCarves) {
  StartPlay();
  // A panel over the lower half of the screen, where a finger aimed at the
  // cover's near half goes down.
  engine::Transform* canvas = gameUI->GetComponentInParent<engine::Canvas>()->transform();
  engine::GameObject* panel = engine::GameObject::CreateWith<engine::RectTransform>("Panel", canvas);
  auto* rect = static_cast<engine::RectTransform*>(panel->transform());
  rect->SetAnchors({0, 0}, {1, 0.5f});
  rect->SetSizeDelta({0, 0});
  panel->AddComponent<engine::Image>()->color = Color(1, 1, 1, 0.5f);

  const engine::Bounds cover = wood->coverArea->bounds();
  const Vector3 nearSide(cover.center.x, cover.max().y, cover.min().z + 0.5f);
  ASSERT_LT(FingerFor(nearSide).y, engine::Screen::height() * 0.5f) << "the finger must start on the panel";
  const float untouched = CarvedRatio();
  DownWith(kFirst, FingerFor(nearSide));
  for (const Vector3& p : Rows(cover, 1.0f, 0.5f)) MoveWith(kFirst, FingerFor(p));
  UpWith(kFirst, FingerFor(cover.center));
  EXPECT_FLOAT_EQ(CarvedRatio(), untouched);
  EXPECT_FALSE(root()->carveTool->isUsing);
  EXPECT_FALSE(root()->hasUsedTool()) << "the tool was never reached";
}

TEST_F(LevelRootStagesTest, ASecondFingerIsIgnoredEvenAfterTheFirstLifts) {
  StartPlay();
  const engine::Bounds cover = wood->coverArea->bounds();
  // The first finger rests beside the piece: followed, it carves nothing there.
  const Vector2 beside = FingerFor(cover.max() + Vector3(3, 0, 0));
  const float untouched = CarvedRatio();
  DownWith(kFirst, beside);
  const std::vector<Vector3> path = Rows(cover, 1.0f, 0.5f);
  DownWith(kSecond, FingerFor(path.front()));
  for (std::size_t i = 0; i < path.size() / 2; ++i) MoveWith(kSecond, FingerFor(path[i]));
  EXPECT_FLOAT_EQ(CarvedRatio(), untouched);
  UpWith(kFirst, beside);
  for (std::size_t i = path.size() / 2; i < path.size(); ++i) MoveWith(kSecond, FingerFor(path[i]));
  UpWith(kSecond, FingerFor(path.back()));
  EXPECT_FLOAT_EQ(CarvedRatio(), untouched);

  // A new finger after both is followed again.
  DownWith(kFirst, FingerFor(Vector3(cover.center.x, cover.max().y, cover.center.z)));
  EXPECT_GT(CarvedRatio(), untouched);
}

TEST_F(LevelRootStagesTest, APairWithNothingToCutGoesOnToPaintAtTheFirstHold) {
  BuildGame();
  // Wood on the left half only (white is wood), the product on the right
  // half (opaque is product).
  auto texture = [](const char* name, auto colorAt) {
    auto t = std::make_unique<engine::Texture2D>(8, 8);
    t->SetName(name);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) t->SetPixel(x, y, colorAt(x));
    t->Apply();
    return t;
  };
  const std::unique_ptr<engine::Texture2D> woodArea =
      texture("left_wood", [](int x) { return x < 4 ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1); });
  const std::unique_ptr<engine::Texture2D> area =
      texture("right_area", [](int x) { return Color(1, 1, 1, x >= 4 ? 1.0f : 0.0f); });
  const std::unique_ptr<engine::Texture2D> decal = texture("right_decal", [](int) { return Color(1, 1, 1, 1); });
  WoodMaskScriptable shape;
  shape.guid = "left";
  shape.areaMask = woodArea.get();
  ProductScriptable right;
  right.guid = "right";
  right.areaMask = area.get();
  right.decalMasks = {decal.get()};
  // The level points into the pair's data: it goes first, however the test ends.
  struct LevelGuard {
    engine::GameObject* level;
    ~LevelGuard() { engine::DestroyImmediate(level); }
  };
  LevelRoot* level = LevelRootTemplate::Build(nullptr);
  ASSERT_NE(level, nullptr);
  const LevelGuard guard{level->gameObject()};
  std::vector<Stage> stages;
  level->onStageChanged.Add(level, [&stages](Stage s) { stages.push_back(s); });
  level->Setup(false, &shape, &right);
  level->StartPlaying();
  const auto toolIn = [level] {
    return level->canUserUseTool() && (level->stage() != Stage::Paint || level->paintTool->active);
  };
  ASSERT_TRUE(RunUntil(toolIn));
  level->Next();  // as the release after a complete carve does
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no piece inside this wood shape"));
  ASSERT_TRUE(RunUntil(toolIn));
  EXPECT_EQ(level->stage(), Stage::Cut);

  // Nothing to cut: the first held frame takes the level on, with no progress.
  gameUI->holdButton->Switch(true);
  Step();
  gameUI->holdButton->Switch(false);
  EXPECT_EQ(stages, (std::vector<Stage>{Stage::Carve, Stage::Cut, Stage::Paint}));
  EXPECT_FALSE(level->cutTool->active);
  ASSERT_TRUE(RunUntil(toolIn)) << "the paint stage never became usable";
  EXPECT_EQ(level->paintLayer(), 0);
  EXPECT_NE(level->woodObject->woodPainter->currentDecal(), nullptr);
  EXPECT_TRUE(level->CanUserNext());
}

}  // namespace
