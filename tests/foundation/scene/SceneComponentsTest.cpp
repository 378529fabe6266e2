// Instanced-asset owners, scene-bound hidden objects, asset helpers, tag
// registry, expressions and the serialisable vector.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Delegate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "foundation/scene/AssetUtils.h"
#include "foundation/scene/ExpressionValue.h"
#include "foundation/scene/GameTagsHub.h"
#include "foundation/scene/HideAndDontSaver.h"
#include "foundation/scene/InstancedAssetsDestroyer.h"
#include "foundation/scene/SerializableVector2.h"
#include "tests/support/EngineFixture.h"

namespace {

// Exercises small scene helpers against a running engine. The lifetime tests hold engine::Ref
// handles, which turn false once their object is destroyed, and then count the subscribers left on
// the scene manager's events. The scene tests load and unload scenes through registered builders
// and compare what was announced or removed. The tag, expression and vector tests at the end need
// no engine and use plain TEST.
class SceneComponentsTest : public testsupport::EngineTest {};

// An empty component type of the test's own, so a search for it finds nothing but what the test
// created.
class Marker : public engine::Behaviour {};

TEST_F(SceneComponentsTest, InstancedAssetsDieWithTheirOwner) {
  auto* go = engine::GameObject::Create("owner");
  auto* owner = go->AddComponent<InstancedAssetsDestroyer>();
  // AddObject takes over the unique_ptr and hands back a plain pointer for use; from here the
  // component decides how long the texture lives.
  engine::Texture2D* texture = owner->AddObject(std::make_unique<engine::Texture2D>(4, 4));
  const engine::Ref<engine::Texture2D> handle(texture);
  // A null asset gives null back and is not stored, so the list still holds one entry.
  EXPECT_EQ(owner->AddObject(std::unique_ptr<engine::Texture2D>()), nullptr);
  EXPECT_EQ(owner->instancedObjects.size(), 1u);
  EXPECT_TRUE(handle);
  // Destroys the component and not its game object, which is enough to take the texture along.
  engine::DestroyImmediate(owner);
  EXPECT_FALSE(handle);
}

TEST_F(SceneComponentsTest, HideAndDontSaverGoesWithTheSceneItWasMadeIn) {
  // Remembered now, because the active scene is a different one by the end of the test.
  engine::Scene* home = engine().scenes().activeScene();
  auto* keeper = engine::GameObject::Create("keeper");
  engine::GameObject::Create("child a", keeper->transform());
  engine::GameObject::Create("child b", keeper->transform());
  const engine::Ref<TarsinExtra::HideAndDontSaver> hidden(TarsinExtra::HideAndDontSaver::Set(keeper));
  engine::DontDestroyOnLoad(keeper);  // the object outlives its scene...
  engine().scenes().RegisterBuilder("next", [](engine::Scene&) {});
  // Additive, so that home stays loaded and can be unloaded by hand in the next step.
  engine().scenes().LoadScene("next", engine::LoadSceneMode::Additive);
  engine().scenes().UnloadScene(home);
  EXPECT_FALSE(hidden);  // ...but the component removed itself, with the children
  EXPECT_EQ(keeper->childCount(), 0u);
  // A subscriber left behind would be called on a component that no longer exists.
  EXPECT_EQ(engine().scenes().sceneUnloaded.Count(), 0u);
}

TEST_F(SceneComponentsTest, HideAndDontSaverGoesWhenTheActiveSceneLeavesItsScene) {
  engine::SceneManager& scenes = engine().scenes();
  engine::Scene* home = scenes.activeScene();
  auto* keeper = engine::GameObject::Create("keeper");
  engine::GameObject::Create("child", keeper->transform());
  const engine::Ref<TarsinExtra::HideAndDontSaver> atHome(TarsinExtra::HideAndDontSaver::Set(keeper));
  // Declared before the builder, which captures it by reference and fills it while LoadScene runs.
  engine::Ref<TarsinExtra::HideAndDontSaver> aside;
  scenes.RegisterBuilder("side", [&aside](engine::Scene&) {
    // Set runs while home is still the active scene, yet the new component must be tied to the
    // side scene its object was built in.
    aside = TarsinExtra::HideAndDontSaver::Set(engine::GameObject::Create("aside"));
  });
  engine::Scene* side = scenes.LoadScene("side", engine::LoadSceneMode::Additive);
  ASSERT_TRUE(aside);
  EXPECT_TRUE(atHome);  // an additive load keeps the active scene
  // One subscription for each of the two components.
  EXPECT_EQ(scenes.activeSceneChanged.Count(), 2u);

  scenes.SetActiveScene(side);  // away from home, toward the side scene
  EXPECT_FALSE(atHome);
  EXPECT_EQ(keeper->childCount(), 0u);
  EXPECT_TRUE(aside);
  // Setting the scene that is already active raises no event, so nothing is removed.
  scenes.SetActiveScene(side);  // no change
  EXPECT_TRUE(aside);
  // Now the active scene leaves the side scene, and the second component goes as the first one
  // did.
  scenes.SetActiveScene(home);
  EXPECT_FALSE(aside);
  EXPECT_EQ(scenes.activeSceneChanged.Count(), 0u);
  EXPECT_EQ(scenes.sceneUnloaded.Count(), 0u);
}

TEST_F(SceneComponentsTest, ActiveSceneChangesAreAnnouncedOncePerChange) {
  engine::SceneManager& scenes = engine().scenes();
  std::vector<std::string> heard;
  // Either side of a change can be null, when there was no scene before or none is left after.
  const auto name = [](const engine::Scene* scene) { return scene ? scene->name() : std::string("none"); };
  // Kept in a variable because the same delegate is needed again to unsubscribe at the end.
  const auto changed = engine::Delegate<void(engine::Scene*, engine::Scene*)>::FromCallable(
      [&](engine::Scene* previous, engine::Scene* next) { heard.push_back(name(previous) + ">" + name(next)); });
  const auto loaded = engine::Delegate<void(engine::Scene*, engine::LoadSceneMode)>::FromCallable(
      [&](engine::Scene* scene, engine::LoadSceneMode) { heard.push_back("loaded " + scene->name()); });
  scenes.activeSceneChanged += changed;
  scenes.sceneLoaded += loaded;
  for (const char* scene : {"a", "b"}) scenes.RegisterBuilder(scene, [](engine::Scene&) {});

  // Home stays active, so this announces the load and no change.
  engine::Scene* a = scenes.LoadScene("a", engine::LoadSceneMode::Additive);
  scenes.SetActiveScene(a);
  scenes.SetActiveScene(a);
  // Unloading the active scene hands over to the one still loaded, heard as "a>Untitled".
  scenes.UnloadScene(a);
  scenes.LoadScene("b", engine::LoadSceneMode::Single);  // unloads "Untitled" on the way: still one change
  // The last scene goes, so the change is announced toward null: "b>none".
  scenes.UnloadScene(scenes.activeScene());
  scenes.LoadScene("a", engine::LoadSceneMode::Additive);  // the only scene becomes the active one
  // When a load also changes the active scene, the change is heard before the load: "none>b" comes
  // ahead of "loaded b".
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded a", "Untitled>a", "a>Untitled", "none>b", "loaded b", "b>none",
                                              "none>a", "loaded a"}));
  scenes.activeSceneChanged -= changed;  // the engine outlives `heard`
  scenes.sceneLoaded -= loaded;
}

