#pragma once
// The workpiece scene built headless from the shipped content, with helpers
// that play it the way a player does: fingers on the screen (aimed so that
// the tool works on a given world point), presses on its buttons, frames.

#include <array>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Fingers.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/WoodObject.h"
#include "workpiece/scene/WorkpieceTestScene.h"
#include "workpiece/tools/ModelToolPaint.h"

namespace workpiecescene {

using engine::FingerInput;
using engine::Vector2;
using engine::Vector3;
using Stage = WorkpieceLevelRouter::Stage;

class WorkpieceSceneTest : public testsupport::EngineTest {
 protected:
  static constexpr int kFinger = 3;

  ~WorkpieceSceneTest() override { ModelToolPaint::ResetSharedBlockForTests(); }

  // Builds the scene; false (with the reason reported) when it could not be.
  bool BuildScene(const WorkpieceTestScene::Options& options = {}) {
    parts = WorkpieceTestScene::Build(options);
    if (!parts.router) {
      ADD_FAILURE() << "the workpiece scene was not built";
      return false;
    }
    router = parts.router;
    wood = router->woodObject.get();
    return true;
  }

  // Where a finger goes so that its tool works on this world point.
  Vector2 FingerFor(Vector3 world) const {
    const Vector3 screen = parts.camera->WorldToScreenPoint(world);
    const float lift = router->Config().inputOffset * static_cast<float>(engine::Screen::height());
    return Vector2(screen.x, screen.y - lift);
  }

  Vector2 CentreOf(const engine::Behaviour& button) const {
    engine::Canvas::ForceUpdateCanvases();
    const std::array<Vector3, 4> corners = static_cast<engine::RectTransform*>(button.transform())->GetWorldCorners();
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return Vector2(centre.x, centre.y);
  }

  // One frame per contact.
  void Down(Vector2 p, int finger = kFinger) {
    FingerInput::InjectDown(finger, p);
    Step();
  }
  void Move(Vector2 p, int finger = kFinger) {
    FingerInput::InjectMove(finger, p);
    Step();
  }
  void Up(Vector2 p, int finger = kFinger) {
    FingerInput::InjectUp(finger, p);
    Step();
  }
  void Tap(Vector2 p) {
    Down(p);
    Up(p);
  }

  bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) { return driver().RunUntil(done, maxFrames); }

  // Until the stage's tool may act (and in Paint, until the decal is in).
  bool WaitForTool() {
    return RunUntil([this] {
      return router->canUserUseTool() && (router->stage() != Stage::Paint || router->paintTool->active);
    });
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
  static std::vector<Vector3> Rows(const engine::Bounds& box, float spacing, float step) {
    std::vector<Vector3> points;
    bool forward = true;
    for (float z = box.min().z; z <= box.max().z + 1e-4f; z += spacing) {
      for (float i = 0; i <= box.size().x + 1e-4f; i += step)
        points.emplace_back(forward ? box.min().x + i : box.max().x - i, box.max().y, z);
      forward = !forward;
    }
    return points;
  }

  WorkpieceTestScene::Parts parts;
  WorkpieceLevelRouter* router = nullptr;
  WoodObject* wood = nullptr;
};

}  // namespace workpiecescene
