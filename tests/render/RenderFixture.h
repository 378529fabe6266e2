#pragma once
// A real window (540 x 960) with the OpenGL backend on a fixed 60 Hz step,
// multisampled 4x as the game runs unless a test asks otherwise, for tests
// that read back pixels. Runs under Xvfb (see tests/CMakeLists.txt);
// without a display every test here is skipped with the reason.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/backend/sdl_gl/DesktopDriver.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"

namespace rendertest {

class RenderTest : public ::testing::Test {
 protected:
  explicit RenderTest(int samples = 4) {
    engine::DesktopOptions options;
    options.samples = samples;
    options.fixedDelta = 1.0 / 60.0;
    options.vsync = false;
    options.engine.seed = 99;
    driver = std::make_unique<engine::DesktopDriver>(std::move(options));
  }

  void SetUp() override {
    if (!driver->ok()) GTEST_SKIP() << "no OpenGL window here: " << driver->error();
  }

  // Channels within tolerance of each other (edges and blending round a little).
  static ::testing::AssertionResult Near(engine::Color32 actual, engine::Color32 expected, int tolerance = 3) {
    for (int i = 0; i < 4; ++i) {
      if (std::abs(static_cast<int>(actual[i]) - static_cast<int>(expected[i])) > tolerance)
        return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
    }
    return ::testing::AssertionSuccess();
  }

  static engine::Color32 At(const engine::Texture2D& picture, int x, int y) { return picture.GetPixel(x, y); }

  // A camera at (0, 0, -10) looking along +z with a 60 degree field of view.
  static engine::Camera* MakeCamera(const char* name, engine::Color background) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition({0, 0, -10});
    auto* c = go->AddComponent<engine::Camera>();
    c->SetFieldOfView(60);
    c->SetBackgroundColor(background);
    return c;
  }

  engine::LogCapture log;
  std::unique_ptr<engine::DesktopDriver> driver;
};

}  // namespace rendertest