TEST_F(SceneComponentsTest, HideAndDontSaverClearsChildrenAndUnsubscribesWhenDestroyed) {
  auto* keeper = engine::GameObject::Create("keeper");
  engine::GameObject::Create("child", keeper->transform());
  auto* hidden = TarsinExtra::HideAndDontSaver::Set(keeper);
  // Set subscribes the component to both scene events at once; destroying it has to undo both.
  EXPECT_EQ(engine().scenes().sceneUnloaded.Count(), 1u);
  EXPECT_EQ(engine().scenes().activeSceneChanged.Count(), 1u);
  // Destroying the component by hand must clean up just as a scene change does.
  engine::DestroyImmediate(hidden);
  EXPECT_EQ(keeper->childCount(), 0u);
  EXPECT_EQ(engine().scenes().sceneUnloaded.Count(), 0u);
  EXPECT_EQ(engine().scenes().activeSceneChanged.Count(), 0u);
  // No object to attach to gives null and no component.
  EXPECT_EQ(TarsinExtra::HideAndDontSaver::Set(nullptr), nullptr);
}

TEST_F(SceneComponentsTest, AssetPathsAgainstTheDataFolder) {
  using TarsinExtra::AssetUtils;
  // The conversions work against this folder, which itself ends in "Assets"; that name must not
  // appear twice in an absolute path.
  engine::Application::State().persistentDataPath = "/home/u/Project/Assets";
  EXPECT_EQ(AssetUtils::ConvertPathToAbsolute("Assets/Tex/a.png"), "/home/u/Project/Assets/Tex/a.png");
  EXPECT_EQ(AssetUtils::ConvertPathToRelative("/home/u/Project/Assets/Tex/a.png"), "Assets/Tex/a.png");
  // The last "Assets" folder in the path counts, so everything up to "old/" is dropped.
  EXPECT_EQ(AssetUtils::ConvertPathToRelative("/mnt/Assets/old/Assets/y.png"), "Assets/y.png");
  // A path without an "Assets" folder comes back unchanged.
  EXPECT_EQ(AssetUtils::ConvertPathToRelative("/nowhere/y.png"), "/nowhere/y.png");
}

