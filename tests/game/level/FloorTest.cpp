// The floor: which material a level gets, which look's set is in use, what a
// malformed floor asset reports, the completion highlight's fade, and the
// shipped floors.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "game/level/Floor.h"
#include "game/level/FloorResources.h"
#include "services/remoteconfig/RemoteConfiguration.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/GameConfig.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Resources;
using nlohmann::json;
using Force = GameConfig::BGABForce;

// One floor material record as the asset file spells it. The doubled braces matter: a list of key
// and value pairs becomes a JSON object, which is what floats and textures have to be.
json Material(const std::string& texture) {
  return {{"shader", "Standard/Lit"}, {"floats", {{"_Smoothness", 0.2}}}, {"textures", {{"_MainTex", texture}}}};
}

// Starting from an explicit array makes Set(0) an empty list; a default json value would be null,
// which is a different input for the loader.
json Set(int count) {
  json set = json::array();
  for (int i = 0; i < count; ++i) set.push_back(Material("Looks/floor"));
  return set;
}

json Asset(int countA, int countB) { return {{"floorMaterials_A", Set(countA)}, {"floorMaterials_B", Set(countB)}}; }

class FloorTest : public testsupport::EngineTest {
 protected:
  // The roots are replaced, not extended, so a floor asset or texture can come from this folder
  // alone. That is why the game configuration is copied in as well, and why a small picture is
  // encoded here for the materials to name.
  FloorTest() {
    RemoteConfiguration::ResetForTests();
    engine::Texture2D picture(4, 4);
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    folder.Write("Looks/floor.png", std::string(png.begin(), png.end()));
    WriteConfig(Force::None);
    Resources::SetRoots({folder.path()});
  }
  ~FloorTest() override { RemoteConfiguration::ResetForTests(); }

  // The shipped tuning asset with the floor look forced as asked.
  void WriteConfig(Force force) {
    // One field of a parsed copy is changed, so the rest of the configuration keeps its shipped
    // values. The cache is cleared at the end, or a configuration loaded earlier would go on
    // deciding the look.
    std::ifstream in(std::filesystem::path(WOODPIECE_SOURCE_ASSETS) / "GameConfig.json");
    json config = json::parse(in);
    config["backgroundABForce"] = std::string(GameConfig::NameOf(force));
    folder.Write("GameConfig.json", config.dump());
    Resources::ClearCache();
  }

  // Writes the asset and loads it afresh. The result is null when the asset is refused, so callers
  // check it before use, with Resources::LastError() as the explanation.
  FloorResources* Load(const json& asset) {
    folder.Write("FloorResources.json", asset.dump());
    Resources::ClearCache();
    return FloorResources::Instance();
  }

  // A floor below a level root playing the given level, with a material of its own.
  Floor* MakeFloor(int playIndex) {
    // The play index sits on the parent object, not on the floor, so Setup has to find it through
    // the hierarchy. The index must be set before Setup runs.
    GameObject* rootObject = GameObject::Create("level");
    rootObject->AddComponent<LevelRootBase>()->playIndex = playIndex;
    GameObject* floorObject = GameObject::Create("floor", rootObject->transform());
    Floor* floor = floorObject->AddComponent<Floor>();
    floor->mr = floorObject->AddComponent<engine::MeshRenderer>();
    // The fixture owns this material while the renderer receives a plain pointer, so it lasts
    // until the next MakeFloor call replaces it. Its name is what lets a test tell an untouched
    // renderer from one that Setup changed.
    own = std::make_unique<engine::Material>("Standard/Lit");
    own->SetName("own");
    floor->mr->SetSharedMaterial(own.get());
    return floor;
  }

  // Reports the outcome as a name: an entry such as "floorMaterials_A[1]" when Setup assigned one,
  // "own" when it left the renderer alone, and "none" if the renderer ended up without a material.
  // Setup acts at once, so no frame has to run.
  std::string FloorMaterialAfterSetup(int playIndex) {
    Floor* floor = MakeFloor(playIndex);
    floor->Setup();
    const engine::Material* material = floor->mr->sharedMaterial();
    return material ? material->name() : "none";
  }

  testsupport::TempFolder folder;
  std::unique_ptr<engine::Material> own;
};

