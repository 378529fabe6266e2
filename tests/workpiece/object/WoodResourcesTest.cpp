// The wood catalogue: what a malformed asset reports, how levels pick their
// bark and wood, the wood shapes' prepared masks, and the shipped asset.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/WoodResources.h"

namespace {

using engine::LogLevel;
using engine::Resources;
using engine::Texture2D;
using nlohmann::json;

// A braced list whose elements are pairs starting with a string becomes a JSON object, so this
// gives a record with two fields. The mask is named by its resource path, without the file ending.
json Shape(const std::string& guid, const std::string& mask) { return {{"guid", guid}, {"areaMask", mask}}; }

// The smallest catalogue the tests need, with each required field present. The special lists reuse
// pictures of the plain ones. Tests change a fresh copy, so an error can be traced to the one
// field they touched.
json ValidAsset() {
  return {
      {"woodShapes", {Shape("a", "Masks/a"), Shape("b", "Masks/b")}},
      {"specialWoodShapes", {Shape("s", "Masks/a")}},
      {"barkMat", {{"shader", "Standard/Lit"}, {"floats", {{"_Smoothness", 0.2}}}}},
      {"woodMat", {{"shader", "Woodpiece/Wood"}, {"color", {{"r", 1}, {"g", 0.5}, {"b", 0.5}, {"a", 1}}}}},
      {"barks", {"Looks/bark_0", "Looks/bark_1"}},
      {"woods", {"Looks/wood_0", "Looks/wood_1", "Looks/wood_2"}},
      {"specialBarkMat", {{"shader", "Standard/Lit"}}},
      {"specialWoodMat", {{"shader", "Woodpiece/Wood"}}},
      {"specialBarks", {"Looks/bark_0"}},
      {"specialWoods", {"Looks/wood_0"}},
  };
}

class WoodResourcesTest : public testsupport::EngineTest {
 protected:
  WoodResourcesTest() {
    for (const char* name : {"Masks/a", "Masks/b", "Looks/bark_0", "Looks/bark_1", "Looks/wood_0", "Looks/wood_1",
                             "Looks/wood_2"})
      WritePicture(name, engine::Color::white);
    // Its left half is transparent black and its right half opaque black, so no pixel is bright
    // enough to count as wood.
    WritePicture("Masks/clear", engine::Color(0, 0, 0, 0));
    // Resources are looked up in the temporary folder alone, where a name such as Masks/a stands
    // for Masks/a.png.
    Resources::SetRoots({folder.path()});
  }

  // A 4 x 4 mask: the left half of the given colour (white: wood), the right half black.
  void WritePicture(const std::string& name, engine::Color left) {
    Texture2D picture(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) picture.SetPixel(x, y, x < 2 ? left : engine::Color::black);
    // The picture is written as a real PNG, so loading it goes through the decoder as well. The
    // string is built from a range because the bytes may include zeros.
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    folder.Write(name + ".png", std::string(png.begin(), png.end()));
  }

  WoodResources* Load(const json& asset) {
    folder.Write("WoodResources.json", asset.dump());
    // Without this, Instance would return the catalogue read earlier and ignore the new file. It
    // also frees that catalogue, so pointers from a previous Load must not be used afterwards.
    Resources::ClearCache();
    return WoodResources::Instance();
  }