TEST_F(SceneComponentsTest, FindAllAssetsIncludesSwitchedOffObjects) {
  using TarsinExtra::AssetUtils;
  auto* on = engine::GameObject::Create("on");
  Marker* a = on->AddComponent<Marker>();
  auto* off = engine::GameObject::Create("off", on->transform());
  Marker* b = off->AddComponent<Marker>();
  // Switched off itself, under a parent that stays active.
  off->SetActive(false);
  auto* kept = engine::GameObject::Create("kept");
  Marker* c = kept->AddComponent<Marker>();
  // Moves the object out of the active scene, so the search has to look among the kept objects
  // too.
  engine::DontDestroyOnLoad(kept);
  // Scene objects come first, parent before child, and kept objects last.
  EXPECT_EQ(AssetUtils::FindAllAssetComponents<Marker>(), (std::vector<Marker*>{a, b, c}));
  EXPECT_EQ(AssetUtils::FindAllAssets<engine::GameObject>().size(), 3u);
}

TEST_F(SceneComponentsTest, PixelsOfATextureNoLongerReadable) {
  engine::Texture2D texture(2, 1);
  texture.SetPixel(0, 0, engine::Color(1, 0, 0, 1));
  texture.SetPixel(1, 0, engine::Color(0, 0, 1, 0.2f));
  // Read while the texture is still readable. Comparing with this copy and not with the colors set
  // above keeps any rounding in storage out of the check.
  const std::vector<engine::Color> before = texture.GetPixels();
  // The second argument gives up the readable pixels, as the assertion below confirms.
  texture.Apply(false, true);
  ASSERT_FALSE(texture.isReadable());
  EXPECT_EQ(TarsinExtra::AssetUtils::GetTexturePixelsSafe(&texture), before);
  // A null texture gives an empty list.
  EXPECT_TRUE(TarsinExtra::AssetUtils::GetTexturePixelsSafe(nullptr).empty());
}

TEST(GameTagsHubTest, TagsOfTheRegisteredGetter) {
  // The registry is shared by the whole process, so it is emptied before and after; otherwise
  // getters would carry over between tests.
  GameTagsHub::ResetForTests();
  // Static, because the getter returns its address and captures nothing.
  static const TarsinExtra::TagList woods{{"oak", "pine"}};
  GameTagsHub::Getters()["wood"] = [] { return &woods; };
  // The cast gives the lambda a pointer return type; a bare nullptr would make it std::nullptr_t.
  GameTagsHub::Getters()["none"] = [] { return static_cast<const TarsinExtra::TagList*>(nullptr); };
  // The name is registered but holds no function to call. It must read as no tags, like a missing
  // name.
  GameTagsHub::Getters()["empty"] = {};
  EXPECT_EQ(GameTagsHub::GetAllTags("wood"), (std::vector<std::string>{"oak", "pine"}));
  EXPECT_TRUE(GameTagsHub::GetAllTags("none").empty());
  EXPECT_TRUE(GameTagsHub::GetAllTags("empty").empty());
  EXPECT_TRUE(GameTagsHub::GetAllTags("missing").empty());
  GameTagsHub::ResetForTests();
}

TEST(ExpressionValueTest, EvaluatesWithXBoundAsAVariable) {
  struct Case {
    const char* expression;
    float x;
    float expected;
  };
  // Whatever can't be evaluated gives 0, the empty expression included.
  const std::vector<Case> cases = {
      {"2*x+1", 3, 7},     {"x^2", -3, 9},  // pasting "-3" into the text would give -9
      {"exp(x)", 0, 1},                     // a function name holding an x
      {"max(x, 2)", 5, 5}, {"2*(", 1, 0},   // unparsable
      {"y+1", 1, 0},                        // an unknown variable
      {"", 4, 0},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(TarsinExtra::ExpressionValue::GetValue(c.expression, c.x), c.expected) << c.expression;
  const TarsinExtra::ExpressionValue value{"x/4"};
  // The member form keeps the expression and takes just x: 2 / 4 = 0.5.
  EXPECT_FLOAT_EQ(value.GetValue(2), 0.5f);
}

TEST(SerializableVector2Test, ConvertsBothWays) {
  // Written as copy initialisation on purpose: it compiles only while the conversion is implicit.
  // The next line asks the same of the way back.
  const TarsinExtra::SerializableVector2 stored = engine::Vector2(1.5f, -2);
  const engine::Vector2 back = stored;
  // 1.5 and -2 are exact in binary, so plain equality is enough.
  EXPECT_EQ(back, engine::Vector2(1.5f, -2));
  EXPECT_EQ(stored.Vector2(), back);
}

}  // namespace
