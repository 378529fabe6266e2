#include "workpiece/scene/WorkpieceTestScene.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "workpiece/GameConfig.h"
#include "workpiece/LevelRootSub.h"
#include "workpiece/ToolResources.h"
#include "workpiece/WoodObjectTemplate.h"
#include "workpiece/WoodResources.h"
#include "workpiece/input/InputCatcher.h"
#include "workpiece/products/ProductResources.h"
#include "workpiece/tools/LowPolyMesh.h"
#include "workpiece/tools/ToolTemplates.h"

namespace WorkpieceTestScene {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using Stage = WorkpieceLevelRouter::Stage;

namespace {

// The look: warm cream background, a honey-brown table, cream interface
// with dark brown text and one orange accent.
const Color kBackground(0.96f, 0.91f, 0.83f);
const Color kTable(0.72f, 0.56f, 0.42f);
const Color kPanel(1.0f, 0.97f, 0.9f, 0.94f);
const Color kText(0.36f, 0.22f, 0.13f);
const Color kAccent(0.96f, 0.58f, 0.2f);
const Color kShadow(0.36f, 0.22f, 0.13f, 0.22f);
// Saturated, friendly paint, one per layer.
const std::vector<Color> kLayerColors = {Color(0.91f, 0.3f, 0.36f), Color(0.99f, 0.8f, 0.26f),
                                         Color(0.19f, 0.65f, 0.72f), Color(0.55f, 0.38f, 0.78f)};

// Tool poses: waiting at the piece's front right, coming from the right,
// leaving to the left; all clear of the piece so a moving tool never hides it.
const Vector3 kToolStart(10, 2, -3);
const Vector3 kToolIn(2.4f, WoodObjectTemplate::WoodHeight, -3.9f);
const Vector3 kToolOut(-10, 2, -3);

constexpr int kDiscSize = 256;
constexpr float kButtonSize = 300;    // reference pixels
constexpr float kButtonHeight = 250;  // centre above the bottom edge

// Owns what the scene made for itself and frees it with the scene.
class WorkpieceSceneAssets final : public engine::Behaviour {
 public:
  std::unique_ptr<engine::Mesh> tableMesh;
  std::unique_ptr<engine::Material> tableMaterial;
  std::unique_ptr<engine::Texture2D> disc;
};

// The interface's answer to the stages: the hint text, which button shows,
// the hold button sinking while pressed, and next presses passed on.
class WorkpieceStageView final : public engine::Behaviour {
 public:
  engine::Ref<WorkpieceLevelRouter> router;
  engine::Ref<engine::Text> hint;
  engine::Ref<WorkpieceHoldButton> hold;
  engine::Ref<WorkpieceNextButton> next;

  void Show(Stage stage) {
    if (hint) hint->text = router && router->isPieceDone() ? "Piece done!" : HintOf(stage);
    if (hold) ShowButton(*hold, stage == Stage::Cut);
    if (next) ShowButton(*next, stage == Stage::Paint && router && router->playing());
  }
  void OnPieceDone() {
    if (router) Show(router->stage());
  }
  void OnNext() {
    if (router) router->Next_User();
  }

  void Update() override {
    if (hold) hold->transform()->SetLocalScale(Vector3::one * (hold->isPressed() ? 0.92f : 1.0f));
  }

 private:
  // A button is carried by its shadow, which goes and comes with it.
  static void ShowButton(engine::Behaviour& button, bool show) {
    button.transform()->parent()->gameObject()->SetActive(show);
  }

  static const char* HintOf(Stage stage) {
    switch (stage) {
      case Stage::Carve: return "Drag over the bark to carve it away";
      case Stage::Cut: return "Hold the button to cut out the piece";
      case Stage::Paint: return "Paint the layer, then press next";
    }
    return "";
  }
};

// A white disc with a smooth edge, for round buttons tinted by their image.
std::unique_ptr<engine::Texture2D> MakeDisc() {
  auto texture = std::make_unique<engine::Texture2D>(kDiscSize, kDiscSize);
  texture->SetName("Button disc");
  const float radius = kDiscSize * 0.5f - 2;
  for (int y = 0; y < kDiscSize; ++y) {
    for (int x = 0; x < kDiscSize; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kDiscSize * 0.5f;
      const float dy = static_cast<float>(y) + 0.5f - kDiscSize * 0.5f;
      const float edge = engine::Mathf::Clamp01(radius - std::sqrt(dx * dx + dy * dy) + 0.5f);
      texture->SetPixel(x, y, Color(1, 1, 1, edge));
    }
  }
  texture->Apply();
  return texture;
}

using engine::MakeRect;

engine::Text* MakeLabel(Transform* parent, const std::string& text, int size, Color color) {
  return engine::AddLabel(engine::Filling("Label", parent), text, size, color, engine::FontFace::Bold);
}

// A round accent button with a soft shadow under it, at the bottom centre.
template <class B>
B* MakeRoundButton(const std::string& name, Transform* canvas, engine::Texture2D* disc, const std::string& text) {
  auto* shadow = MakeRect(name + " Shadow", canvas, {0.5f, 0}, {0.5f, 0}, {0, kButtonHeight - 12},
                          {kButtonSize, kButtonSize})
                     ->gameObject();
  auto* shadowImage = shadow->AddComponent<engine::Image>();
  shadowImage->texture = disc;
  shadowImage->color = kShadow;
  shadowImage->raycastTarget = false;
  auto* rect = MakeRect(name, shadow->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 12}, {kButtonSize, kButtonSize});
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  image->texture = disc;
  image->color = kAccent;
  MakeLabel(rect, text, 64, Color::white);
  return rect->gameObject()->AddComponent<B>();
}

void BuildCameraAndLight(engine::Camera*& camera) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 14.5f, -9.5f});
  cameraObject->transform()->LookAt(Vector3(0, 0.6f, -1.1f));
  camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetFieldOfView(50);
  camera->SetBackgroundColor(kBackground);

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles({55, -25, 0});
  auto* light = sun->AddComponent<engine::Light>();
  light->SetColor(Color(1.0f, 0.95f, 0.88f));
  light->SetIntensity(0.8f);
}