  testsupport::TempFolder folder;
};

TEST_F(WoodResourcesTest, MalformedAssetsNameTheFileAndTheField) {
  struct Case {
    const char* name;
    // The lambdas below capture nothing, which lets them convert to plain function pointers.
    void (*change)(json&);
    const char* field;
    const char* what;
  };
  // Each case spoils one field. The expected text names it by its full path, with the index for
  // list entries, such as 'woodShapes[1].areaMask' for the second shape. Missing, null and empty
  // values are told apart by their messages.
  const std::vector<Case> cases{
      {"missing texture list", [](json& a) { a.erase("woods"); }, "'woods'", "missing required field"},
      {"missing material", [](json& a) { a.erase("specialWoodMat"); }, "'specialWoodMat'", "missing required field"},
      {"empty bark list", [](json& a) { a["barks"] = json::array(); }, "'barks'", "must not be empty"},
      {"empty special woods", [](json& a) { a["specialWoods"] = json::array(); }, "'specialWoods'",
       "must not be empty"},
      {"empty shape list", [](json& a) { a["woodShapes"] = json::array(); }, "'woodShapes'", "must not be empty"},
      {"empty special shape list", [](json& a) { a["specialWoodShapes"] = json::array(); }, "'specialWoodShapes'",
       "must not be empty"},
      {"shape without mask", [](json& a) { a["woodShapes"][1].erase("areaMask"); }, "'woodShapes[1].areaMask'",
       "missing required field"},
      {"shape with a null mask", [](json& a) { a["woodShapes"][0]["areaMask"] = nullptr; },
       "'woodShapes[0].areaMask'", "must name a texture"},
      {"shape whose mask holds no wood", [](json& a) { a["specialWoodShapes"][0]["areaMask"] = "Masks/clear"; },
       "'specialWoodShapes[0].areaMask'", "no pixel inside the wood"},
      {"shape without guid", [](json& a) { a["specialWoodShapes"][0]["guid"] = ""; }, "'specialWoodShapes[0].guid'",
       "must not be empty"},
      {"null texture", [](json& a) { a["woods"][2] = nullptr; }, "'woods[2]'", "must name a texture"},
      {"unknown texture", [](json& a) { a["barks"][1] = "Looks/none"; }, "'barks[1]'", "Looks/none"},
      {"unknown shader", [](json& a) { a["barkMat"]["shader"] = "Woodpiece/Bark"; }, "'barkMat.shader'",
       "'Woodpiece/Bark' is not a shader"},
      {"wood shader without the workpiece's properties", [](json& a) { a["woodMat"]["shader"] = "Standard/Lit"; },
       "'woodMat.shader'", "has no property _IsInvert"},
      {"material that is no record", [](json& a) { a["barkMat"] = "Standard/Lit"; }, "'barkMat'",
       "expected an object"},
  };
  for (const Case& c : cases) {
    json asset = ValidAsset();
    c.change(asset);
    // Errors of the previous case would otherwise satisfy the checks of this one.
    log.Clear();
    // One bad field rejects the whole asset, and no half-filled catalogue is handed out.
    EXPECT_EQ(Load(asset), nullptr) << c.name;
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty()) << c.name;
    // The last error is the one that counts, since loading may log others before it.
    const std::string& error = errors.back();
    EXPECT_NE(error.find("WoodResources.json"), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(WoodResourcesTest, LoadsMaterialsTexturesAndShapes) {
  WoodResources* wood = Load(ValidAsset());
  ASSERT_NE(wood, nullptr) << Resources::LastError();
  // A second call returns the same object from the cache.
  EXPECT_EQ(WoodResources::Instance(), wood);
  ASSERT_EQ(wood->woodShapes.size(), 2u);
  EXPECT_EQ(wood->woodShapes[1].guid, "b");
  // The shape refers to the cached texture and does not load a copy of its own.
  EXPECT_EQ(wood->woodShapes[1].areaMask, Resources::Load<Texture2D>("Masks/b"));
  EXPECT_EQ(wood->woodMat->shader()->name(), "Woodpiece/Wood");
  EXPECT_FLOAT_EQ(wood->woodMat->color().g, 0.5f);
  EXPECT_FLOAT_EQ(wood->barkMat->GetFloat("_Smoothness"), 0.2f);
  EXPECT_EQ(wood->GetWoodMaterial(true), wood->specialWoodMat.get());
  EXPECT_EQ(wood->GetBarkMaterial(false), wood->barkMat.get());
  EXPECT_EQ(wood->woods.size(), 3u);
  // Both lists name the same picture, so they end up with the same texture.
  EXPECT_EQ(wood->specialBarks[0], wood->barks[0]);
}

TEST_F(WoodResourcesTest, BarkChangesEveryThirdLevelAndWoodEveryLevel) {
  WoodResources* wood = Load(ValidAsset());
  ASSERT_NE(wood, nullptr) << Resources::LastError();
  // With two barks the index is level / 3 % 2: level 5 gives 1, and level 6 gives 2 % 2 = 0. With
  // three woods it is level % 3.
  const std::vector<int> barkIndex{0, 0, 0, 1, 1, 1, 0, 0};
  const std::vector<int> woodIndex{0, 1, 2, 0, 1, 2, 0, 1};
  for (int level = 0; level < 8; ++level) {
    EXPECT_EQ(wood->GetBark(level, false), wood->barks[static_cast<std::size_t>(barkIndex[level])]) << level;
    EXPECT_EQ(wood->GetWood(level, false), wood->woods[static_cast<std::size_t>(woodIndex[level])]) << level;
    // The special list has a single entry, so the index wraps to 0 at any level.
    EXPECT_EQ(wood->GetWood(level, true), wood->specialWoods[0]) << level;
  }
}

TEST_F(WoodResourcesTest, RandomPicksComeFromTheKindsOwnLists) {
  WoodResources* wood = Load(ValidAsset());
  ASSERT_NE(wood, nullptr) << Resources::LastError();
  std::vector<const WoodMaskScriptable*> seen;
  // If both shapes are equally likely, 40 draws miss one of them with a chance of 2 in 2^40, so
  // the final count of 2 is dependable.
  for (int i = 0; i < 40; ++i) {
    const WoodMaskScriptable* shape = wood->GetWoodShape(false);
    ASSERT_TRUE(shape == &wood->woodShapes[0] || shape == &wood->woodShapes[1]);
    if (std::find(seen.begin(), seen.end(), shape) == seen.end()) seen.push_back(shape);
    EXPECT_EQ(wood->GetWoodShape(true), &wood->specialWoodShapes[0]);
    Texture2D* bark = wood->GetRandomBark(false);
    EXPECT_TRUE(bark == wood->barks[0] || bark == wood->barks[1]);
    EXPECT_EQ(wood->GetRandomWood(true), wood->specialWoods[0]);
  }
  EXPECT_EQ(seen.size(), 2u);

  // A catalogue that was not loaded has empty lists. Picking from them gives null and must not
  // index into them.
  WoodResources empty;
  EXPECT_EQ(empty.GetWoodShape(false), nullptr);
  EXPECT_EQ(empty.GetRandomBark(true), nullptr);
}

TEST_F(WoodResourcesTest, ShapePreparesItsMaskOnceFromGrey) {
  WoodResources* wood = Load(ValidAsset());
  ASSERT_NE(wood, nullptr) << Resources::LastError();
  WoodMaskScriptable& shape = wood->woodShapes[0];
  const WoodInputData& input = shape.inputData();
  // The same address comes back, so the mask is prepared on first use and then kept.
  EXPECT_EQ(&shape.inputData(), &input);
  ASSERT_EQ(input.width, 4);
  // Columns 0 and 1 are white and count as wood, columns 2 and 3 are black and do not. Both halves
  // are opaque, so brightness decides here and not alpha.
  EXPECT_TRUE(input.inArea(1, 3));
  EXPECT_FALSE(input.inArea(2, 0));

  WoodMaskScriptable blank;
  blank.guid = "blank";
  // A shape without a mask still returns usable data, empty with width 0, and logs an error with
  // its guid.
  EXPECT_EQ(blank.inputData().width, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'blank' has no area mask"));
}

// The catalogue is the cache's: once the cache is cleared, or under a new
// engine, the next use reads the asset again instead of handing out the
// freed one.
TEST_F(WoodResourcesTest, FollowsTheCacheThroughClearingAndANewEngine) {
  ASSERT_NE(Load(ValidAsset()), nullptr) << Resources::LastError();

  json renamed = ValidAsset();
  renamed["woodShapes"][0]["guid"] = "renamed";
  folder.Write("WoodResources.json", renamed.dump());
  // The file on disk has changed, but the catalogue is not read again until the cache is cleared.
  EXPECT_EQ(WoodResources::Instance()->woodShapes[0].guid, "a");  // still cached
  Resources::ClearCache();
  // The earlier pointer is dead after the clearing, so the catalogue has to be fetched again.
  WoodResources* reloaded = WoodResources::Instance();
  ASSERT_NE(reloaded, nullptr) << Resources::LastError();
  EXPECT_EQ(reloaded->woodShapes[0].guid, "renamed");

  json again = ValidAsset();
  again["woodShapes"][0]["guid"] = "next engine";
  folder.Write("WoodResources.json", again.dump());
  {
    // The inner engine takes over as the current one until this block ends. Its cache starts empty
    // and it needs the resource roots set again.
    engine::Engine next;
    Resources::SetRoots({folder.path()});
    WoodResources* fresh = WoodResources::Instance();
    ASSERT_NE(fresh, nullptr) << Resources::LastError();
    EXPECT_EQ(fresh->woodShapes[0].guid, "next engine");
  }
  // Back in the first engine, its own cache still holds its copy.
  EXPECT_EQ(WoodResources::Instance(), reloaded);
  // The file now says "next engine", so this value can only come from the first engine's cache,
  // which the inner engine left untouched.
  EXPECT_EQ(reloaded->woodShapes[0].guid, "renamed");
}

// This fixture sets no resource roots of its own, so the tests below read the real asset instead
// of the temporary one.
class ShippedWoodResourcesTest : public testsupport::EngineTest {};

TEST_F(ShippedWoodResourcesTest, LoadsWithEnoughShapesAndLooks) {
  WoodResources* wood = WoodResources::Instance();
  ASSERT_NE(wood, nullptr) << Resources::LastError();
  EXPECT_GE(wood->woodShapes.size(), 4u);
  EXPECT_GE(wood->specialWoodShapes.size(), 1u);
  for (bool special : {false, true}) {
    for (WoodMaskScriptable& shape : wood->GetWoodShapes(special)) {
      const WoodInputData& input = shape.inputData();
      // The shapes must match the cover's 512 cells a side, so that one mask pixel stands for one
      // cell.
      EXPECT_EQ(input.width, 512) << shape.guid;
      EXPECT_EQ(input.height, 512) << shape.guid;
      // Wood in the middle, none in the corners.
      EXPECT_TRUE(input.inArea(256, 256)) << shape.guid;
      // The corner cells are the furthest from the middle, so wood there would mean a mask that
      // fills its whole square or is inverted.
      EXPECT_FALSE(input.inArea(0, 0)) << shape.guid;
      EXPECT_FALSE(input.inArea(511, 511)) << shape.guid;
    }
    EXPECT_FALSE(wood->GetBarks(special).empty());
    EXPECT_FALSE(wood->GetWoods(special).empty());
    EXPECT_NE(wood->GetBarkMaterial(special), nullptr);
    EXPECT_EQ(wood->GetWoodMaterial(special)->shader()->name(), "Woodpiece/Wood");
  }
}

}  // namespace
