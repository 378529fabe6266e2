// The one-shot trim test and the build-time records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/resources/AssetError.h"
#include "game/debug/BuildConfiguration.h"
#include "game/debug/BuildSteps.h"
#include "game/debug/EditorTools.h"
#include "game/debug/ScriptingDefineResource.h"
#include "game/debug/Test.h"
#include "tests/support/EngineFixture.h"

namespace {

// Covers the trim component and the records and steps used at build time, from secrets and paths
// to platform variants and define switches. Tests that need game objects run on the engine
// fixture, the others as plain tests. The environment and the BuildConfiguration instance are
// shared by the whole process, so the tests that change them put them back.
class TrimTestTest : public testsupport::EngineTest {};

// The box spans the outermost visible pixels, both ends included: from (2, 1) to (5, 3) it is 5 -
// 2 + 1 = 4 wide and 3 - 1 + 1 = 3 high.
TEST_F(TrimTestTest, TrimKeepsTheVisibleBoxAsAPlainRgbaTexture) {
  engine::Texture2D from(8, 6, engine::TextureFormat::RGBA32, true);
  std::vector<engine::Color> clear(8 * 6, engine::Color(0, 0, 0, 0));
  from.SetPixels(clear);
  from.SetPixel(2, 1, engine::Color(1, 0, 0, 1));
  from.SetPixel(5, 3, engine::Color(0, 0, 1, 0.5f));
  from.Apply();
  // The leading :: is needed: inside a gtest fixture the plain name Test means the inherited
  // testing::Test.
  auto* test = engine::GameObject::Create("Test")->AddComponent<::Test>();
  // Only the address of a local texture is handed over, so it has to stay alive for each Trim()
  // that reads it.
  test->from = &from;
  test->Trim();
  ASSERT_NE(test->trim, nullptr);
  EXPECT_EQ(test->trim->width(), 4);
  EXPECT_EQ(test->trim->height(), 3);
  EXPECT_EQ(test->trim->format(), engine::TextureFormat::RGBA32);
  EXPECT_EQ(test->trim->mipmapCount(), 1) << "no mipmaps, whatever the source has";
  // Trimmed coordinates start at the box corner: (0, 0) was (2, 1) in the source, and (3, 2) below
  // was (5, 3).
  EXPECT_EQ(test->trim->GetPixel(0, 0), engine::Color(1, 0, 0, 1));
  // Half has no exact 8-bit value, 127/255 and 128/255 being the nearest, hence a tolerance of one
  // step.
  EXPECT_NEAR(test->trim->GetPixel(3, 2).a, 0.5f, 1.f / 255);

  from.SetPixels(clear);
  from.Apply();
  test->Trim();
  EXPECT_EQ(test->trim, nullptr) << "nothing visible, nothing trimmed; the old result is gone";
  test->from = nullptr;
  test->Trim();
  EXPECT_EQ(test->trim, nullptr);
}

TEST(BuildRecordsTest, TheAnalyticsSecretComesFromItsBuildSettingOnly) {
  GameAnalyticBuildCondition condition;
  // Filled in so that the empty result below also shows that the secret does not fall back on the
  // key.
  condition.key = "public-key";
  // The process id keeps the name clear of variables inherited from the surrounding environment.
  condition.secretSetting = "WOODPIECE_TEST_SECRET_" + std::to_string(::getpid());
  EXPECT_EQ(condition.Secret(), "") << "unset: no secret";
  ::setenv(condition.secretSetting.c_str(), "s3cr3t", 1);
  EXPECT_EQ(condition.Secret(), "s3cr3t");
  ::unsetenv(condition.secretSetting.c_str());
  // With no setting named there is nothing to look up, which counts as no secret rather than as an
  // error.
  condition.secretSetting.clear();
  EXPECT_EQ(condition.Secret(), "");
}

TEST(BuildRecordsTest, ConditionPathsAreJoinedToTheProjectFolder) {
  FolderBuildCondition folder{{}, "assets/Localization", false};
  FileBuildCondition file{{}, "assets/UITheme.json", true};
  EXPECT_EQ(folder.FullPath(), BuildToolUtils::ProjectPath() / "assets/Localization");
  // Needs the real file in the project folder, so this also proves that ProjectPath() points
  // there. The path is printed on failure.
  EXPECT_TRUE(std::filesystem::is_regular_file(file.FullPath())) << file.FullPath();
  EXPECT_EQ(BuildConfiguration::Platform, 11);
  BuildConfiguration& config = BuildConfiguration::Instance();
  config.variantsAndroid.push_back(BuildVariant{"android", {}, {folder}, {file}, {{{}, true, {true, "ADS"}}}});
  config.variantsIOS.push_back(BuildVariant{"ios"});
  // Each platform list received one variant, so a size of 1 shows that the two are not merged. The
  // check is fatal because element 0 is read next.
  ASSERT_EQ(config.CurrentPlatformVariants().size(), 1u);
  EXPECT_EQ(config.CurrentPlatformVariants()[0].name, "android");
  EXPECT_EQ(config.CurrentPlatformVariants()[0].flags[0].Name(), "ADS");
  // The instance is shared, so the variants added here must not reach another test. After the
  // reset it is asked for afresh instead of through the old reference.
  BuildConfiguration::ResetForTests();
  EXPECT_TRUE(BuildConfiguration::Instance().variantsAndroid.empty());
}

// "All" maps to no type at all, while the other entries hold a type index. A missing key makes
// at() throw, which fails the test.
TEST(BuildRecordsTest, TheInspectorTypeMapHasAllAndTheNineEngineTypes) {
  const auto& map = DependencyInspector::TypeMap();
  ASSERT_EQ(map.size(), 10u);
  EXPECT_FALSE(map.at("All").has_value());
  EXPECT_EQ(map.at("Texture"), std::type_index(typeid(engine::Texture2D)));
  EXPECT_EQ(map.at("GameObject"), std::type_index(typeid(engine::GameObject)));
  EXPECT_TRUE(PackageConfig().AdapterClassNames().empty());
}

class BuildStepsTest : public testsupport::EngineTest {};

TEST_F(BuildStepsTest, DisableForBuildSwitchesItsObjectOffOnlyWhenTheBuildAsks) {
  engine::GameObject* object = engine::GameObject::Create("Editor only");
  auto* step = object->AddComponent<DisableForBuild>();
  // Two whole frames pass, so a step that acted by itself on starting or updating would be caught.
  Run(2);
  EXPECT_TRUE(object->activeSelf()) << "the running game never calls it";
  step->OnPreprocessBuild();
  EXPECT_FALSE(object->activeSelf());
}

TEST(ScriptingDefineResourceTest, SwitchesAreOptionalAndABadOneNamesTheFileAndField) {
  TarsinExtra::ScriptingDefineResource defines;
  const std::string file = "ScriptingDefineResource.json";  // the reader keeps a reference to it
  const nlohmann::json some = {{"analytics", true}};
  engine::JsonReader reader(some, file);
  ReadAsset(reader, defines);
  EXPECT_TRUE(defines.analytics);
  // A field absent from the JSON leaves the switch off and raises no error.
  EXPECT_FALSE(defines.mediation);

  const nlohmann::json bad = {{"mediation", "yes"}};
  engine::JsonReader badReader(bad, file);
  try {
    ReadAsset(badReader, defines);
    // FAIL() returns from the test instead of throwing, so the handler below does not swallow it.
    FAIL() << "a text where a switch belongs was read";
  } catch (const engine::AssetError& error) {
    const std::string text = error.what();
    // Only the file and the field name are looked for, so the rest of the message may change
    // freely.
    EXPECT_NE(text.find("ScriptingDefineResource.json"), std::string::npos) << text;
    EXPECT_NE(text.find("mediation"), std::string::npos) << text;
  }
}

}  // namespace
