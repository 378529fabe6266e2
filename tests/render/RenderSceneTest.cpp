// A known scene drawn by the OpenGL backend: a textured quad (red left half,
// blue right half), an opaque yellow line and a white line fading out along
// its length, a magenta UI image and a white UI text. The camera stands at
// (0, 0, -10) looking along +z with a 60 degree field of view, so at the
// quad's plane the 960 pixel height spans 2 tan(30) 10 = 11.55 units.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/render/RenderFixture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector2;
using engine::Vector3;

const Color kBackground(0.1f, 0.1f, 0.3f, 1.0f);
const Color32 kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255), kMagenta(255, 0, 255, 255);

class RenderSceneTest : public rendertest::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    if (IsSkipped()) return;
    BuildScene();
  }

  void BuildScene() {
    quadMesh = std::make_unique<engine::Mesh>("quad");
    const std::vector<Vector3> corners = {{-2, -2, 0}, {-2, 2, 0}, {2, 2, 0}, {2, -2, 0}};
    const std::vector<Vector2> uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    quadMesh->SetVertices(corners);
    quadMesh->SetUVs(0, uvs);
    quadMesh->SetTriangles(std::vector<int>{0, 1, 2, 0, 2, 3}, 0);

    texture = std::make_unique<engine::Texture2D>(2, 2);
    texture->filterMode = engine::FilterMode::Point;
    texture->SetPixels32(std::vector<Color32>{kRed, kBlue, kRed, kBlue});
    texture->Apply();
    material = std::make_unique<engine::Material>("Unlit/Texture");
    material->SetMainTexture(texture.get());

    engine::GameObject* quad = engine::GameObject::Create("Quad");
    quad->AddComponent<engine::MeshFilter>()->SetMesh(quadMesh.get());
    quadRenderer = quad->AddComponent<engine::MeshRenderer>();
    quadRenderer->SetSharedMaterial(material.get());

    MakeLine("Yellow line", -3, Color(1, 1, 0, 1), Color(1, 1, 0, 1));
    MakeLine("Fading line", 3, Color(1, 1, 1, 1), Color(1, 1, 1, 0));

    camera = MakeCamera("Screen camera", kBackground);

    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ConstantPixelSize;  // canvas units are pixels
    image = MakeRect("Image", canvas->transform(), {20, 20}, {100, 100})->AddComponent<engine::Image>();
    image->color = Color(1, 0, 1, 1);
    text = MakeRect("Text", canvas->transform(), {20, 860}, {400, 80})->AddComponent<engine::Text>();
    text->text = "HELLO";
    text->fontSize = 60;
    text->font = engine::FontFace::Bold;
    text->color = Color::white;
  }

  void MakeLine(const char* name, float y, Color start, Color end) {
    auto* line = engine::GameObject::Create(name)->AddComponent<engine::LineRenderer>();
    line->SetPositions(std::vector<Vector3>{{-3, y, 0}, {3, y, 0}});
    line->SetWidthMultiplier(0.3f);
    line->SetStartColor(start);
    line->SetEndColor(end);
  }

  // A rectangle anchored at the canvas's bottom-left corner: position and size in pixels.
  static engine::GameObject* MakeRect(const char* name, engine::Transform* parent, Vector2 position, Vector2 size) {
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rect = static_cast<engine::RectTransform*>(go->transform());
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return go;
  }

  std::unique_ptr<engine::Texture2D> Frame() {
    std::unique_ptr<engine::Texture2D> picture = driver->CaptureFrame();
    EXPECT_NE(picture, nullptr);
    return picture;
  }

  std::unique_ptr<engine::Mesh> quadMesh;
  std::unique_ptr<engine::Texture2D> texture;
  std::unique_ptr<engine::Material> material;
  engine::MeshRenderer* quadRenderer = nullptr;
  engine::Camera* camera = nullptr;
  engine::Image* image = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(RenderSceneTest, TheWindowShowsTheSceneAndTheInterface) {
  const auto picture = Frame();
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->width(), 540);
  ASSERT_EQ(picture->height(), 960);

  struct Probe {
    const char* what;
    int x, y;
    Color32 expected;
  };
  const Color32 background = kBackground;
  // Quad: x in [104, 436], y in [314, 646]; lines at y 230.5 and 729.5, x in [21, 519].
  const std::vector<Probe> probes = {
      {"quad, red half", 170, 480, kRed},
      {"quad, blue half", 370, 480, kBlue},
      {"background above the quad", 270, 680, background},
      {"background beside the quad", 60, 480, background},
      {"yellow line", 270, 230, kYellow},
      {"under the yellow line", 270, 200, background},
      {"UI image", 70, 70, kMagenta},
      {"beside the UI image", 150, 70, background},
  };
  for (const Probe& p : probes) EXPECT_TRUE(Near(At(*picture, p.x, p.y), p.expected)) << p.what;

  // The fading line: alpha 0.75 a quarter along (x = -1.5 units), 0.25 three quarters along.
  const auto blend = [&](float alpha) { return Color32(Color::Lerp(kBackground, Color::white, alpha)); };
  EXPECT_TRUE(Near(At(*picture, 145, 729), blend(0.75f), 4));
  EXPECT_TRUE(Near(At(*picture, 395, 729), blend(0.25f), 4));
}

