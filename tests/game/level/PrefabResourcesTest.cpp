// The template names of "PrefabResources": the shipped one builds a level
// root; a name outside the table fails at load, naming the file and field.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelRoot.h"
#include "game/level/PrefabResources.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

// The two failure tests put their own PrefabResources.json into folder_ and point the resource
// roots there; the first test leaves the roots as they are and reads the asset found by default.
class PrefabResourcesTest : public testsupport::EngineTest {
 protected:
  // The roots are global, so they are reset after each test. This runs while folder_ still exists,
  // so they do not go on naming this test's folder for the tests that follow.
  void TearDown() override { engine::Resources::ResetRoots(); }
  testsupport::TempFolder folder_;
};

TEST_F(PrefabResourcesTest, TheShippedAssetNamesTheLevelRootTemplate) {
  const PrefabResources* prefabs = PrefabResources::TryInstance();
  ASSERT_NE(prefabs, nullptr);
  EXPECT_EQ(prefabs->levelRootPrefabName, "LevelRoot");
  // The builder is called on the next line, so it must have a target first.
  ASSERT_TRUE(static_cast<bool>(prefabs->levelRootPrefab));
  LevelRoot* root = prefabs->levelRootPrefab(nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->woodObject.get(), nullptr);
  EXPECT_NE(root->cam.get(), nullptr);
  EXPECT_FALSE(root->captureCam->gameObject()->activeSelf());
  EXPECT_EQ(root->tools().size(), 3u);
}

TEST_F(PrefabResourcesTest, AnUnknownTemplateNameFailsAtLoadNamingTheFileAndTheField) {
  folder_.Write("PrefabResources.json", R"({"levelRootPrefab": "Castle"})");
  engine::Resources::SetRoots({folder_.path()});
  EXPECT_EQ(PrefabResources::TryInstance(), nullptr);
  const std::string error = engine::Resources::LastError();
  EXPECT_NE(error.find("PrefabResources"), std::string::npos) << error;
  EXPECT_NE(error.find("levelRootPrefab"), std::string::npos) << error;
  EXPECT_NE(error.find("Castle"), std::string::npos) << error;
  // The quotes are part of the match: the error has to list the accepted name as a quoted value
  // beside the rejected one.
  EXPECT_NE(error.find("\"LevelRoot\""), std::string::npos) << "the known names: " << error;
}

TEST_F(PrefabResourcesTest, AMissingFieldFailsAtLoad) {
  // An empty object is still valid JSON, so the load fails on the absent field and not on parsing.
  folder_.Write("PrefabResources.json", "{}");
  engine::Resources::SetRoots({folder_.path()});
  EXPECT_EQ(PrefabResources::TryInstance(), nullptr);
  EXPECT_NE(engine::Resources::LastError().find("levelRootPrefab"), std::string::npos);
}

}  // namespace