TEST_F(FloorTest, TheMaterialChangesAfterThreeLevelsThenEveryFourCycledOverTheSet) {
  struct Case {
    int playIndex;
    int materials;
    int entry;
  };
  // For the ordinary indices the step is (playIndex + 1) / 4 in whole numbers, and the entry is
  // that step modulo the set size. Index 10 gives 11 / 4 = 2, entry 2 of three; index 11 gives
  // step 3, which wraps to entry 0 of three but is entry 1 of two. Negative indices stay at step
  // 0, so the modulo never sees a negative number.
  const std::vector<Case> cases{
      {0, 3, 0}, {2, 3, 0}, {3, 3, 1}, {6, 3, 1}, {7, 3, 2}, {10, 3, 2}, {11, 3, 0},  // three materials
      {3, 2, 1}, {6, 2, 1}, {7, 2, 0}, {11, 2, 1}, {14, 2, 1}, {15, 2, 0},            // two
      {0, 1, 0}, {11, 1, 0},                                                           // one
      // No level behind the floor, and the ends of the range.
      {-1, 3, 0}, {INT_MIN, 3, 0}, {INT_MAX, 3, 536870912 % 3},
      // Far out the product rounds in single precision: step 8388608, where
      // exact arithmetic would give 8388609 and so the other material.
      {33554435, 2, 0},
  };
  for (const Case& c : cases) {
    // Set B has a single material here, so taking the wrong set would show up in the name as well
    // as in the index.
    ASSERT_NE(Load(Asset(c.materials, 1)), nullptr) << Resources::LastError();
    RemoteConfiguration::Instance().SetKeyCached(RemoteConfiguration::BackgroundColorKey, "Cartoon");
    EXPECT_EQ(FloorMaterialAfterSetup(c.playIndex), "floorMaterials_A[" + std::to_string(c.entry) + "]")
        << "playIndex " << c.playIndex << " with " << c.materials << " materials";
  }
  // Checks the step on its own, since the modulo above could hide a wrong step that happens to
  // land on the same entry.
  EXPECT_EQ(Floor::MaterialStep(33554435), 8388608);
  EXPECT_EQ(Floor::MaterialStep(INT_MIN), 0);
}

// The choice is checked at three levels: the set the loaded asset hands out, the static rule that
// takes the force and whether the remote value is "Real", and the material that a floor really
// receives.
TEST_F(FloorTest, AForcedLookWinsOverTheRemoteChoiceAndOtherwiseTheRemoteDecides) {
  struct Case {
    Force force;
    const char* remote;  // the background choice the remote configuration reports
    const char* set;
  };
  const std::vector<Case> cases{
      {Force::None, "Real", "B"},    {Force::None, "Cartoon", "A"},    {Force::None, "", "A"},
      {Force::Cartoon, "Real", "A"}, {Force::Cartoon, "Cartoon", "A"}, {Force::Real, "Cartoon", "B"},
      {Force::Real, "Real", "B"},
  };
  for (const Case& c : cases) {
    WriteConfig(c.force);
    FloorResources* floors = Load(Asset(2, 2));
    ASSERT_NE(floors, nullptr) << Resources::LastError();
    // The reset drops the value cached by the previous case, so each row starts from the same
    // remote state.
    RemoteConfiguration::ResetForTests();
    RemoteConfiguration::Instance().SetKeyCached(RemoteConfiguration::BackgroundColorKey, c.remote);
    const std::string label = std::string(GameConfig::NameOf(c.force)) + " x '" + c.remote + "'";
    const bool b = std::string(c.set) == "B";
    // Addresses are compared because both sets hold two materials built from the same record, so
    // comparing contents would not tell them apart.
    EXPECT_EQ(&floors->floorMaterials(), b ? &floors->floorMaterials_B : &floors->floorMaterials_A) << label;
    EXPECT_EQ(FloorResources::UsesSetB(c.force, std::string(c.remote) == "Real"), b) << label;
    // Play index 3 is step 1, so with two materials the expected entry is 1. A floor that ignored
    // either the look or the index would fail here.
    EXPECT_EQ(FloorMaterialAfterSetup(3), std::string("floorMaterials_") + c.set + "[1]") << label;
  }
}

