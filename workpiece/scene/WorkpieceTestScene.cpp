/*
 * Builds a playable scene in code: camera, light, table, one workpiece with its tools and router,
 * the interface and, on request, a bot. Build first picks a wood shape and a product and stops
 * with empty Parts if either is missing. It then creates the objects, wires the interface to the
 * router's events, and only after that sets the router up and starts play. From there
 * WorkpieceStageView follows the router's stages and passes next presses back to it. Register
 * makes the same build available to the scene manager.
 */
#include "workpiece/scene/WorkpieceTestScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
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

// The room: a warm cream background and a honey-brown table; the interface
// takes the kit's theme.
const Color kBackground(0.96f, 0.91f, 0.83f);
const Color kTable(0.72f, 0.56f, 0.42f);
// Saturated, friendly paint, one per layer.
const std::vector<Color> kLayerColors = {Color(0.91f, 0.3f, 0.36f), Color(0.99f, 0.8f, 0.26f),
                                         Color(0.19f, 0.65f, 0.72f), Color(0.55f, 0.38f, 0.78f)};

// Tool poses: waiting at the piece's front right, coming from the right,
// leaving to the left; all clear of the piece so a moving tool never hides it.
const Vector3 kToolStart(10, 2, -3);
// The entry height follows the wood's own height, so the tool arrives level with its top if that
// constant changes.
const Vector3 kToolIn(2.4f, WoodObjectTemplate::WoodHeight, -3.9f);
const Vector3 kToolOut(-10, 2, -3);

constexpr float kButtonSize = 300;    // reference pixels
constexpr float kButtonHeight = 250;  // centre above the bottom edge

// Owns what the scene made for itself and frees it with the scene.
class WorkpieceSceneAssets final : public engine::Behaviour {
 public:
  // The table's filter and renderer receive raw pointers to these two, so they have to live as
  // long as the table is drawn.
  std::unique_ptr<engine::Mesh> tableMesh;
  std::unique_ptr<engine::Material> tableMaterial;
};

// The interface's answer to the stages: the hint text, which button shows,
// the hold button sinking while pressed, and next presses passed on.
class WorkpieceStageView final : public engine::Behaviour {
 public:
  engine::Ref<WorkpieceLevelRouter> router;
  engine::Ref<engine::Text> hint;
  engine::Ref<WorkpieceHoldButton> hold;
  engine::Ref<WorkpieceNextButton> next;

  // The result depends on the router's flags as well as on the stage. In Paint, the next button
  // shows while playing; once the piece is done, the same stage gives the closing text and no
  // button.
  void Show(Stage stage) {
    if (hint) hint->text = router && router->isPieceDone() ? "Piece done!" : HintOf(stage);
    if (hold) ShowButton(*hold, stage == Stage::Cut);
    if (next) ShowButton(*next, stage == Stage::Paint && router && router->playing());
  }
  void OnPieceDone() {
    // Finishing does not change the stage, so no stage event comes; the view is refreshed with the
    // current one.
    if (router) Show(router->stage());
  }
  void OnNext() {
    // Next_User does its own checks, so a press during a transition is ignored and not queued.
    if (router) router->Next_User();
  }

  void Update() override {
    // Set from the current state each frame, so the button also returns to full size when its
    // presses are cleared without an up event.
    if (hold) hold->transform()->SetLocalScale(Vector3::one * (hold->isPressed() ? 0.92f : 1.0f));
  }

 private:
  // The button's face and shadow are its children: they go and come with it.
  static void ShowButton(engine::Behaviour& button, bool show) { button.gameObject()->SetActive(show); }

  static const char* HintOf(Stage stage) {
    switch (stage) {
      case Stage::Carve: return "Drag over the bark to carve it away";
      case Stage::Cut: return "Hold the button to cut out the piece";
      case Stage::Paint: return "Paint the layer, then press next";
    }
    return "";
  }
};

// A round button of the kit at the bottom centre; B presses it.
template <class B>
B* MakeRoundButton(const std::string& name, Transform* canvas, const std::string& text) {
  // Anchored to the middle of the bottom edge: a centre at 250 and a size of 300 put the button
  // between 100 and 400 reference pixels up. Both buttons get this same place, which works because
  // the view shows at most one of them at a time.
  auto* rect = engine::MakeRect(name, canvas, {0.5f, 0}, {0.5f, 0}, {0, kButtonHeight}, {kButtonSize, kButtonSize});
  engine::kit::AddButtonFace(rect, text, engine::kit::ButtonStyle::Main, engine::kit::Shape::Round);
  return rect->gameObject()->AddComponent<B>();
}

