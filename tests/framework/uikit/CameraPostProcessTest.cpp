// CameraPostProcess on the headless backend: the camera's picture (its
// background, as headless draws no geometry) reaches the target through the
// material only while the effect is on and has one.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "framework/uikit/CameraPostProcess.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Color32;

const Color32 kBackground(200, 100, 40, 255);
// Worked out per channel: 200 × 0.5 = 100, 100 × 0.25 = 25, and blue and alpha are kept. The red
// and green products are whole numbers, so the tests can compare pixels exactly.
const Color32 kTinted(100, 25, 40, 255);  // by (0.5, 0.25, 1, 1)

class CameraPostProcessTest : public testsupport::EngineTest {
 protected:
  // Registering the backend for the Render phase makes each Step draw a frame, and it is also made
  // the current backend before a test creates any render texture.
  CameraPostProcessTest() {
    engine().AddSystem(engine::FramePhase::Render, &backend);
    engine::RenderBackend::SetCurrent(&backend);
    tint.SetColor(Color(0.5f, 0.25f, 1, 1));
  }
  // The engine was given a plain pointer to a member of this fixture, so it must be taken out
  // before the member is destroyed.
  ~CameraPostProcessTest() override { engine().RemoveSystem(&backend); }

  engine::HeadlessRenderBackend backend;
  engine::Material tint{"Unlit/Color"};
};

TEST_F(CameraPostProcessTest, TintsOnlyWhenOnWithAMaterial) {
  struct Case {
    const char* what;
    bool isOn;
    bool withMaterial;
    Color32 expected;
  };
  const std::vector<Case> cases = {
      {"on with a material", true, true, kTinted},
      {"on without a material", true, false, kBackground},
      {"off with a material", false, true, kBackground},
      {"off without a material", false, false, kBackground},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::RenderTexture target(2, 2, 24);
    engine::GameObject* go = engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(Color(kBackground));
    camera->SetTargetTexture(&target);
    auto* effect = go->AddComponent<TarsinExtra::CameraPostProcess>();
    effect->isOn = c.isOn;
    if (c.withMaterial) effect->material = &tint;
    Step();
    // ReadPixels fills a buffer that the caller has sized: 2 × 2 pixels need 4 entries.
    std::vector<Color32> pixels(4);
    backend.ReadPixels(&target, engine::RectInt(0, 0, 2, 2), pixels);
    EXPECT_EQ(pixels, std::vector<Color32>(4, c.expected));
    // The camera holds a pointer to this pass's target, so it has to go before the target leaves
    // scope. It would otherwise also still be around in the next case.
    engine::DestroyImmediate(go);
  }
}

TEST_F(CameraPostProcessTest, SwitchingOffTakesEffectNextFrame) {
  engine::RenderTexture target(2, 2, 24);
  engine::GameObject* go = engine::GameObject::Create("Camera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(Color(kBackground));
  camera->SetTargetTexture(&target);
  auto* effect = go->AddComponent<TarsinExtra::CameraPostProcess>();
  effect->isOn = true;
  effect->material = &tint;
  std::vector<Color32> pixels(4);
  Step();
  backend.ReadPixels(&target, engine::RectInt(0, 0, 2, 2), pixels);
  EXPECT_EQ(pixels[0], kTinted);
  // The same camera and target are used again, so the second frame must overwrite the tinted
  // pixels; a stale picture would still show kTinted.
  effect->isOn = false;
  Step();
  backend.ReadPixels(&target, engine::RectInt(0, 0, 2, 2), pixels);
  EXPECT_EQ(pixels[0], kBackground);
}

}  // namespace