void BuildTable(WorkpieceSceneAssets& assets) {
  LowPolyMesh table(1);
  table.AddBox({0, -0.2f, 0}, {40, 0.4f, 40});
  assets.tableMesh = table.Build("Table");
  assets.tableMaterial = std::make_unique<engine::Material>("Standard/Lit");
  assets.tableMaterial->SetColor(kTable);
  assets.tableMaterial->SetFloat("_Smoothness", 0.1f);
  GameObject* go = GameObject::Create("Table");
  go->AddComponent<engine::MeshFilter>()->SetMesh(assets.tableMesh.get());
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(assets.tableMaterial.get());
}

void BuildInterface(Parts& parts, WorkpieceSceneAssets& assets) {
  GameObject* canvasObject = GameObject::CreateWith<engine::RectTransform>("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  canvasObject->AddComponent<engine::CanvasScaler>();
  Transform* root = canvasObject->transform();

  auto* banner = MakeRect("Hint", root, {0, 1}, {1, 1}, {0, -130}, {-100, 140})->gameObject();
  banner->AddComponent<engine::Image>()->color = kPanel;
  banner->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Text* hint = MakeLabel(banner->transform(), "", 44, kText);

  assets.disc = MakeDisc();
  parts.holdButton = MakeRoundButton<WorkpieceHoldButton>("Hold Button", root, assets.disc.get(), "HOLD");
  parts.nextButton = MakeRoundButton<WorkpieceNextButton>("Next Button", root, assets.disc.get(), "NEXT");

  auto* view = canvasObject->AddComponent<WorkpieceStageView>();
  view->router = parts.router;
  view->hint = hint;
  view->hold = parts.holdButton;
  view->next = parts.nextButton;
  parts.router->onStageChanged.Add(engine::Event<Stage>::Handler(view, &WorkpieceStageView::Show));
  parts.router->onPieceDone.Add(engine::Event<>::Handler(view, &WorkpieceStageView::OnPieceDone));
  parts.nextButton->onClick.Add(engine::Event<>::Handler(view, &WorkpieceStageView::OnNext));
  parts.router->holdButton = parts.holdButton;
}

// Every asset the piece is made of, or null after an error naming the first missing.
struct Content {
  WoodMaskScriptable* wood = nullptr;
  ProductScriptable* product = nullptr;
};

Content LoadContent(const Options& options) {
  Content content;
  if (!GameConfig::TryInstance() || !ToolResources::TryInstance()) return content;
  WoodResources* woods = WoodResources::Instance();
  ProductResources* products = ProductResources::Instance();
  if (!woods || !products) return content;
  if (woods->woodShapes.empty() || products->products.empty()) {
    engine::Debug::LogError("workpiece scene: no wood shape or no product to play");
    return content;
  }
  const int shapes = static_cast<int>(woods->woodShapes.size());
  const int count = static_cast<int>(products->products.size());
  content.wood = &woods->woodShapes[static_cast<std::size_t>(((options.woodShape % shapes) + shapes) % shapes)];
  content.product = &products->products[static_cast<std::size_t>(((options.product % count) + count) % count)];
  return content;
}

}  // namespace

Parts Build(const Options& options) {
  Parts parts;
  const Content content = LoadContent(options);
  if (!content.wood || !content.product) {
    engine::Debug::LogError("workpiece scene: the shipped content could not be loaded; nothing to play");
    return parts;
  }

  engine::BuildScope scope;
  // First, so that its input step runs before every other Update.
  GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  BuildCameraAndLight(parts.camera);

  GameObject* holder = GameObject::Create("Workpiece Scene");
  auto* assets = holder->AddComponent<WorkpieceSceneAssets>();
  BuildTable(*assets);

  GameObject* level = GameObject::Create("Level " + content.product->guid + " - " + content.wood->guid);
  level->AddComponent<LevelRoot>();
  auto* router = level->AddComponent<WorkpieceLevelRouter>();
  router->cam = parts.camera;
  router->inputCatcher = level->AddComponent<InputCatcher>();
  router->woodObject = WoodObjectTemplate::Build(level->transform());
  router->carveTool = BuildToolCarve(level->transform());
  router->cutTool = BuildToolCut(level->transform());
  router->paintTool = BuildToolPaint(level->transform());
  router->toolStartPos = kToolStart;
  router->toolInPos = kToolIn;
  router->toolOutPos = kToolOut;
  router->layerColors = kLayerColors;
  parts.router = router;

  BuildInterface(parts, *assets);

  router->Setup(content.wood->inputData(), content.product->inputData());
  router->StartPlaying();

  if (options.bot) {
    parts.bot = GameObject::Create("Bot")->AddComponent<WorkpieceBot>();
    parts.bot->router = router;
    parts.bot->holdButton = parts.holdButton;
    parts.bot->nextButton = parts.nextButton;
  }
  return parts;
}

void Register(engine::SceneManager& scenes, const Options& options) {
  scenes.RegisterBuilder(SceneName, [options](engine::Scene&) { Build(options); });
}

}  // namespace WorkpieceTestScene
