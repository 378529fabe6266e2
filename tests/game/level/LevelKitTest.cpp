// The dormant level kit: the level book's look-ups and build check, and
// what its assets report when they are malformed.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "game/level/LevelKit.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;
using engine::Resources;
using nlohmann::json;

// Builds a small book of levels in a temporary folder that is the sole resource root, so every
// name in a test resolves to a file written here. Each level file holds nothing but a guid derived
// from its name, which is how the tests recognise the level they got.
class LevelKitTest : public testsupport::EngineTest {
 protected:
  LevelKitTest() {
    for (const char* name : {"a", "b", "c", "bonus"})
      folder.Write(std::string("Levels/") + name + ".json", json{{"guid", std::string("level-") + name}}.dump());
    engine::Texture2D picture(2, 2);
    const std::vector<std::uint8_t> png = picture.EncodeToPNG();
    folder.Write("Looks/white.png", std::string(png.begin(), png.end()));
    Resources::SetRoots({folder.path()});
  }

  // The valid book that the tests start from and then damage. It is static so that the captureless
  // lambdas in the case tables can call it.
  static json Book() {
    return {{"levels", {"Levels/a", "Levels/b", "Levels/c"}},
            {"bonusLevels", {"Levels/bonus"}},
            {"testLevel", "Levels/b"},
            {"playTest", true}};
  }

  // Clearing the cache between writing and asking is what makes the new text count; otherwise a
  // book loaded earlier in the test would be returned.
  GameBook* Load(const json& asset) {
    folder.Write("GameBook.json", asset.dump());
    Resources::ClearCache();
    return GameBook::Book();
  }

  // Turns a null level into the text "none", so a failed look-up shows as a mismatch instead of a
  // crash.
  static std::string Guid(const Level* level) { return level ? level->guid : "none"; }

  testsupport::TempFolder folder;
};

TEST_F(LevelKitTest, LevelsAreCycledByIndexAndTheTestLevelNeverStandsIn) {
  GameBook* book = Load(Book());
  ASSERT_NE(book, nullptr) << Resources::LastError();
  EXPECT_EQ(GameBook::Book(), book);
  // The index wraps in both directions over three levels: 7 leaves 1, which is level-b, and -1
  // gives the last one, level-c. Plain % in C++ would leave -1 there. The book has playTest on and
  // level-b as its test level, so getting level-a for index 0 shows that neither changes the
  // look-up.
  const std::vector<std::pair<int, const char*>> expected{
      {0, "level-a"}, {2, "level-c"}, {3, "level-a"}, {7, "level-b"}, {-1, "level-c"}};
  for (const auto& [index, guid] : expected) EXPECT_EQ(Guid(book->GetLevel(index)), guid) << index;
  EXPECT_EQ(Guid(book->GetBonusLevel(5)), "level-bonus");
  // One Level asset, however many lists name it.
  EXPECT_EQ(book->testLevel, book->GetLevel(1));
  EXPECT_TRUE(book->playTest);
}

TEST_F(LevelKitTest, EmptyOrAbsentListsGiveNoLevel) {
  // Two different kinds of nothing: an erased list leaves the optional without a value, while an
  // empty one is present with no entries. Both must return before the index is wrapped, because a
  // modulo by zero is undefined.
  json asset = Book();
  asset.erase("levels");
  asset["bonusLevels"] = json::array();
  GameBook* book = Load(asset);
  ASSERT_NE(book, nullptr) << Resources::LastError();
  EXPECT_FALSE(book->levels.has_value());
  EXPECT_EQ(book->GetLevel(0), nullptr);
  EXPECT_EQ(book->GetBonusLevel(0), nullptr);
  EXPECT_EQ(book->GetBonusLevel(-3), nullptr);
}

