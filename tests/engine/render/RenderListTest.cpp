/*
 * Checks which renderers a camera draws and in what order, and then what a frame does with that
 * through the headless backend. The fixture places quads along the camera's view axis, and most
 * tests build a RenderList and compare its items. Later tests step the engine or call Render
 * directly, then look at the backend's counters, a render texture's pixels or the lighting picked
 * from the scene. The backend must be registered with the engine before a step and removed before
 * it is destroyed.
 */
#include "engine/render/RenderList.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Camera;
using engine::DrawItem;
using engine::Material;
using engine::MeshRenderer;
using engine::Vector3;

// A camera at the origin looking along +z, and quads placed in front of it.
class RenderListTest : public testsupport::EngineTest {
 protected:
  RenderListTest() : quad(std::make_unique<engine::Mesh>("quad")), opaque("Unlit/Color"), clear("Sprites/Default") {
    engine::Screen::SetSize(540, 960);
    const std::vector<Vector3> corners = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
    quad->SetVertices(corners);
    quad->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 0);
    camera = engine::GameObject::Create("Camera")->AddComponent<Camera>();
    // The backend is set in two places: as the current one, and as a system in the render phase so
    // that Step() drives it. The destructor has to undo both.
    engine::RenderBackend::SetCurrent(&backend);
    engine().AddSystem(engine::FramePhase::Render, &backend);
  }
  // This body runs before the members and the base class are destroyed, so the engine and the
  // backend both still exist here. Leaving the backend registered would leave the engine with a
  // pointer to a dead object.
  ~RenderListTest() override {
    engine().RemoveSystem(&backend);
    engine::RenderBackend::SetCurrent(nullptr);
  }

  // Puts the shared quad at distance z in front of the camera. The name matters, because Names()
  // identifies the drawn items by it.
  MeshRenderer* Place(const char* name, float z, Material* material, int layer = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition({0, 0, z});
    go->SetLayer(layer);
    go->AddComponent<engine::MeshFilter>()->SetMesh(quad.get());
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(material);
    return r;
  }

  // Builds a new list on each call, so changes to the scene or the camera made between two calls
  // show up. The names come back in draw order.
  std::vector<std::string> Names() {
    engine::RenderList list;
    list.Build(*camera);
    std::vector<std::string> names;
    for (const DrawItem& item : list.items()) names.push_back(item.renderer->gameObject()->name());
    return names;
  }

  // The fixture owns the mesh and lends it to every mesh filter, so changing it in a test changes
  // all placed objects.
  std::unique_ptr<engine::Mesh> quad;
  Material opaque;
  Material clear;
  Camera* camera = nullptr;
  engine::HeadlessRenderBackend backend;
};

// Drawing opaque surfaces near to far lets the depth test skip hidden pixels, while blending needs
// the far glass first. The objects are placed in mixed order so that creation order cannot give
// the right answer.
TEST_F(RenderListTest, OpaqueNearToFarThenTransparentFarToNear) {
  Place("glass near", 2, &clear);
  Place("wall far", 9, &opaque);
  Place("glass far", 8, &clear);
  Place("wall near", 3, &opaque);
  EXPECT_EQ(Names(), (std::vector<std::string>{"wall near", "wall far", "glass far", "glass near"}));
}

TEST_F(RenderListTest, QueueThenSortingOrderComeBeforeDistance) {
  Material overlay("Unlit/Color");
  // The overlay is the nearest object and would lead the opaque ones; its queue alone moves it to
  // the end.
  overlay.SetRenderQueue(engine::RenderQueue::Overlay);
  Place("overlay", 1, &overlay);
  MeshRenderer* labelled = Place("glass sorted late", 9, &clear);
  // At distance 9 this glass would come before the one at 2. Its order of 5 against the default
  // puts it after.
  labelled->SetSortingOrder(5);
  Place("glass", 2, &clear);
  Place("wall", 5, &opaque);
  EXPECT_EQ(Names(), (std::vector<std::string>{"wall", "glass", "glass sorted late", "overlay"}));
}

