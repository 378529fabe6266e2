/*
 * Drives the preload step that follows a scene load, once through the installed load hook and then
 * by direct calls, and judges it by its log lines and by whether a SoundManager exists. The
 * fixture holds the scenes, a log and a temporary folder whose PreloadObjects.json can stand in
 * front of the shipped one. Resources are cached, so the cache is cleared before a new list is
 * written and the hook is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "framework/sound/SoundManager.h"
#include "game/launch/Initialization.h"
#include "game/launch/PreloadObjectsResource.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;
using TarsinExtra::PreloadObjectsResource;

constexpr const char* kPreloadLine = "<color=#FF00FF>Core: </color>Preloading 1 objects";

class PreloadObjectsTest : public testsupport::EngineTest {
 protected:
  // SoundManager keeps static state, so it is reset on both sides of a test. The builders are
  // registered here because LoadScene finds its scenes by these names.
  PreloadObjectsTest() {
    SoundManager::ResetForTests();
    for (const char* name : {"Scenes/One", "Scenes/Two"})
      engine().scenes().RegisterBuilder(name, [](engine::Scene&) { engine::GameObject::Create("Scenery"); });
  }
  ~PreloadObjectsTest() override {
    engine().Shutdown();
    SoundManager::ResetForTests();
    engine::Resources::ResetRoots();
  }

  // "PreloadObjects" read from this text, in front of the shipped assets.
  void UseAsset(const std::string& json) {
    // Roots are put in front of those already set, so a second call in one test leaves the folder
    // listed twice, with the newest file still found first.
    folder.Write("PreloadObjects.json", json);
    std::vector<std::filesystem::path> roots{folder.path()};
    for (const auto& root : engine::Resources::Roots()) roots.push_back(root);
    engine::Resources::SetRoots(roots);
  }

  // Counts entries, not occurrences: a text that holds the part twice adds one.
  std::size_t Count(std::string_view part) const {
    std::size_t n = 0;
    for (const auto& entry : log.Entries()) n += entry.text.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  testsupport::TempFolder folder;
};

TEST_F(PreloadObjectsTest, TheShippedListMakesOneSoundManagerAfterTheFirstSceneOnly) {
  // The hook must be in place before the first load, since that load is what triggers it.
  TarsinExtra::Initialization::InstallLoadHooks(engine().scenes());
  EXPECT_EQ(engine::FindObjectOfType<SoundManager>(true), nullptr) << "nothing before a scene has loaded";
  engine().scenes().LoadScene("Scenes/One");
  SoundManager* sound = SoundManager::Instance();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(Count(kPreloadLine), 1u);

  engine().scenes().LoadScene("Scenes/Two");
  Step();
  EXPECT_EQ(engine::FindObjectsOfType<SoundManager>(true).size(), 1u) << "the hook runs once";
  EXPECT_EQ(SoundManager::Instance(), sound) << "kept across the load";
  EXPECT_EQ(Count("Preloading"), 1u);
}

TEST_F(PreloadObjectsTest, NothingListedMakesNothingAndLogsNothing) {
  for (const char* json : {"{}", R"({"isOn": true, "preloadObjects": []})", R"({"isOn": false})"}) {
    engine::Resources::ClearCache();
    UseAsset(json);
    log.Clear();
    PreloadObjectsResource::OnAfterSceneLoadRuntimeMethod();
    EXPECT_EQ(log.Entries().size(), 0u) << json;
    EXPECT_EQ(engine::FindObjectOfType<SoundManager>(true), nullptr) << json;
  }
}

TEST_F(PreloadObjectsTest, BadListsFailAtLoadNamingTheFileTheFieldAndTheLimit) {
  std::string tooMany = R"({"preloadObjects": [)";
  // The bound is inclusive on purpose: i runs from 0 to 32, giving 33 names, one over the limit.
  for (std::size_t i = 0; i <= PreloadObjectsResource::MaxObjects; ++i)
    tooMany += i ? R"(, "SoundManager")" : R"("SoundManager")";
  tooMany += "]}";
  struct Case {
    std::string json;
    std::vector<std::string> parts;  // what the error names
  };
  for (const Case& c : {Case{R"({"preloadObjects": ["SoundManager", "Dragon"]})",
                             {"PreloadObjects.json", "preloadObjects[1]", "\"Dragon\"", "\"SoundManager\""}},
                        Case{R"({"preloadObjects": [3]})", {"PreloadObjects.json", "preloadObjects[0]"}},
                        Case{tooMany, {"PreloadObjects.json", "preloadObjects", "33 objects", "limit of 32"}}}) {
    engine::Resources::ClearCache();
    UseAsset(c.json);
    log.Clear();
    PreloadObjectsResource::OnAfterSceneLoadRuntimeMethod();
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.json;
    for (const std::string& part : c.parts) EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
    EXPECT_EQ(Count("Preloading"), 0u);
    // The first case starts with a valid name, so this also shows that a bad list is refused
    // whole, not preloaded up to the bad entry.
    EXPECT_EQ(engine::FindObjectOfType<SoundManager>(true), nullptr);
  }
}

}  // namespace