TEST_F(RenderSceneTest, TheTextIsDrawnInsideItsRectangle) {
  const auto picture = Frame();
  ASSERT_NE(picture, nullptr);
  int bright = 0;
  for (int y = 860; y < 940; ++y)
    for (int x = 20; x < 420; ++x)
      if (At(*picture, x, y).g > 200) ++bright;
  // "HELLO" in bold at 60 pixels: a good few hundred white pixels, not the whole box.
  EXPECT_GT(bright, 500);
  EXPECT_LT(bright, 400 * 80 / 2);
  // Nothing white spills below or to the right of the box.
  for (int x = 20; x < 540; ++x) EXPECT_TRUE(Near(At(*picture, x, 850), Color32(kBackground))) << x;
  for (int y = 860; y < 940; ++y) EXPECT_TRUE(Near(At(*picture, 430, y), Color32(kBackground))) << y;
}

TEST_F(RenderSceneTest, ACameraDrawsIntoARenderTextureAndReadsItBack) {
  engine::RenderTexture target(128, 128, 16);
  engine::Camera* capture = MakeCamera("Capture camera", Color(0, 0, 0, 0));
  capture->SetTargetTexture(&target);
  capture->SetEnabled(false);  // drawn only on demand
  capture->Render();

  engine::Texture2D picture(128, 128);
  ASSERT_TRUE(target.ReadPixels(picture, engine::RectInt(0, 0, 128, 128), 0, 0));
  // Square view: the quad spans pixels [42, 86], the yellow line y 30.7 over x [31, 97].
  EXPECT_TRUE(Near(At(picture, 52, 64), kRed));
  EXPECT_TRUE(Near(At(picture, 76, 64), kBlue));
  EXPECT_TRUE(Near(At(picture, 64, 31), kYellow));
  // The background stays transparent: a capture keeps a true alpha channel.
  EXPECT_TRUE(Near(At(picture, 5, 5), Color32(0, 0, 0, 0)));
  EXPECT_TRUE(Near(At(picture, 64, 120), Color32(0, 0, 0, 0)));
  // The interface is drawn on the window only.
  EXPECT_TRUE(Near(At(picture, 10, 10), Color32(0, 0, 0, 0)));
}

