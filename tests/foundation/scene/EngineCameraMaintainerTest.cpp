// The fitter on the engine's own camera at phone and tablet aspects.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "foundation/scene/CameraMaintainer.h"
#include "tests/support/EngineFixture.h"

namespace {

// Runs the fitter on the engine's real camera. MakeCamera builds a camera with a fitter and
// returns it already fitted, and the tests then read back the field of view or orthographic size.
class EngineCameraMaintainerTest : public testsupport::EngineTest {
 protected:
  engine::Camera* MakeCamera(float aspect, bool orthographic) {
    // Holds back Awake until the function returns, so the fitter first runs with the aspect and
    // projection already set.
    engine::BuildScope scope;
    auto* go = engine::GameObject::Create("camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetAspect(aspect);
    camera->SetOrthographic(orthographic);
    go->AddComponent<TarsinExtra::CameraMaintainer>();
    return camera;
  }
};

TEST_F(EngineCameraMaintainerTest, PortraitWidensTheViewAndTabletKeepsIt) {
  // 2 * atan(tan(20 deg) / 0.5625) is about 65.81 degrees, above the 60 floor.
  EXPECT_NEAR(MakeCamera(9.0f / 16.0f, false)->fieldOfView(), 65.81f, 0.05f);
  EXPECT_NEAR(MakeCamera(3.0f / 4.0f, false)->fieldOfView(), 60.0f, 1e-4f);
  EXPECT_NEAR(MakeCamera(9.0f / 16.0f, true)->orthographicSize(), 16.0f, 1e-4f);
  // Half the aspect needs 9 / 0.5 = 18, which beats 16.
  EXPECT_NEAR(MakeCamera(0.5f, true)->orthographicSize(), 18.0f, 1e-4f);
}

TEST_F(EngineCameraMaintainerTest, RefitsBeforeACapture) {
  engine::Camera* camera = MakeCamera(3.0f / 4.0f, false);
  camera->SetAspect(9.0f / 16.0f);
  // Same camera, new aspect: the explicit call replaces the 60 degrees fitted at creation.
  camera->GetComponent<TarsinExtra::CameraMaintainer>()->MaintainCamera();
  EXPECT_NEAR(camera->fieldOfView(), 65.81f, 0.05f);
}

}  // namespace