TEST_F(FloorTest, WithoutTheRemoteValueTheDefaultChoiceGivesTheWoodFloor) {
  // Nothing pinned or fetched: the remote default "Real" stands.
  FloorResources* floors = Load(Asset(1, 1));
  ASSERT_NE(floors, nullptr) << Resources::LastError();
  EXPECT_EQ(&floors->floorMaterials(), &floors->floorMaterials_B);
}

TEST_F(FloorTest, AnEmptySetOrAMissingAssetKeepsTheCurrentMaterial) {
  // The chosen set A is empty while B has two materials, so this also shows that an empty set does
  // not borrow from the other look.
  ASSERT_NE(Load(Asset(0, 2)), nullptr) << Resources::LastError();
  RemoteConfiguration::Instance().SetKeyCached(RemoteConfiguration::BackgroundColorKey, "Cartoon");
  for (int playIndex : {0, 3, 11}) EXPECT_EQ(FloorMaterialAfterSetup(playIndex), "own") << playIndex;

  std::filesystem::remove(folder.path() / "FloorResources.json");
  // Deleting the file is not enough: without clearing the cache the asset loaded above would still
  // be served and the missing file would go unnoticed. The log is emptied next so that the error
  // found below comes from this Setup.
  Resources::ClearCache();
  log.Clear();
  EXPECT_EQ(FloorMaterialAfterSetup(5), "own");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "FloorResources"));
}

TEST_F(FloorTest, AFloorOutsideALevelUsesTheFirstMaterial) {
  ASSERT_NE(Load(Asset(3, 3)), nullptr) << Resources::LastError();
  RemoteConfiguration::Instance().SetKeyCached(RemoteConfiguration::BackgroundColorKey, "Cartoon");
  // No parent and no LevelRootBase, so Setup finds no play index and has to fall back to step 0.
  // The renderer starts without a material of the test's own, which is why the null check comes
  // before the name is read.
  GameObject* go = GameObject::Create("floor");
  Floor* floor = go->AddComponent<Floor>();
  floor->mr = go->AddComponent<engine::MeshRenderer>();
  floor->Setup();
  ASSERT_NE(floor->mr->sharedMaterial(), nullptr);
  EXPECT_EQ(floor->mr->sharedMaterial()->name(), "floorMaterials_A[0]");
}

TEST_F(FloorTest, MaterialsCarryTheirShaderValuesAndTextures) {
  json asset = Asset(1, 1);
  // Colour is an optional part of the record: the other assets here leave it out and still load.
  asset["floorMaterials_B"][0]["color"] = {{"r", 0.5}, {"g", 0.25}, {"b", 1}, {"a", 1}};
  FloorResources* floors = Load(asset);
  ASSERT_NE(floors, nullptr) << Resources::LastError();
  const engine::Material& b = *floors->floorMaterials_B[0];
  EXPECT_EQ(b.shader()->name(), "Standard/Lit");
  EXPECT_FLOAT_EQ(b.GetFloat("_Smoothness"), 0.2f);
  EXPECT_FLOAT_EQ(b.color().g, 0.25f);
  // The same pointer, not merely an equal picture: the material shares the texture that a direct
  // load by name returns. The next check asks the same of the asset itself, whose second request
  // must not build another instance.
  EXPECT_EQ(b.mainTexture(), Resources::Load<engine::Texture2D>("Looks/floor"));
  EXPECT_EQ(FloorResources::Instance(), floors);
}

