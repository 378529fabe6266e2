// The workpiece's shaders drawn by the OpenGL backend: a quad facing the
// camera at (0, 0, -10), drawn with the wood or the decal shader, whose
// left half lands at pixel (170, 480) and right half at (370, 480).

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/render/RenderFixture.h"
#include "workpiece/WorkpieceShaders.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;

const Color kBackground(0.1f, 0.1f, 0.3f, 1.0f);
const Color32 kRed(255, 0, 0, 255);

class WorkpieceShadersRenderTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    quadMesh = std::make_unique<engine::Mesh>("quad");
    const std::vector<Vector3> corners = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
    const std::vector<Vector2> uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quadMesh->SetVertices(corners);
    quadMesh->SetUVs(0, uvs);
    quadMesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 0);
    quadRenderer = Quad("Quad", {0, 0, 0}, 1);
    camera = MakeCamera("Screen camera", kBackground);
  }

  engine::MeshRenderer* Quad(const char* name, Vector3 position, float scale) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale({scale, scale, 1});
    go->AddComponent<engine::MeshFilter>()->SetMesh(quadMesh.get());
    return go->AddComponent<engine::MeshRenderer>();
  }

  std::unique_ptr<engine::Texture2D> Frame() {
    std::unique_ptr<engine::Texture2D> picture = driver->CaptureFrame();
    EXPECT_NE(picture, nullptr);
    return picture;
  }

  std::unique_ptr<engine::Mesh> quadMesh;
  engine::MeshRenderer* quadRenderer = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(WorkpieceShadersRenderTest, TheWoodShowsItsPaintAndTheInvertFlagShowsTheInside) {
  // Paint: opaque red on the left half of the top face, nothing on the right.
  engine::Texture2D paint(2, 1);
  paint.filterMode = engine::FilterMode::Point;
  paint.SetPixels32(std::vector<Color32>{kRed, Color32(0, 0, 0, 0)});
  paint.Apply();
  engine::Material wood(WorkpieceShaders::Wood());
  wood.SetTexture("_PaintTex", &paint);
  quadRenderer->SetSharedMaterial(&wood);

  // A second piece with the invert flag, first facing the camera, then turned away.
  engine::MeshRenderer* insideRenderer = Quad("Inside", {0, 0, -2}, 0.25f);
  insideRenderer->SetSharedMaterial(&wood);
  engine::MaterialPropertyBlock invert;
  invert.SetFloat("_IsInvert", 1);
  insideRenderer->SetPropertyBlock(invert);

  auto picture = Frame();
  ASSERT_NE(picture, nullptr);
  const Color32 painted = At(*picture, 170, 480);
  const Color32 bare = At(*picture, 370, 480);
  EXPECT_GT(painted.r, 150);
  EXPECT_LT(painted.g, 60);
  EXPECT_LT(painted.b, 60);
  // Bare wood with a white texture: lit, warm and light, no channel near black.
  EXPECT_GT(bare.g, 150);
  EXPECT_GT(bare.b, 120);
  // The invert piece faces the camera: its front is culled, the quad behind shows through.
  const Vector3 centre = camera->WorldToScreenPoint({0.3f, 0, -2});
  EXPECT_TRUE(Near(At(*picture, static_cast<int>(centre.x), static_cast<int>(centre.y)), bare, 6));

  insideRenderer->transform()->SetEulerAngles({0, 180, 0});
  picture = Frame();
  ASSERT_NE(picture, nullptr);
  const Color32 back = At(*picture, static_cast<int>(centre.x), static_cast<int>(centre.y));
  EXPECT_FALSE(Near(back, bare, 6)) << "the turned piece's back should be drawn";
  // Plain wood, no paint: the red paint keeps green under a third of red,
  // the lit white wood (dimmer on its back) keeps them close.
  EXPECT_GT(back.g, 30);
  EXPECT_GT(back.g * 3, back.r * 2) << int(back.r) << " " << int(back.g) << " " << int(back.b);
}

TEST_F(WorkpieceShadersRenderTest, TheDecalShowsItsPaintWholeOrThroughTheMask) {
  // The mask lets paint through on the left half only; the paint is red everywhere.
  engine::Texture2D mask(2, 1);
  mask.filterMode = engine::FilterMode::Point;
  mask.SetPixels32(std::vector<Color32>{Color32(255, 255, 255, 255), Color32(255, 255, 255, 0)});
  mask.Apply();
  engine::Texture2D paint(1, 1);
  paint.SetPixels32(std::vector<Color32>{kRed});
  paint.Apply();
  engine::Material decal(WorkpieceShaders::Decal());
  decal.SetTexture("_Mask", &mask);
  decal.SetTexture("_PaintTex", &paint);
  quadRenderer->SetSharedMaterial(&decal);

  auto picture = Frame();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(Near(At(*picture, 170, 480), kRed));  // unmasked while its layer is painted
  EXPECT_TRUE(Near(At(*picture, 370, 480), kRed));

  engine::MaterialPropertyBlock masked;
  masked.SetFloat("_PaintUseMask", 1);
  quadRenderer->SetPropertyBlock(masked);
  picture = Frame();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(Near(At(*picture, 170, 480), kRed));
  // Outside the mask the translucent sheet lies over the background.
  const Color sheet = decal.GetColor("_Color");
  EXPECT_TRUE(Near(At(*picture, 370, 480), Color32(Color::Lerp(kBackground, Color(sheet.r, sheet.g, sheet.b), sheet.a)), 4));
}

}  // namespace