TEST_F(LevelKitTest, TheBuildCheckPassesOnlyWithAListOfRealLevels) {
  struct Case {
    const char* name;
    void (*change)(json&);
    bool ok;
  };
  // A null entry is accepted when the book loads and rejected by the build check alone, which is
  // why every row must load first. Absent and empty level lists differ here: the first fails, the
  // second passes. Bonus levels have no influence.
  const std::vector<Case> cases{
      {"every level present", [](json&) {}, true},
      {"a null bonus level does not count", [](json& a) { a["bonusLevels"].push_back(nullptr); }, true},
      {"an empty list holds no missing entry", [](json& a) { a["levels"] = json::array(); }, true},
      {"a null level", [](json& a) { a["levels"][1] = nullptr; }, false},
      {"no level list", [](json& a) { a.erase("levels"); }, false},
  };
  for (const Case& c : cases) {
    json asset = Book();
    c.change(asset);
    GameBook* book = Load(asset);
    ASSERT_NE(book, nullptr) << c.name << ": " << Resources::LastError();
    // Cleared after loading, so the error looked for below can come from OnPreBuild alone.
    log.Clear();
    const GameBook::PreBuildResult result = book->OnPreBuild();
    EXPECT_EQ(result.ok, c.ok) << c.name;
    EXPECT_EQ(result.message, c.ok ? "GameBook & levels are fine!" : "GAMEBOOK GOT NULL LEVEL") << c.name;
    // The check reports twice, in its result and in the log, and the two must agree: an error on
    // failure and none on success.
    EXPECT_EQ(log.Contains(LogLevel::Error, "GAMEBOOK GOT NULL LEVEL"), !c.ok) << c.name;
  }
}

TEST_F(LevelKitTest, MalformedAssetsNameTheFileAndTheField) {
  struct Case {
    const char* name;
    const char* file;
    void (*write)(const testsupport::TempFolder&);
    const char* field;
    const char* what;
  };
  // Unlike a null entry, a name that cannot be resolved or a value of the wrong type stops the
  // whole book from loading. The last row damages a level file instead, and the error must then
  // name that file, although it was the book that was asked for.
  const std::vector<Case> cases{
      {"unknown level", "GameBook.json",
       [](const testsupport::TempFolder& f) {
         json a = Book();
         a["levels"][2] = "Levels/missing";
         f.Write("GameBook.json", a.dump());
       },
       "'levels[2]'", "Levels/missing"},
      {"level that is no name", "GameBook.json",
       [](const testsupport::TempFolder& f) {
         json a = Book();
         a["bonusLevels"][0] = 3;
         f.Write("GameBook.json", a.dump());
       },
       "'bonusLevels[0]'", "expected a Level asset name or null"},
      {"missing play test switch", "GameBook.json",
       [](const testsupport::TempFolder& f) {
         json a = Book();
         a.erase("playTest");
         f.Write("GameBook.json", a.dump());
       },
       "'playTest'", "missing required field"},
      {"level without guid", "Levels/b.json",
       [](const testsupport::TempFolder& f) { f.Write("Levels/b.json", json::object().dump()); }, "'guid'",
       "missing required field"},
  };
  for (const Case& c : cases) {
    // Both files are put back to a valid state first, since the previous row may have broken
    // either of them.
    folder.Write("GameBook.json", Book().dump());
    folder.Write("Levels/b.json", json{{"guid", "level-b"}}.dump());
    c.write(folder);
    Resources::ClearCache();
    log.Clear();
    EXPECT_EQ(GameBook::Book(), nullptr) << c.name;
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_FALSE(errors.empty()) << c.name;
    // The most recent error is checked, as a fault in a level can pass through more than one
    // loader.
    const std::string& error = errors.back();
    EXPECT_NE(error.find(c.file), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(LevelKitTest, TextureResourcesLoadTheirThreeTextures) {
  folder.Write("TextureResources.json",
               json{{"main", "Looks/white"}, {"outline", nullptr}, {"rectangle", "Looks/white"}}.dump());
  TextureResources* textures = TextureResources::Instance();
  ASSERT_NE(textures, nullptr) << Resources::LastError();
  // Main and rectangle name the same picture and must share one texture. An explicit null is a
  // valid way to say that there is no outline.
  EXPECT_EQ(textures->main, Resources::Load<engine::Texture2D>("Looks/white"));
  EXPECT_EQ(textures->outline, nullptr);
  EXPECT_EQ(textures->rectangle, textures->main);

  // A name that leads nowhere is not treated like null: the whole asset is refused, even though
  // main is still good.
  folder.Write("TextureResources.json", json{{"main", "Looks/white"}, {"outline", "Looks/none"}}.dump());
  Resources::ClearCache();
  log.Clear();
  EXPECT_EQ(TextureResources::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "outline"));
}

}  // namespace
