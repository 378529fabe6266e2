// Image effects in the window: a camera with an effect draws into an
// offscreen picture, and the effect's full-screen pass puts it on the
// window or the camera's render texture, tinted by an "Unlit/Color"
// material, through a shader that reads the picture, or unchanged. The
// camera stands at (0, 0, -10) with a 60 degree view; a green quad of 4 x 4
// units at the origin covers the middle of the window (x 104..436, y
// 314..646 of 540 x 960).

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

const Color32 kBackground(200, 100, 40, 255);
const Color32 kGreen(0, 255, 0, 255);

class Tint : public engine::ImageEffect {
 public:
  const engine::Material* material = nullptr;
  void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) override {
    engine::Blit(source, destination, material);
  }
};

class ImageEffectRenderTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    quad = std::make_unique<engine::Mesh>("quad");
    quad->SetVertices(std::vector<Vector3>{{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}});
    quad->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 0);
    green.SetColor(Color(0, 1, 0, 1));
    engine::GameObject* go = engine::GameObject::Create("Quad");
    go->AddComponent<engine::MeshFilter>()->SetMesh(quad.get());
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&green);
    camera = MakeCamera("Camera", Color(kBackground));
  }

  Tint* AddTint(engine::Camera* on, const engine::Material* material) {
    Tint* t = on->gameObject()->AddComponent<Tint>();
    t->material = material;
    return t;
  }

  std::unique_ptr<engine::Mesh> quad;
  engine::Material green{"Unlit/Color"};
  engine::Camera* camera = nullptr;
};

TEST_F(ImageEffectRenderTest, TheWindowShowsThePictureThroughTheMaterial) {
  engine::Material colorTint("Unlit/Color");
  colorTint.SetColor(Color(0.5f, 0.25f, 1, 1));
  engine::Material textureTint("Unlit/Texture");
  textureTint.SetColor(Color(1, 0.5f, 0.5f, 1));
  struct Case {
    const char* what;
    const engine::Material* material;
    Color32 background;
    Color32 quad;
  };
  const std::vector<Case> cases = {
      {"unchanged", nullptr, kBackground, kGreen},
      {"tinted by Unlit/Color", &colorTint, Color32(100, 25, 40, 255), Color32(0, 64, 0, 255)},
      {"through Unlit/Texture", &textureTint, Color32(200, 50, 20, 255), Color32(0, 128, 0, 255)},
  };
  Tint* tint = AddTint(camera, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tint->material = c.material;
    const auto picture = driver->CaptureFrame();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(Near(At(*picture, 270, 480), c.quad));
    EXPECT_TRUE(Near(At(*picture, 60, 480), c.background));
    EXPECT_TRUE(Near(At(*picture, 500, 900), c.background));
  }
}

TEST_F(ImageEffectRenderTest, ARenderTextureGetsTheTintedPicture) {
  engine::Material colorTint("Unlit/Color");
  colorTint.SetColor(Color(0.5f, 0.25f, 1, 1));
  engine::RenderTexture target(64, 64, 24);
  camera->SetTargetTexture(&target);
  AddTint(camera, &colorTint);
  ASSERT_NE(driver->CaptureFrame(), nullptr);
  engine::Texture2D picture(64, 64);
  ASSERT_TRUE(target.ReadPixels(picture, engine::RectInt(0, 0, 64, 64), 0, 0));
  // Square view: the quad spans the middle third.
  EXPECT_TRUE(Near(At(picture, 32, 32), Color32(0, 64, 0, 255)));
  EXPECT_TRUE(Near(At(picture, 3, 3), Color32(100, 25, 40, 255)));
}

TEST_F(ImageEffectRenderTest, ACameraOnHalfTheWindowTintsOnlyItsHalf) {
  engine::Material colorTint("Unlit/Color");
  colorTint.SetColor(Color(0.5f, 0.25f, 1, 1));
  // Under it, a camera over the whole window on blue.
  engine::Camera* below = MakeCamera("Below", Color(0, 0, 1, 1));
  below->SetDepth(-1);
  below->SetCullingMask(0);
  camera->SetRect(engine::Rect(0, 0, 0.5f, 1));
  camera->SetCullingMask(0);
  AddTint(camera, &colorTint);
  const auto picture = driver->CaptureFrame();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(Near(At(*picture, 100, 480), Color32(100, 25, 40, 255)));
  EXPECT_TRUE(Near(At(*picture, 440, 480), Color32(0, 0, 255, 255)));
}

}  // namespace
