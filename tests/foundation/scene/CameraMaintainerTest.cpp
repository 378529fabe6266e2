// The camera fitter keeps the reference area in view at any aspect.

#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "foundation/scene/CameraMaintainer.h"
#include "tests/support/EngineFixture.h"

namespace {

// Stands in for the engine's camera: the four facts the fitter uses.
class FakeCamera : public engine::Component {
 public:
  bool orthographic() const { return orthographic_; }
  float aspect() const { return aspect_; }
  void SetOrthographicSize(float size) { size_ = size; }
  void SetFieldOfView(float fov) { fov_ = fov; }

  bool orthographic_ = false;
  float aspect_ = 1;
  float size_ = -1;
  float fov_ = -1;
};

using Maintainer = TarsinExtra::CameraMaintainerOf<FakeCamera>;

struct FitCase {
  bool orthographic;
  float aspect;
  bool isMax;
  float expected;  // -1: the camera is left alone
};

class CameraMaintainerTest : public testsupport::EngineTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CameraMaintainerTest, FitsWhenCreated) {
  const FitCase& c = GetParam();
  FakeCamera* camera = nullptr;
  {
    engine::BuildScope scope;  // fields set before Awake, as a scene builder does
    auto* go = engine::GameObject::Create("camera");
    camera = go->AddComponent<FakeCamera>();
    camera->orthographic_ = c.orthographic;
    camera->aspect_ = c.aspect;
    go->AddComponent<Maintainer>()->isMax = c.isMax;
  }
  const float fitted = c.orthographic ? camera->size_ : camera->fov_;
  EXPECT_NEAR(fitted, c.expected, 0.05f);
  EXPECT_EQ(c.orthographic ? camera->fov_ : camera->size_, -1.0f);  // the other setting is untouched
}

INSTANTIATE_TEST_SUITE_P(
    Aspects, CameraMaintainerTest,
    ::testing::Values(FitCase{false, 9.0f / 16.0f, false, 65.81f},  // narrow: the vertical view widens
                      FitCase{false, 3.0f / 4.0f, false, 60.0f},    // the candidate 51.8 stays below 60
                      FitCase{false, 3.0f / 4.0f, true, 51.78f},    // as upper limits the smaller wins
                      FitCase{true, 0.5f, false, 18.0f},            // max(16, 9 / 0.5)
                      FitCase{true, 0.5f, true, 16.0f},
                      FitCase{true, 9.0f / 16.0f, false, 16.0f},
                      FitCase{false, 0.0f, false, -1.0f},
                      FitCase{true, std::numeric_limits<float>::quiet_NaN(), false, -1.0f}));

class CameraMaintainerRefitTest : public testsupport::EngineTest {};

TEST_F(CameraMaintainerRefitTest, RefitsWhenSwitchedOnAndOnRequest) {
  auto* go = engine::GameObject::Create("camera");
  auto* camera = go->AddComponent<FakeCamera>();
  auto* maintainer = go->AddComponent<Maintainer>();
  EXPECT_NEAR(camera->fov_, 60.0f, 1e-4f);  // aspect 1: the candidate 40 is below 60
  camera->aspect_ = 9.0f / 16.0f;
  maintainer->SetEnabled(false);
  maintainer->SetEnabled(true);
  EXPECT_NEAR(camera->fov_, 65.81f, 0.05f);
  camera->aspect_ = 0.25f;
  maintainer->MaintainCamera();
  EXPECT_NEAR(camera->fov_, 2 * std::atan(std::tan(20 * 3.14159265 / 180) / 0.25) * 180 / 3.14159265, 1e-3);
  EXPECT_EQ(maintainer->cam(), camera);
}

TEST_F(CameraMaintainerRefitTest, WithoutACameraNothingHappens) {
  auto* go = engine::GameObject::Create("no camera");
  auto* maintainer = go->AddComponent<Maintainer>();
  EXPECT_EQ(maintainer->cam(), nullptr);
  maintainer->MaintainCamera();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