// Each change breaks one thing in an otherwise valid asset of two materials per set. The expected
// field is a path into the JSON, with the index or property where reading failed, so the second
// material of set B is reported as floorMaterials_B[1] and its texture as .textures._MainTex below
// it.
TEST_F(FloorTest, MalformedAssetsNameTheFileAndTheField) {
  struct Case {
    const char* name;
    void (*change)(json&);
    const char* field;
    const char* what;
  };
  // The changes are captureless lambdas, which convert to the plain function pointers in Case. A
  // fault in a shader that has no _MainTex is reported at the shader field, not at the texture.
  // The last row uses 65 materials, one above the limit.
  const std::vector<Case> cases{
      {"missing set", [](json& a) { a.erase("floorMaterials_B"); }, "'floorMaterials_B'", "missing required field"},
      {"set that is no list", [](json& a) { a["floorMaterials_A"] = json::object(); }, "'floorMaterials_A'",
       "expected an array"},
      {"material that is no record", [](json& a) { a["floorMaterials_A"][1] = "Standard/Lit"; },
       "'floorMaterials_A[1]'", "expected an object"},
      {"unknown shader", [](json& a) { a["floorMaterials_B"][0]["shader"] = "Floor/Shiny"; },
       "'floorMaterials_B[0].shader'", "'Floor/Shiny' is not a shader"},
      {"shader without a main texture", [](json& a) { a["floorMaterials_A"][0]["shader"] = "Unlit/Color"; },
       "'floorMaterials_A[0].shader'", "has no property _MainTex"},
      {"unknown texture", [](json& a) { a["floorMaterials_B"][1]["textures"]["_MainTex"] = "Looks/none"; },
       "'floorMaterials_B[1].textures._MainTex'", "Looks/none"},
      {"null texture", [](json& a) { a["floorMaterials_A"][0]["textures"]["_MainTex"] = nullptr; },
       "'floorMaterials_A[0].textures._MainTex'", "must name a texture"},
      {"texture for a property the shader lacks",
       [](json& a) { a["floorMaterials_A"][1]["textures"]["_DetailTex"] = "Looks/floor"; },
       "'floorMaterials_A[1].textures._DetailTex'", "has no property _DetailTex"},
      {"float for a property the shader lacks", [](json& a) { a["floorMaterials_B"][0]["floats"]["_Glow"] = 1; },
       "'floorMaterials_B[0].floats._Glow'", "has no property _Glow"},
      {"too many materials", [](json& a) { a["floorMaterials_B"] = Set(65); }, "'floorMaterials_B'", "at most 64"},
  };
  for (const Case& c : cases) {
    json asset = Asset(2, 2);
    c.change(asset);
    log.Clear();
    EXPECT_EQ(Load(asset), nullptr) << c.name;
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty()) << c.name;
    // The last error is the one inspected, since one failed load may log more than one message.
    const std::string& error = errors.back();
    EXPECT_NE(error.find("FloorResources.json"), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << c.name << ": " << error;
  }
}

// Fixture for the completion highlight: a floor with a sprite on a child object that starts
// switched off, so that a test can see ShowSpin switch it on. No level, material or asset is
// involved.
class FloorSpinTest : public testsupport::EngineTest {
 protected:
  FloorSpinTest() {
    GameObject* go = GameObject::Create("floor");
    floor = go->AddComponent<Floor>();
    GameObject* spinObject = GameObject::Create("spin", go->transform());
    floor->spin = spinObject->AddComponent<engine::SpriteRenderer>();
    // The sprite's tint stays; only its alpha fades.
    floor->spin->SetColor(engine::Color(1.0f, 0.8f, 0.3f, 0.9f));
    spinObject->SetActive(false);
  }

  float alpha() const { return floor->spin->color().a; }
  // Reads the highlight's own active flag, which does not depend on whether its parents are
  // active.
  bool shown() const { return floor->spin->gameObject()->activeSelf(); }

  Floor* floor = nullptr;
};

TEST_F(FloorSpinTest, ShowSpinFadesTheHighlightInToAQuarterOverHalfASecond) {
  // The highlight must be clear before any frame has run, or it would flash at its old alpha of
  // 0.9.
  floor->ShowSpin();
  EXPECT_TRUE(shown());
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  Run(15);  // a quarter second
  // The bounds are wide on purpose: they prove that the fade is under way at half time, neither
  // stuck at zero nor already finished, without fixing the shape of its curve.
  EXPECT_GT(alpha(), 0.05f);
  EXPECT_LT(alpha(), Floor::kSpinAlpha - 0.01f);
  // At 60 frames a second the total is now 32 frames, about 0.53 seconds, two frames past the end
  // so that rounding in the summed frame times cannot leave the fade unfinished.
  Run(17);  // past half a second
  EXPECT_NEAR(alpha(), Floor::kSpinAlpha, 1e-5f);
  // Another half second shows that the alpha holds at its end value and neither overshoots nor
  // starts again.
  Run(30);
  EXPECT_NEAR(alpha(), Floor::kSpinAlpha, 1e-5f);
  EXPECT_FLOAT_EQ(floor->spin->color().g, 0.8f);
  EXPECT_FLOAT_EQ(floor->spin->color().b, 0.3f);
}