TEST_F(RenderSceneTest, TheWindowShowsWhatARenderTextureHolds) {
  // A capture camera on a green background draws the scene, except for a
  // "monitor" quad on layer 3 that shows the capture in front of the screen camera.
  engine::RenderTexture target(128, 128, 16);
  engine::Camera* capture = MakeCamera("Capture camera", Color(0, 0.5f, 0, 1));
  capture->SetTargetTexture(&target);
  capture->SetCullingMask(~(1u << 3));
  auto monitorMaterial = std::make_unique<engine::Material>("Unlit/Texture");
  monitorMaterial->SetTexture("_MainTex", &target);
  engine::GameObject* monitor = engine::GameObject::Create("Monitor");
  monitor->SetLayer(3);
  monitor->transform()->SetPosition({0, 0, -5});
  monitor->transform()->SetLocalScale({0.25f, 0.25f, 1});  // one unit square: uv u at x = u - 0.5
  monitor->AddComponent<engine::MeshFilter>()->SetMesh(quadMesh.get());
  monitor->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(monitorMaterial.get());

  const auto picture = Frame();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(target.drawCount(), 1u);
  // In the capture the quad fills the middle third (pixels 42 to 86 of 128).
  struct Probe {
    const char* what;
    float u;
    Color32 expected;
  };
  const std::vector<Probe> probes = {
      {"capture background", 0.1f, Color32(0, 128, 0, 255)},
      {"captured red half", 0.4f, kRed},
      {"captured blue half", 0.6f, kBlue},
  };
  for (const Probe& p : probes) {
    const Vector3 screen = camera->WorldToScreenPoint({p.u - 0.5f, 0, -5});
    EXPECT_TRUE(Near(At(*picture, static_cast<int>(screen.x), static_cast<int>(screen.y)), p.expected, 4)) << p.what;
  }
}

TEST_F(RenderSceneTest, ChangedTexturesAreUploadedAgainAndDestroyedOnesFreed) {
  ASSERT_NE(Frame(), nullptr);
  texture->SetPixels32(std::vector<Color32>(4, kYellow));
  texture->Apply();
  auto picture = Frame();
  EXPECT_TRUE(Near(At(*picture, 170, 480), kYellow));

  const std::size_t meshes = driver->renderer().resources().meshCount();
  engine::DestroyImmediate(quadRenderer->gameObject());
  quadMesh.reset();
  picture = Frame();
  EXPECT_EQ(driver->renderer().resources().meshCount(), meshes - 1);
  EXPECT_TRUE(Near(At(*picture, 170, 480), Color32(kBackground)));
}

TEST_F(RenderSceneTest, TransparentQueuesBlendAndOpaqueOnesHide) {
  // A half-transparent white sheet in front of the quad's red half.
  auto sheetMaterial = std::make_unique<engine::Material>("Unlit/Color");
  sheetMaterial->SetColor(Color(1, 1, 1, 0.5f));
  sheetMaterial->SetRenderQueue(engine::RenderQueue::Transparent);
  engine::GameObject* sheet = engine::GameObject::Create("Sheet");
  sheet->transform()->SetPosition({-1, 0, -1});
  sheet->transform()->SetLocalScale({0.25f, 0.25f, 1});
  sheet->AddComponent<engine::MeshFilter>()->SetMesh(quadMesh.get());
  sheet->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(sheetMaterial.get());
  auto picture = Frame();
  const Vector3 centre = camera->WorldToScreenPoint({-1, 0, -1});
  EXPECT_TRUE(Near(At(*picture, static_cast<int>(centre.x), static_cast<int>(centre.y)), Color32(255, 128, 128, 255), 4));

  // Opaque and behind the quad: hidden by the depth test.
  sheetMaterial->SetColor(Color(0, 1, 0, 1));
  sheetMaterial->SetRenderQueue(-1);
  sheet->transform()->SetPosition({-1, 0, 1});
  picture = Frame();
  const Vector3 behind = camera->WorldToScreenPoint({-1, 0, 1});
  EXPECT_TRUE(Near(At(*picture, static_cast<int>(behind.x), static_cast<int>(behind.y)), kRed));
}

// A copy of the shaders folder in a fresh temporary asset root, with one
// file replaced (or removed, for empty text); the roots come back on
// destruction.
class BrokenShaderRoot {
 public:
  BrokenShaderRoot(const std::string& file, const std::string& text) {
    const std::filesystem::path shaders = folder_.path() / "shaders";
    std::filesystem::create_directories(shaders);
    for (const std::filesystem::path& root : engine::Resources::Roots()) {
      if (!std::filesystem::exists(root / "shaders")) continue;
      for (const auto& entry : std::filesystem::directory_iterator(root / "shaders"))
        std::filesystem::copy_file(entry.path(), shaders / entry.path().filename(),
                                   std::filesystem::copy_options::skip_existing);
    }
    Replace(file, text);
    engine::Resources::SetRoots({folder_.path()});
  }
  ~BrokenShaderRoot() { engine::Resources::ResetRoots(); }
  BrokenShaderRoot(const BrokenShaderRoot&) = delete;
  BrokenShaderRoot& operator=(const BrokenShaderRoot&) = delete;