void BuildCameraAndLight(engine::Camera*& camera) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetPosition({0, 14.5f, -9.5f});
  // Comes after SetPosition, since the direction to the target is worked out from where the camera
  // stands.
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
  // A centre at -0.2 and a height of 0.4 put the table top at y = 0, the level at which the router
  // places a tool whose ray misses the piece.
  table.AddBox({0, -0.2f, 0}, {40, 0.4f, 40});
  assets.tableMesh = table.Build("Table");
  assets.tableMaterial = std::make_unique<engine::Material>("Standard/Lit");
  assets.tableMaterial->SetColor(kTable);
  assets.tableMaterial->SetFloat("_Smoothness", 0.1f);
  GameObject* go = GameObject::Create("Table");
  go->AddComponent<engine::MeshFilter>()->SetMesh(assets.tableMesh.get());
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(assets.tableMaterial.get());
}

void BuildInterface(Parts& parts, engine::Canvas* canvas) {
  Transform* root = canvas->transform();
  const engine::UiTheme& theme = engine::kit::Theme();

  // Stretched between the two top corners, so the width of -100 is relative: 100 reference pixels
  // less than the canvas.
  engine::RectTransform* banner = engine::MakeRect("Hint", root, {0, 1}, {1, 1}, {0, -130}, {-100, 140});
  // The banner takes no hits, so a finger that goes down on it is not treated as one that started
  // over the interface and can still work the tool.
  engine::kit::AddPanel(banner, theme.colors.panel).face->raycastTarget = false;
  engine::Text* hint = engine::kit::AddLabel(engine::Filling("Label", banner), "", engine::TextRole::Body);

  parts.holdButton = MakeRoundButton<WorkpieceHoldButton>("Hold Button", root, "HOLD");
  parts.nextButton = MakeRoundButton<WorkpieceNextButton>("Next Button", root, "NEXT");

  auto* view = canvas->gameObject()->AddComponent<WorkpieceStageView>();
  view->router = parts.router;
  view->hint = hint;
  view->hold = parts.holdButton;
  view->next = parts.nextButton;
  // Subscribed before Build calls StartPlaying, so the view receives the first Carve event. That
  // event sets the first hint and hides both buttons, which are created visible.
  parts.router->onStageChanged.Add(view, &WorkpieceStageView::Show);
  parts.router->onPieceDone.Add(view, &WorkpieceStageView::OnPieceDone);
  parts.nextButton->onClick.Add(view, &WorkpieceStageView::OnNext);
  parts.router->holdButton = parts.holdButton;
}

// Every asset the piece is made of, or null after an error naming the first missing.
struct Content {
  WoodMaskScriptable* wood = nullptr;
  ProductScriptable* product = nullptr;
};

// Both pointers are set together at the end, so any failure on the way returns them both null.
// They point into the resource objects' own vectors and own nothing.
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
  // Wraps the requested index in both directions: with 3 shapes, 3 gives shape 0 and -1 gives
  // shape 2. The product index below works the same way, and the test for empty lists above keeps
  // the divisor from being zero.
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
  // First, so that its event system's input step runs before every other Update.
  engine::Canvas* canvas = engine::kit::NewSceneCanvas("Canvas", true);
  BuildCameraAndLight(parts.camera);

  GameObject* holder = GameObject::Create("Workpiece Scene");
  auto* assets = holder->AddComponent<WorkpieceSceneAssets>();
  BuildTable(*assets);

  GameObject* level = GameObject::Create("Level " + content.product->guid + " - " + content.wood->guid);
  // Must be on the router's own object, because Setup looks for it there with GetComponent to hand
  // it the workpiece.
  level->AddComponent<LevelRootBase>();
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
  // Stored before BuildInterface, which reads parts.router to connect the view and the hold
  // button.
  parts.router = router;

  BuildInterface(parts, canvas);

  // The inputs belong to the shared resources and not to this function, which meets Setup's demand
  // that they outlive the workpiece.
  router->Setup(content.wood->inputData(), content.product->inputData());
  router->StartPlaying();

  if (options.bot) {
    // The bot gets the same router and buttons a player uses, so a run with it exercises the
    // normal input path.
    parts.bot = GameObject::Create("Bot")->AddComponent<WorkpieceBot>();
    parts.bot->router = router;
    parts.bot->holdButton = parts.holdButton;
    parts.bot->nextButton = parts.nextButton;
  }
  return parts;
}

void Register(engine::SceneManager& scenes, const Options& options) {
  // The options are captured by value, since the builder runs later, when the caller's object may
  // be gone. The returned Parts are dropped; the scene's objects do not depend on them.
  scenes.RegisterBuilder(SceneName, [options](engine::Scene&) { Build(options); });
}

}  // namespace WorkpieceTestScene
