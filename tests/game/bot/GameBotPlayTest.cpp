// The whole-game bot on the built game scene: what it leaves on the piece is
// what a player who plays every layer leaves, each layer's sheet painted
// through before its next.

#include <cstddef>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "game/bot/GameBot.h"
#include "game/flow/GameController.h"
#include "game/level/LevelRoot.h"
#include "tests/game/scenes/BuiltGameFixture.h"
#include "workpiece/WoodObject.h"
#include "workpiece/painting/PaintDecalData.h"
#include "workpiece/painting/WoodPainter.h"

namespace {

class GameBotPlayTest : public gametest::BuiltGameTest {};

// The share of a layer's mask (mask at least one half) that the painted
// texture covers.
float Covered(const WoodPainting::WoodPainter& painter, int layer) {
  const TarsinExtra::Grid2D<float>& mask = *painter.scaledMasks()[static_cast<std::size_t>(layer)];
  const std::span<const std::uint8_t> paint = painter.totalPaints()->GetRawTextureData();
  const int size = painter.totalPaints()->width();
  int inMask = 0, painted = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (mask(x, y) < 0.5f) continue;
      ++inMask;
      painted += paint[(static_cast<std::size_t>(y) * size + x) * 4 + 3] > 128 ? 1 : 0;
    }
  return inMask > 0 ? static_cast<float>(painted) / static_cast<float>(inMask) : 0.0f;
}

TEST_F(GameBotPlayTest, EveryLayerOfTheFirstPieceIsPaintedThroughItsSheet) {
  GameBot::Settings settings;
  settings.levels = 1;
  settings.seed = 5;
  settings.quitWhenFinished = false;
  GameBot* bot = GameBot::Install(settings);
  Build();

  LevelRoot* root = nullptr;
  ASSERT_TRUE(driver().RunUntil(
      [&] {
        GameController* game = GameController::Current();
        root = game ? game->activeRoot.get() : nullptr;
        return root && root->completed();
      },
      4000))
      << "the bot did not finish the piece";
  ASSERT_EQ(bot->outcome(), GameBot::Outcome::Running);
  const WoodPainting::WoodPainter& painter = *root->woodObject->woodPainter;
  ASSERT_GE(painter.layerCount(), 2);
  for (int layer = 0; layer < painter.layerCount(); ++layer)
    EXPECT_GT(Covered(painter, layer), 0.9f) << "layer " << layer;
}

}  // namespace