TEST_F(RenderListTest, OnlyEnabledRenderersOnActiveObjectsOnSeenLayers) {
  Place("seen", 5, &opaque);
  Place("other layer", 5, &opaque, 8);
  Place("switched off", 5, &opaque)->SetEnabled(false);
  Place("inactive", 5, &opaque)->gameObject()->SetActive(false);
  Place("no material", 5, nullptr);
  // The first mask has every bit but 8, and the second has only bit 8. The two results swap, and
  // the disabled, inactive and material-less objects appear in neither.
  camera->SetCullingMask(~(1u << 8));
  EXPECT_EQ(Names(), (std::vector<std::string>{"seen"}));
  camera->SetCullingMask(1u << 8);
  EXPECT_EQ(Names(), (std::vector<std::string>{"other layer"}));
}

TEST_F(RenderListTest, OneItemPerMaterialSlotWithItsSubmesh) {
  quad->SetSubMeshCount(2);
  quad->SetTriangles(std::vector<int>{0, 1, 2}, 0);
  quad->SetTriangles(std::vector<int>{0, 2, 3}, 1);
  MeshRenderer* r = Place("two parts", 5, &opaque);
  Material second("Unlit/Color"), third("Unlit/Color");
  Material* slots[] = {&opaque, &second, &third};
  // Three slots meet two submeshes, so slot 2 is held to the last one, submesh 1. All three items
  // tie on queue and distance, and must then stay in slot order.
  r->SetSharedMaterials(slots);
  engine::RenderList list;
  list.Build(*camera);
  ASSERT_EQ(list.items().size(), 3u);
  EXPECT_EQ(list.items()[0].submesh, 0);
  EXPECT_EQ(list.items()[1].submesh, 1);
  EXPECT_EQ(list.items()[2].submesh, 1);  // an extra slot draws the last submesh again
  EXPECT_EQ(list.items()[2].material, &third);
}

TEST_F(RenderListTest, SpritesDrawWithTheirOwnDefaultMaterialAndTexture) {
  engine::Texture2D texture(200, 100);
  std::unique_ptr<engine::Sprite> sprite = engine::Sprite::Create(&texture, 100.0f);
  auto* sr = engine::GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
  sr->transform()->SetPosition({0, 0, 5});
  sr->SetSprite(sprite.get());
  engine::RenderList list;
  list.Build(*camera);
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& item = list.items()[0];
  EXPECT_EQ(item.material->shader()->name(), "Sprites/Default");
  // Asks for the texture the way a draw does, which shows that the renderer supplies it without
  // the test setting anything on a material.
  EXPECT_EQ(engine::ReadTexture(engine::ResolveProperty(item, "_MainTex")), &texture);
  // 200 x 100 pixels at 100 per unit, pivot in the middle.
  EXPECT_EQ(item.mesh->bounds().size(), Vector3(2, 1, 0));
  // The mesh's bounds are in local space, while the renderer's are in world space and follow the
  // object to z = 5.
  EXPECT_EQ(sr->bounds().center, Vector3(0, 0, 5));
}

TEST_F(RenderListTest, AFrameDrawsEveryEnabledCameraOnce) {
  Place("wall", 5, &opaque);
  engine::RenderTexture target(64, 64);
  Camera* capture = engine::GameObject::Create("Capture")->AddComponent<Camera>();
  capture->SetTargetTexture(&target);
  capture->SetCullingMask(0);  // sees nothing, so the last list tells the cameras apart
  Camera* off = engine::GameObject::Create("Off")->AddComponent<Camera>();
  off->SetEnabled(false);

  Step();
  EXPECT_EQ(backend.stats().frames, 1u);
  // The fixture's camera and the capture camera draw; the disabled one is left out.
  EXPECT_EQ(backend.stats().cameraDraws, 2u);
  EXPECT_EQ(target.drawCount(), 1u);
  // The screen's camera came last: its list holds the wall.
  EXPECT_EQ(backend.lastDrawList().size(), 1u);

  // A disabled camera still draws when asked to.
  off->Render();
  EXPECT_EQ(backend.stats().cameraDraws, 3u);
}