TEST_F(FloorSpinTest, ShowingAgainRestartsTheFadeFromClear) {
  floor->ShowSpin();
  // Twenty frames are a third of a second, further along than the 15 frames given to the second
  // fade below. That difference is what makes the comparison with midway meaningful.
  Run(20);
  const float midway = alpha();
  ASSERT_GT(midway, 0.0f);
  floor->ShowSpin();
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  // The first fade is gone: after another quarter second the alpha is where
  // a fresh fade puts it, below where the old one was.
  Run(15);
  EXPECT_LT(alpha(), midway);
  Run(17);
  EXPECT_NEAR(alpha(), Floor::kSpinAlpha, 1e-5f);
}

TEST_F(FloorSpinTest, HideSpinSwitchesTheHighlightOff) {
  floor->ShowSpin();
  Run(40);
  floor->HideSpin();
  EXPECT_FALSE(shown());
  // Without a highlight nothing happens.
  floor->spin = nullptr;
  // Both calls must accept a missing sprite. The two frames afterwards give anything still
  // scheduled a chance to run while the pointer is null.
  floor->ShowSpin();
  floor->HideSpin();
  Run(2);
}

// Kept apart from FloorTest because it adds no folder and changes no roots, so the assets come
// from where the engine fixture finds them.
class ShippedFloorsTest : public testsupport::EngineTest {};

// The mean colour step between two columns (or rows) of a picture.
float MeanStep(const std::vector<engine::Color>& pixels, int width, int height, bool columns, int a, int b) {
  // Comparing two columns walks down the height, comparing two rows walks along the width. Pixels
  // are stored row by row, so with a width of 4, column 3 in row 2 is element 2 * 4 + 3 = 11.
  const int count = columns ? height : width;
  float sum = 0;
  for (int i = 0; i < count; ++i) {
    const engine::Color& p =
        pixels[columns ? static_cast<std::size_t>(i) * width + a : static_cast<std::size_t>(a) * width + i];
    const engine::Color& q =
        pixels[columns ? static_cast<std::size_t>(i) * width + b : static_cast<std::size_t>(b) * width + i];
    // The three colour differences are added, not averaged, so with channels from 0 to 1 a step
    // can reach 3. Alpha is left out.
    sum += std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b);
  }
  return sum / static_cast<float>(count);
}

// The shipped floors: both looks load with at least three materials, each
// with its own generated picture, and every picture tiles: the step across
// an edge (last column to first) is like the steps beside it, not a seam.
TEST_F(ShippedFloorsTest, BothLooksLoadAndTheirPicturesTile) {
  RemoteConfiguration::ResetForTests();
  FloorResources* floors = FloorResources::Instance();
  ASSERT_NE(floors, nullptr) << Resources::LastError();
  for (const FloorResources::MaterialSet* set : {&floors->floorMaterials_A, &floors->floorMaterials_B}) {
    ASSERT_GE(set->size(), 3u);
    for (std::size_t i = 0; i < set->size(); ++i) {
      const std::string& name = (*set)[i]->name();
      const engine::Texture2D* picture = (*set)[i]->mainTexture();
      ASSERT_NE(picture, nullptr) << name;
      // Compares against the earlier entries of the same set, which covers every pair once. The
      // two looks are not compared with each other.
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(picture, (*set)[j]->mainTexture()) << name;
      const std::vector<engine::Color> pixels = picture->GetPixels();
      const int w = picture->width(), h = picture->height();
      for (bool columns : {true, false}) {
        const int n = columns ? w : h;
        const float seam = MeanStep(pixels, w, h, columns, n - 1, 0);
        // The larger of the steps next to the two edges is the yardstick, so an edge that is busy
        // on one side does not count as a seam.
        const float beside =
            std::max(MeanStep(pixels, w, h, columns, n - 2, n - 1), MeanStep(pixels, w, h, columns, 0, 1));
        // The added 0.01 keeps a nearly flat picture from failing, as its neighbouring steps are
        // close to zero. With a neighbouring step of 0.03 the seam may be up to 0.07.
        EXPECT_LE(seam, 2.0f * beside + 0.01f) << name << (columns ? " left/right" : " top/bottom");
      }
    }
  }
}

}  // namespace
