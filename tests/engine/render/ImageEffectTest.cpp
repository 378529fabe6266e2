// Image effects on the headless backend: a camera with effects draws into
// an image (cleared to its background, as headless draws no geometry) that
// the effects pass on with Blit, through a material's colour or unchanged,
// into the camera's pixel rect of its target or the screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderBackend.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::RectInt;
using engine::RenderTexture;

// The background: exact in bytes, so a tint of halves and quarters stays exact.
const Color32 kBackground(200, 100, 40, 255);
// What an untouched target reads as. Its alpha of 0 sets it apart from the opaque background.
const Color32 kTransparent(0, 0, 0, 0);

// Hands the engine's callback to a function each test supplies. It must be set before a frame
// runs, since calling an empty std::function throws.
class Effect : public engine::ImageEffect {
 public:
  std::function<void(RenderTexture& source, RenderTexture* destination)> run;
  void OnRenderImage(RenderTexture& source, RenderTexture* destination) override { run(source, destination); }
};

class ImageEffectTest : public testsupport::EngineTest {
 protected:
  ImageEffectTest() {
    engine::Screen::SetSize(8, 8);
    // The engine keeps a pointer to this member. Members are destroyed before the base fixture, so
    // the destructor has to take the backend out of the engine first.
    engine().AddSystem(engine::FramePhase::Render, &backend);
    engine::RenderBackend::SetCurrent(&backend);
    camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(Color(kBackground));
    camera->SetTargetTexture(&target);
  }
  ~ImageEffectTest() override { engine().RemoveSystem(&backend); }

  Effect* AddEffect(std::function<void(RenderTexture&, RenderTexture*)> run) {
    Effect* e = camera->gameObject()->AddComponent<Effect>();
    e->run = std::move(run);
    return e;
  }
  // The material is held by pointer and read when the frame draws, so a colour set after the
  // effect is added still counts. It must outlive that frame. Null copies the picture unchanged.
  Effect* AddTint(const engine::Material* material) {
    return AddEffect([material](RenderTexture& s, RenderTexture* d) { engine::Blit(s, d, material); });
  }

  // A null texture reads the screen. Pixels come row by row, so (x, y) is at y * width + x.
  std::vector<Color32> Read(const RenderTexture* texture, int width = 4, int height = 4) {
    std::vector<Color32> pixels(static_cast<std::size_t>(width * height));
    backend.ReadPixels(texture, RectInt(0, 0, width, height), pixels);
    return pixels;
  }
  static std::vector<Color32> All(Color32 c, int count = 16) {
    return std::vector<Color32>(static_cast<std::size_t>(count), c);
  }

  engine::HeadlessRenderBackend backend;
  // Smaller than the 8 x 8 screen, so the size of an effect's source tells which of the two it was
  // made for.
  RenderTexture target{4, 4, 24};
  engine::Camera* camera = nullptr;
  engine::Material half{"Unlit/Color"};
  engine::Material quarter{"Unlit/Texture"};
};

TEST_F(ImageEffectTest, EffectsDecideWhatReachesTheTarget) {
  struct Case {
    const char* what;
    // Runs inside the loop, not while the table is built, so each case adds its effects only after
    // the previous ones are gone.
    std::function<void()> arrange;
    Color32 expected;
  };
  // A tint multiplies channel by channel. The first gives 200 * 0.5 = 100, 100 * 0.25 = 25, 40 * 1
  // = 40; the second, on top of it, gives 100 * 0.25 = 25, 25 * 1 = 25, 40 * 0.25 = 10 and alpha
  // 255 * 0.6 = 153.
  const std::vector<Case> cases = {
      {"no effect: headless draws nothing", [] {}, kTransparent},
      {"an effect copying unchanged", [this] { AddTint(nullptr); }, kBackground},
      {"an Unlit/Color tint", [this] { AddTint(&half); }, Color32(100, 25, 40, 255)},
      {"two tints in a row", [this] {
         AddTint(&half);
         AddTint(&quarter);
       },
       Color32(25, 25, 10, 153)},
      {"a switched-off effect", [this] { AddTint(&half)->SetEnabled(false); }, kTransparent},
      {"a switched-off link of two passes the picture on",
       [this] {
         AddTint(&half)->SetEnabled(false);
         AddTint(&quarter)->SetEnabled(false);
         AddTint(nullptr);
       },
       kBackground},
      {"an effect writing nothing", [this] { AddEffect([](RenderTexture&, RenderTexture*) {}); },
       kTransparent},
  };
  half.SetColor(Color(0.5f, 0.25f, 1, 1));
  quarter.SetColor(Color(0.25f, 1, 0.25f, 0.6f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removed at once, not at the end of a frame, or the last case's effects would run in this one
    // as well.
    for (auto* e : camera->gameObject()->GetComponents<Effect>()) engine::DestroyImmediate(e);
    // A new target for each case: where nothing is written, an old one would still show the
    // previous case's picture.
    engine::RenderTexture fresh(4, 4, 24);
    camera->SetTargetTexture(&fresh);
    c.arrange();
    Step();
    EXPECT_EQ(Read(&fresh), All(c.expected));
  }
}

TEST_F(ImageEffectTest, EffectsSeeThePictureAndTheTargetOfTheirCamera) {
  const RenderTexture* seenSource = nullptr;
  RenderTexture* seenDestination = nullptr;
  AddEffect([&](RenderTexture& s, RenderTexture* d) {
    seenSource = &s;
    seenDestination = d;
    engine::Blit(s, d);
  });
  Step();
  ASSERT_NE(seenSource, nullptr);
  // The camera draws into an image of its own, as wide as the target, and the only effect writes
  // straight into the target.
  EXPECT_NE(seenSource, &target);
  EXPECT_EQ(seenSource->width(), 4);
  EXPECT_EQ(seenDestination, &target);
}

TEST_F(ImageEffectTest, ACameraOnPartOfItsTargetKeepsToItsRect) {
  camera->SetRect(engine::Rect(0.5f, 0, 0.5f, 1));
  int sourceWidth = 0;
  AddEffect([&](RenderTexture& s, RenderTexture* d) {
    sourceWidth = s.width();
    engine::Blit(s, d, &half);
  });
  half.SetColor(Color(0.5f, 0.25f, 1, 1));
  Step();
  // Half of the target's 4 columns. The effect's source covers just the camera's rect, and Blit
  // places it there: columns 0 and 1 stay untouched, 2 and 3 get the tint.
  EXPECT_EQ(sourceWidth, 2);
  const std::vector<Color32> pixels = Read(&target);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(pixels[static_cast<std::size_t>(y * 4 + x)], x < 2 ? kTransparent : Color32(100, 25, 40, 255))
          << "at " << x << ", " << y;
}

TEST_F(ImageEffectTest, ScreenCameraWritesTheScreen) {
  // Without a target the destination is the screen, 8 x 8 = 64 pixels.
  camera->SetTargetTexture(nullptr);
  AddTint(&half);
  half.SetColor(Color(0.5f, 0.25f, 1, 1));
  Step();
  EXPECT_EQ(Read(nullptr, 8, 8), All(Color32(100, 25, 40, 255), 64));
}

TEST_F(ImageEffectTest, BlitOntoItsOwnSourceIsRefused) {
  // The effect ignores its destination and names the source twice. Blit logs one error, and as
  // nothing else writes to the target, it stays transparent.
  AddEffect([](RenderTexture& s, RenderTexture*) { engine::Blit(s, &s); });
  Step();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_EQ(Read(&target), All(kTransparent));
}

}  // namespace