TEST_F(RenderListTest, AHeadlessCaptureIsTransparent) {
  engine::RenderTexture target(8, 8, 16);
  camera->SetTargetTexture(&target);
  camera->SetBackgroundColor(engine::Color(1, 0, 0, 1));
  Place("wall", 5, &opaque);
  camera->Render();

  engine::Texture2D picture(8, 8);
  // Filling the picture with another value first proves that the zeros below were written by the
  // read and were not there before.
  picture.SetPixels32(std::vector<engine::Color32>(64, engine::Color32(9, 9, 9, 9)));
  ASSERT_TRUE(target.ReadPixels(picture, engine::RectInt(0, 0, 8, 8), 0, 0));
  // The background is opaque red, yet the pixels are fully transparent: the headless backend draws
  // no picture, not even the clear colour.
  for (const engine::Color32& c : picture.GetPixels32()) EXPECT_EQ(c, engine::Color32(0, 0, 0, 0));
}

TEST_F(RenderListTest, ReadPixelsClipsToBothPictures) {
  engine::RenderTexture target(4, 4);
  engine::Texture2D picture(4, 4);
  const engine::Color32 marker(9, 9, 9, 9);
  picture.SetPixels32(std::vector<engine::Color32>(16, marker));
  // Two columns hang off the render texture's right edge, one row off the picture's top.
  ASSERT_TRUE(target.ReadPixels(picture, engine::RectInt(2, 0, 4, 4), 1, 1));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      // The source columns are 2 to 5, of which 2 and 3 exist, and they land on x = 1 and 2. The
      // four rows would land on y = 1 to 4, and row 4 is cut off.
      const bool written = x >= 1 && x <= 2 && y >= 1;
      EXPECT_EQ(engine::Color32(picture.GetPixel(x, y)), written ? engine::Color32(0, 0, 0, 0) : marker)
          << x << "," << y;
    }
  }
  // Column 4 is already past the picture's right edge, so nothing overlaps. That is a failure with
  // an error, unlike the partly clipped read above.
  EXPECT_FALSE(target.ReadPixels(picture, engine::RectInt(0, 0, 4, 4), 4, 0));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST_F(RenderListTest, TheStrongestDirectionalLightLights) {
  std::vector<engine::Light*> scratch;
  // With no light in the scene there is still usable lighting, and fromScene tells the fallback
  // apart from a real light.
  const engine::SceneLighting daylight = engine::FindSceneLighting(scratch);
  EXPECT_FALSE(daylight.fromScene);
  EXPECT_LT(daylight.direction.y, 0.0f);  // from above

  auto* dim = engine::GameObject::Create("Dim")->AddComponent<engine::Light>();
  dim->SetIntensity(0.2f);
  auto* sun = engine::GameObject::Create("Sun")->AddComponent<engine::Light>();
  // A pitch of 90 degrees turns the forward axis, and with it the light, straight down.
  sun->transform()->SetEulerAngles({90, 0, 0});
  sun->SetColor(engine::Color(1, 0.5f, 0.5f));
  sun->SetIntensity(2);
  auto* lamp = engine::GameObject::Create("Lamp")->AddComponent<engine::Light>();
  lamp->SetType(engine::LightType::Point);
  // The lamp has the highest intensity, but only directional lights compete, so the sun must win
  // over both others.
  lamp->SetIntensity(10);

  const engine::SceneLighting lit = engine::FindSceneLighting(scratch);
  EXPECT_TRUE(lit.fromScene);
  EXPECT_EQ(lit.direction, Vector3::down);
  // The colour is already multiplied by the intensity: (1, 0.5, 0.5) times 2 gives (2, 1, 1),
  // which may exceed 1, while alpha stays at 1.
  EXPECT_EQ(lit.color, engine::Color(2, 1, 1, 1));
}

}  // namespace
