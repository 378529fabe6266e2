/*
 * Builds a headless game scene piece by piece and plays it frame by frame for tests. SetUp points
 * data and assets at the temporary folder, so shipped JSON can be overridden before BuildGame
 * creates screens, popups and controllers and runs the first frame. The play helpers then inject
 * fingers or work switches and step the engine until the level reaches the wanted state. They use
 * the pointers BuildGame fills, several of them unchecked, so BuildGame has to come first.
 * TearDown destroys the scene before it resets the shared state.
 */
#include "tests/game/support/GameSceneFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/input/Keyboard.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilders.h"
#include "engine/ui/UiKit.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/popups/PopupContainer.h"
#include "framework/secured/SecuredDouble.h"
#include "framework/settings/Settings.h"
#include "framework/uikit/KitButton.h"
#include "game/popups/PopupSpecial.h"
#include "game/scenes/popups/PopupSpecialTemplate.h"
#include "game/scenes/popups/ShopToolPopupTemplate.h"
#include "game/scenes/screens/ClientViewTemplate.h"
#include "game/scenes/screens/SoldViewTemplate.h"
#include "game/shop/ShopToolPopup.h"
#include "game/workshop/WorkshopObject.h"
#include "game/workshop/WorkshopObjectsHolder.h"
#include "services/ads/Mediation.h"
#include "services/analytics/Analytics.h"
#include "services/remoteconfig/RemoteConfiguration.h"
#include "workpiece/tools/ModelToolPaint.h"
#include "workpiece/tools/ScriptTool.h"