  void Replace(const std::string& file, const std::string& text) {
    if (text.empty()) {
      std::filesystem::remove(folder_.path() / "shaders" / file);
      return;
    }
    folder_.Write(std::filesystem::path("shaders") / file, text);
  }

 private:
  testsupport::TempFolder folder_;
};

constexpr char kNotGlsl[] = "void main() { this is not glsl }\n";

// A name no shader has had in this process: the registry only grows, by
// one with each shader, so its size numbers the names apart.
std::string FreshShaderName(const char* what) {
  return std::string("Tests/") + what + " " + std::to_string(engine::Shader::All().size());
}

engine::ShaderDefinition UnlitColor(std::string name, Color color) {
  engine::ShaderDefinition d;
  d.name = std::move(name);
  d.vertexSources = {"mesh.vert"};
  d.fragmentSources = {"unlit_color.frag"};
  d.properties = {engine::ColorProperty("_Color", color)};
  return d;
}

TEST_F(RenderSceneTest, AShaderThatDoesNotCompileNamesItsFile) {
  BrokenShaderRoot root("lit.frag", kNotGlsl);
  engine::GLRenderBackend other;
  std::string error;
  EXPECT_FALSE(other.Initialize(error));
  EXPECT_NE(error.find("Standard/Lit"), std::string::npos) << error;
  EXPECT_NE(error.find("shaders/lit.frag"), std::string::npos) << error;

  root.Replace("lit.frag", "");
  EXPECT_FALSE(other.Initialize(error));
  EXPECT_NE(error.find("'shaders/lit.frag' not found"), std::string::npos) << error;
}

TEST_F(RenderSceneTest, AShaderRegisteredAfterTheRendererStartedDrawsFromItsFirstFrame) {
  ASSERT_NE(Frame(), nullptr);  // the renderer is running
  const engine::Shader* late = engine::Shader::Register(UnlitColor(FreshShaderName("Late green"), Color(0, 1, 0, 1)));
  ASSERT_NE(late, nullptr);
  engine::Material green(late);
  quadRenderer->SetSharedMaterial(&green);

  const auto picture = Frame();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(Near(At(*picture, 170, 480), Color32(0, 255, 0, 255)));
  EXPECT_TRUE(Near(At(*picture, 370, 480), Color32(0, 255, 0, 255)));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(RenderSceneTest, ALateShaderThatDoesNotCompileIsLoggedOnceAndItsDrawsSkipped) {
  ASSERT_NE(Frame(), nullptr);
  const std::string name = FreshShaderName("Late broken");
  const engine::Shader* late = engine::Shader::Register(UnlitColor(name, Color(0, 1, 0, 1)));
  ASSERT_NE(late, nullptr);
  // A small sheet over the quad's red half, drawn with the broken shader.
  engine::Material broken(late);
  engine::GameObject* sheet = engine::GameObject::Create("Sheet");
  sheet->transform()->SetPosition({-1, 0, -1});
  sheet->transform()->SetLocalScale({0.25f, 0.25f, 1});
  sheet->AddComponent<engine::MeshFilter>()->SetMesh(quadMesh.get());
  sheet->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(&broken);

  BrokenShaderRoot root("unlit_color.frag", kNotGlsl);
  log.Clear();
  for (int frame = 0; frame < 2; ++frame) {
    const auto picture = Frame();
    ASSERT_NE(picture, nullptr);
    // The sheet is skipped; the rest of the list is drawn.
    const Vector3 centre = camera->WorldToScreenPoint({-1, 0, -1});
    EXPECT_TRUE(Near(At(*picture, static_cast<int>(centre.x), static_cast<int>(centre.y)), kRed)) << frame;
    EXPECT_TRUE(Near(At(*picture, 370, 480), kBlue)) << frame;
  }
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  const auto aboutIt = std::count_if(errors.begin(), errors.end(), [&](const std::string& e) {
    return e.find("'" + name + "'") != std::string::npos && e.find("shaders/unlit_color.frag") != std::string::npos;
  });
  EXPECT_EQ(aboutIt, 1) << testing::PrintToString(errors);
}

}  // namespace
