#pragma once
// The game scene with what a test of one level's stages looks at closely:
// fingers by id (a second finger beside the followed one), the carved share
// of the cover, points in rows over the piece, a spot where a paint layer's
// mask lets paint through, the debug path into a stage, and the hold
// button's press as the game screen's template wires it (HoldSwitchPress on
// the hold switch), so the keyboard reaches it as a player's would.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Fingers.h"
#include "engine/math/Vector2Int.h"
#include "game/scenes/screens/HoldSwitchPress.h"
#include "tests/game/support/GameSceneFixture.h"
#include "workpiece/WoodData.h"

namespace gametest {

class LevelPlayTest : public GameSceneTest {
 protected:
  using Stage = LevelRoot::Stage;
  static constexpr int kFirst = 5;
  static constexpr int kSecond = 6;

  // The game scene at play, the carving tool in; the hold switch pressed
  // as the shipped screen presses it.
  void StartPlay() {
    BuildGame();
    ASSERT_NE(root(), nullptr);
    hold = gameUI->holdButton->gameObject()->AddComponent<HoldSwitchPress>();
    hold->target = gameUI->holdButton;
    ASSERT_TRUE(StartLevel());
    wood = root()->woodObject.get();
  }

  // One frame per contact, by finger id.
  void DownWith(int finger, engine::Vector2 p) {
    engine::FingerInput::InjectDown(finger, p);
    Step();
  }
  void MoveWith(int finger, engine::Vector2 p) {
    engine::FingerInput::InjectMove(finger, p);
    Step();
  }
  void UpWith(int finger, engine::Vector2 p) {
    engine::FingerInput::InjectUp(finger, p);
    Step();
  }

  // Through the debug path, carved or not, into the stage with its tool in.
  void SkipToCut() {
    game->DebugNext();
    ASSERT_EQ(root()->stage(), Stage::Cut);
    ASSERT_TRUE(WaitForTool());
  }
  void SkipToPaint() {
    SkipToCut();
    game->DebugNext();
    ASSERT_EQ(root()->stage(), Stage::Paint);
    ASSERT_TRUE(WaitForTool()) << "decal 0 and the paint tool never came in";
  }

  // The share of the cover's cells that are carved, as completion counts it.
  float CarvedRatio() const {
    int carved = 0;
    for (const auto& column : wood->data()->coverSpatials)
      for (const WoodData::CoverSpatial& block : column) carved += block.carvedCount;
    return static_cast<float>(carved) / (WoodData::CoverResolution * WoodData::CoverResolution);
  }

  // World points on the top of a box in rows `spacing` apart, each row
  // swept `step` by `step`, back and forth.
  static std::vector<engine::Vector3> Rows(const engine::Bounds& box, float spacing, float step) {
    std::vector<engine::Vector3> points;
    bool forward = true;
    for (float z = box.min().z; z <= box.max().z + 1e-4f; z += spacing) {
      for (float i = 0; i <= box.size().x + 1e-4f; i += step)
        points.emplace_back(forward ? box.min().x + i : box.max().x - i, box.max().y, z);
      forward = !forward;
    }
    return points;
  }

  static bool Active(const engine::Ref<MeshObject>& mesh) { return mesh && mesh->gameObject()->activeInHierarchy(); }
  static bool Shown(const engine::Ref<engine::GameObject>& group) { return group && group->activeInHierarchy(); }

  // A texture pixel of the paint textures where the layer's mask lets paint
  // through fully, and the world point on the piece's top above it.
  struct PaintSpot {
    int x = -1, y = -1;
    engine::Vector3 world;
  };
  PaintSpot SpotOfLayer(int layer) const {
    const WoodPainting::WoodPainter& painter = *wood->woodPainter;
    const auto& mask = *painter.scaledMasks()[static_cast<std::size_t>(layer)];
    std::vector<engine::Vector2Int> full;
    for (int y = 0; y < mask.height(); y += 4)
      for (int x = 0; x < mask.width(); x += 4)
        if (mask(x, y) >= 1.0f) full.push_back({x, y});
    PaintSpot spot;
    if (full.empty()) return spot;
    // The middle one of the full cells, row by row.
    const engine::Vector2Int c = full[full.size() / 2];
    spot.x = c.x;
    spot.y = c.y;
    const engine::Bounds box = painter.bounds();
    const float size = static_cast<float>(mask.width());
    spot.world = engine::Vector3(box.min().x + box.size().x * (static_cast<float>(c.x) + 0.5f) / size, box.max().y,
                                 box.min().z + box.size().z * (static_cast<float>(c.y) + 0.5f) / size);
    return spot;
  }

  // A short stroke where the current layer's mask lets paint through.
  void PaintSpotStroke(const PaintSpot& spot) {
    const engine::Vector3 end = spot.world + engine::Vector3(0.05f, 0, 0);
    DownWith(kFirst, FingerFor(spot.world));
    MoveWith(kFirst, FingerFor(end));
    UpWith(kFirst, FingerFor(end));
  }

  HoldSwitchPress* hold = nullptr;
  WoodObject* wood = nullptr;
};

}  // namespace gametest