namespace gametest {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Runs at both ends of a test: at the start so that statics left by an earlier test do not leak
// in, at the end so that tests of other fixtures in the same process do not inherit this scene's.
void ResetStatics() {
  GameController::ResetForTests();
  GlobalController::ResetForTests();
  UIController::ResetForTests();
  HomeUI::ResetForTests();
  GameUI::ResetForTests();
  GameWonUI::ResetForTests();
  GameLostUI::ResetForTests();
  OverlayUI::ResetForTests();
  WorkshopController::ResetForTests();
  Vantle::PopupController::ResetForTests();
  Vantle::AbstractPopupController::ResetForTests();
  EventDispatcher::ResetForTests();
  RemoteConfiguration::ResetForTests();
  Mediation::ResetForTests();
  Analytics::ResetForTests();
  ScriptTool::ResetForTests();
  SecuredDouble::ResetForTests();
}

// Reads from the source assets directly and not through Resources, so the result is the shipped
// file even when an override of the same name is in place. A file that can't be opened reads as
// empty text, on which parse throws.
nlohmann::json ReadShipped(const char* file) {
  std::ifstream in(std::filesystem::path(WOODPIECE_SOURCE_ASSETS) / file);
  return nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

GameObject* Child(const char* name, Transform* parent) { return engine::Filling(name, parent)->gameObject(); }

}  // namespace

void GameSceneTest::SetUp() {
  // A fatal failure here leaves SetUp at once and skips the test body, but TearDown still runs.
  ASSERT_FALSE(folder.path().empty()) << "no temporary folder";
  ResetStatics();
  // Gold and the data file belong to this test alone.
  std::filesystem::create_directories(folder.path() / "data");
  engine::Application::State().persistentDataPath = folder.path() / "data";
  Vantle::Settings::ResetForTests();
  // This test's assets come first: a changed tuning or catalogue stands in
  // for the shipped one, everything else is the shipped content.
  std::vector<std::filesystem::path> roots = engine::Resources::Roots();
  roots.insert(roots.begin(), folder.path() / "assets");
  engine::Resources::SetRoots(roots);
  // The request itself does nothing in these tests; InterstitialRequests counts the log entries
  // instead.
  Analytics::SetInterstitialRequestForTests([] {});
}

void GameSceneTest::TearDown() {
  // The scene goes while the data folder is still there: the global
  // controller saves on its way out.
  if (engine::Scene* scene = engine::Engine::Get().scenes().activeScene()) {
    // The roots are copied first because destroying one changes the scene's own list during the
    // walk. A reference whose object went along with an earlier root is empty by its turn and is
    // skipped.
    std::vector<engine::Ref<GameObject>> roots;
    for (const auto& r : scene->roots()) roots.emplace_back(r.get());
    for (const auto& r : roots)
      if (r) engine::DestroyImmediate(r.get());
  }
  ModelToolPaint::ResetSharedBlockForTests();
  Vantle::Settings::ResetForTests();
  engine::Resources::ResetRoots();
  ResetStatics();
}

// Each call starts again from the shipped file and applies all the changes remembered for that
// asset. Setting a to 1 and then b to 2 in a second call writes both; setting a again replaces its
// value.
void GameSceneTest::SetAssetFields(const std::string& asset, const std::map<std::string, std::string>& fields) {
  std::map<std::string, std::string>& changed = assetFields_[asset];
  for (const auto& [name, value] : fields) changed[name] = value;
  const std::string file = asset + ".json";
  nlohmann::json json = ReadShipped(file.c_str());
  // Values are parsed as JSON, so a string must bring its own quotes; a bare word such as Yes
  // makes parse throw.
  for (const auto& [name, value] : changed) json[name] = nlohmann::json::parse(value);
  folder.Write("assets/" + file, json.dump(2));
  // An asset already loaded under this name would otherwise be served from the cache and the new
  // file never read.
  engine::Resources::ClearCache();
}

void GameSceneTest::BuildGame(const Options& options) {
  // The catalogue is written from the shipped file with only its special list emptied, and it
  // replaces any override of the same file.
  if (!options.specialProducts) {
    nlohmann::json products = ReadShipped("ProductResources.json");
    products["specialProducts"] = nlohmann::json::array();
    folder.Write("assets/ProductResources.json", products.dump(2));
    engine::Resources::ClearCache();
  }
  // Pinned before the controllers exist, so their first frame already sees the chosen value. It
  // decides availability only while the config's shopABForce is None.
  RemoteConfiguration::Instance().SetKeyCached(RemoteConfiguration::ShopKey, options.workshop ? "Yes" : "No");
  {
    // The braces close the build scope before Step, so the first frame runs on a scene whose
    // references are all wired. The two controllers are added last, after the screens and popups.
    engine::BuildScope scope;
    engine::Canvas* canvas = engine::kit::NewSceneCanvas("Canvas", true);
    BuildScreens(canvas->transform());
    BuildPopups(canvas->transform());
    if (options.workshop) BuildWorkshop(options.workshopObjects);
    global = GameObject::Create("Global")->AddComponent<GlobalController>();
    game = GameObject::Create("Game")->AddComponent<GameController>();
  }
  Step();
}

void GameSceneTest::BuildScreens(Transform* canvas) {
  Transform* screens = engine::Filling("Screens", canvas);
  ui = screens->gameObject()->AddComponent<UIController>();
  ui->uiRoot = screens;

  GameObject* homeObject = Child("Home", screens);
  home = homeObject->AddComponent<HomeUI>();
  home->firstOpen = Child("First Open", homeObject->transform());
  home->tapToPlay = Child("Tap To Play", homeObject->transform());
  home->progressBlocker = Child("Progress Blocker", homeObject->transform());
  home->quickPressBlocker = Child("Quick Press Blocker", homeObject->transform());

  GameObject* gameObject = Child("Game", screens);
  gameUI = gameObject->AddComponent<GameUI>();
  gameUI->stage1 = Child("Stage 1", gameObject->transform());
  GameObject* stage2 = Child("Stage 2", gameObject->transform());
  gameUI->stage2 = stage2;
  gameUI->holdButton = Child("Hold", stage2->transform())->AddComponent<Switcher>();
  GameObject* stage3 = Child("Stage 3", gameObject->transform());
  gameUI->stage3 = stage3;
  // The button needs a real place and size because TapNext reaches it through a finger on the
  // screen, not by calling its handler.
  KitButton next = MakeKitButton(engine::Centred("Next", stage3->transform(), {0, -300}, {300, 200}), "NEXT");
  gameUI->nextButton = next.button;
  next.button->onClick.Add(gameUI, &GameUI::OnNextPressed);
  // Switched off once its children are in place. Of the four main screens, only Home is left
  // active here.
  gameObject->SetActive(false);

  GameObject* wonObject = Child("Won", screens);
  won = wonObject->AddComponent<GameWonUI>();
  won->tapToSell = Child("Tap To Sell", wonObject->transform());
  won->clientView = ClientViewTemplate::Build(wonObject->transform());
  won->soldView = SoldViewTemplate::Build(wonObject->transform());
  wonObject->SetActive(false);

  GameObject* lostObject = Child("Lost", screens);
  lost = lostObject->AddComponent<GameLostUI>();
  lostObject->SetActive(false);

  overlay = Child("Overlay", screens)->AddComponent<OverlayUI>();
  overlay->separated = true;
}

void GameSceneTest::BuildPopups(Transform* canvas) {
  engine::RectTransform* rect = engine::Filling("Popups", canvas);
  GameObject* go = rect->gameObject();
  go->AddComponent<engine::CanvasGroup>();
  go->AddComponent<Vantle::PopupContainer>();
  popups = go->AddComponent<Vantle::PopupController>();
  // Each entry holds a builder, not a finished popup: the popup is made under the parent given
  // when the builder is called. TopPopup knows these two types by name, so a type added here needs
  // a case there too.
  popups->popups = {
      Vantle::PopupEntry::Prefab<PopupSpecial>(
          [](Transform* parent) -> Vantle::Popup* { return BuildPopupSpecial(parent); }),
      Vantle::PopupEntry::Prefab<ShopToolPopup>(
          [](Transform* parent) -> Vantle::Popup* { return BuildShopToolPopup(parent); }),
  };
}

// The order of the holder's list is the upgrade order, so Decoration 0 is the one on offer at
// level 0, and three decorations make level 3 the last.
void GameSceneTest::BuildWorkshop(int objects) {
  GameObject* room = GameObject::Create("Workshop");
  workshop = room->AddComponent<WorkshopController>();
  GameObject* holderObject = GameObject::Create("Objects", room->transform());
  auto* holder = holderObject->AddComponent<WorkshopObjectsHolder>();
  for (int i = 0; i < objects; ++i) {
    GameObject* object = GameObject::Create("Decoration " + std::to_string(i), holderObject->transform());
    holder->objects.push_back(object->AddComponent<WorkshopObject>());
  }
  workshop->objectsHolder = holder;
  GameObject* camObject = GameObject::Create("Workshop Camera", room->transform());
  // Twenty up and sixteen back from the origin, which the camera then faces at about 51 degrees
  // downwards.
  camObject->transform()->SetPosition({0, 20, -16});
  camObject->transform()->LookAt(Vector3::zero);
  workshop->cam = camObject->AddComponent<engine::Camera>();
  workshop->cam->SetEnabled(false);
}

// Collects every shown screen and doesn't stop at the first, so a screen that failed to hide gives
// "many" and fails a comparison with one name. The overlay is not counted. Before BuildGame the
// pointers are null and the answer is "none".
std::string GameSceneTest::ShownScreen() const {
  std::vector<std::string> shown;
  if (home && home->IsShown()) shown.push_back("home");
  if (gameUI && gameUI->IsShown()) shown.push_back("game");
  if (won && won->IsShown()) shown.push_back("won");
  if (lost && lost->IsShown()) shown.push_back("lost");
  if (shown.empty()) return "none";
  return shown.size() == 1 ? shown.front() : "many";
}

std::string GameSceneTest::TopPopup() const {
  Vantle::PopupContainer* container = popups ? popups->Container() : nullptr;
  Vantle::Popup* top = container ? container->Current() : nullptr;
  if (!top) return "none";
  if (dynamic_cast<PopupSpecial*>(top)) return "special";
  if (dynamic_cast<ShopToolPopup*>(top)) return "toolshop";
  return "other";
}

// The first product carries the whole count and the others are zeroed: index 5 leaves 5, 0, 0 and
// so on. The catalogue must hold at least one product.
void GameSceneTest::SetNormalIndex(int index) {
  ProductResources* products = ProductResources::Instance();
  ASSERT_NE(products, nullptr);
  for (ProductScriptable& product : products->products) product.SetCompletedTimes(0);
  products->products.front().SetCompletedTimes(index);
}

// Two waits in turn, each of up to 900 frames: first for the level to be playing, then for its
// tool. The second is not tried when the first runs out.
bool GameSceneTest::StartLevel() {
  home->OnPlayPressed();
  return RunUntil([this] { return root() && root()->playing(); }) && WaitForTool();
}

bool GameSceneTest::WaitForTool() {
  // The level is asked for anew on each frame, since it may not exist yet or may have been
  // replaced. Outside Paint the permission to use the tool is enough.
  return RunUntil([this] {
    LevelRoot* level = root();
    return level && level->canUserUseTool() &&
           (level->stage() != LevelRoot::Stage::Paint || (level->paintTool && level->paintTool->active));
  });
}

// The tool works above the finger by inputOffset screen heights, so the finger is placed that much
// lower. With an offset of 0.1 on a screen 1000 high, a point seen at (400, 600) needs the finger
// at (400, 500). A level must be active.
Vector2 GameSceneTest::FingerFor(Vector3 world) const {
  const Vector3 screen = root()->cam->WorldToScreenPoint(world);
  const float lift = root()->Config().inputOffset * static_cast<float>(engine::Screen::height());
  return Vector2(screen.x, screen.y - lift);
}

// Each finger event gets a frame of its own, so the game sees down, move and up one after another.
// The shared finger id makes them one touch.
void GameSceneTest::Down(Vector2 p) {
  engine::FingerInput::InjectDown(kFinger, p);
  Step();
}
void GameSceneTest::Move(Vector2 p) {
  engine::FingerInput::InjectMove(kFinger, p);
  Step();
}
void GameSceneTest::Up(Vector2 p) {
  engine::FingerInput::InjectUp(kFinger, p);
  Step();
}

void GameSceneTest::SweepCover(bool untilCarved, float spacing, float step) {
  WoodObject* wood = root()->woodObject.get();
  // Measured once before the first touch, so the rows keep to the cover as it was at the start.
  const engine::Bounds box = wood->coverArea->bounds();
  bool forward = true;
  bool down = false;
  // Rows run along x and follow each other in z, with the direction turned after each row so that
  // the finger needn't cross the cover between rows. A cover 1.8 by 1.8 at the default distances
  // gets 3 rows of 5 points. The small tolerance keeps the last row and point when float sums land
  // just past the edge.
  for (float z = box.min().z; z <= box.max().z + 1e-4f; z += spacing) {
    for (float i = 0; i <= box.size().x + 1e-4f; i += step) {
      // Checked before each touch, so a cover that is already carved gets no finger at all.
      if (untilCarved && wood->isFullyCarved()) return;
      const Vector3 p(forward ? box.min().x + i : box.max().x - i, box.max().y, z);
      if (!down) {
        Down(FingerFor(p));
        down = true;
      } else {
        Move(FingerFor(p));
      }
    }
    forward = !forward;
  }
}

bool GameSceneTest::CutToPaint() {
  gameUI->holdButton->Switch(true);
  // Cutting gets up to 3000 frames, more than the usual 900. The switch is let go even when the
  // wait runs out.
  const bool painted = RunUntil([this] { return root()->stage() == LevelRoot::Stage::Paint; }, 3000);
  gameUI->holdButton->Switch(false);
  return painted;
}

void GameSceneTest::TapNext() {
  // Layout is brought up to date first, because the tap aims at the button's place on the screen.
  engine::Canvas::ForceUpdateCanvases();
  Tap(gameUI->nextButton->gameObject());
}

// The stroke runs 0.3 along x at the top of the bottom area's box. The finger lifts where the move
// ended, so lifting adds no length.
void GameSceneTest::PaintStroke() {
  const engine::Bounds box = root()->woodObject->bottomArea->bounds();
  const Vector3 centre(box.center.x, box.max().y, box.center.z);
  Down(FingerFor(centre));
  Move(FingerFor(centre + Vector3(0.3f, 0, 0)));
  Up(FingerFor(centre + Vector3(0.3f, 0, 0)));
}

bool GameSceneTest::FinishLevelByDebug() {
  if (!root()) return false;
  if (!root()->playing() && !StartLevel()) return false;
  while (root()->playing()) {
    if (!WaitForTool()) return false;
    game->DebugNext();
    // An ended level is tested first, so the wood is asked about its transition only while play
    // goes on. Otherwise the next round waits until the piece has settled. A wait that runs out
    // ends the helper with false.
    if (!RunUntil([this] { return !root()->playing() || !root()->woodObject->isTransitioning(); })) return false;
  }
  return ShownScreen() == "won";
}

// Counts over the whole captured log, so clearing the log in a test starts the count again.
int GameSceneTest::InterstitialRequests() const {
  int count = 0;
  for (const engine::LogCapture::Entry& entry : log.Entries())
    if (entry.text.find("TriggerInterstitialEvent") != std::string::npos) ++count;
  return count;
}

}  // namespace gametest
