/*
 * Checks how assets are found by name under the root folders, read into C++ records or textures,
 * kept in a cache and reported when they fail. Each record type here has a ReadAsset overload that
 * maps JSON fields to members, and the enum has a table of names. The fixture points the roots at
 * a temporary folder, so a test first writes files and then loads them by name without an
 * extension. Successful loads are cached until ClearCache, while failures are tried again. The
 * last test runs without an engine, where nothing may load.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::EnumName;
using engine::JsonReader;
using engine::LogLevel;
using engine::Resources;

enum class ToolKind { Knife, Chisel, Sander };

// The spelling in the JSON must match these names. Their order shows in the error for an unknown
// name, which lists Knife, Chisel, Sander.
constexpr EnumName<ToolKind> kToolKindNames[] = {
    {"Knife", ToolKind::Knife}, {"Chisel", ToolKind::Chisel}, {"Sander", ToolKind::Sander}};

// The parameter only picks the overload for this enum; its value is not used.
[[maybe_unused]] std::span<const EnumName<ToolKind>> AssetEnumNames(ToolKind) { return kToolKindNames; }

struct ToolConfig {
  std::string name;
  ToolKind kind = ToolKind::Knife;
  float radius = 0;
  // Stays at -1 when the file leaves out "uses", which tells an absent value from a given one.
  int uses = -1;
};

// Field demands the key, while Optional leaves the member as it was if the key is absent. The
// defaults in the struct therefore matter only for optional members.
[[maybe_unused]] void ReadAsset(JsonReader& in, ToolConfig& out) {
  in.Field("name", out.name);
  in.Field("kind", out.kind);
  in.Field("radius", out.radius);
  in.Optional("uses", out.uses);
}

// Has a member for each kind of value the reader handles: narrow and wide numbers, small math
// types, nested records, lists, a list of enums, a map and another asset.
struct GameConfig {
  float carveRadius = 0;
  std::uint8_t level = 0;
  bool haptics = false;
  double cutSpeed = 0;
  engine::Vector2 offset;
  engine::Vector3 camera;
  engine::Color tint;
  engine::Vector2Int grid;
  std::vector<ToolConfig> tools;
  std::vector<int> prices;
  std::vector<bool> unlocked;
  std::vector<ToolKind> order;
  std::map<std::string, std::string> texts;
  // The good configuration has no "bonus", so 42 must survive the load.
  int bonus = 42;
  // The JSON gives the name of a texture asset, and reading the field loads it. The record only
  // points at the texture, which is the same object that a direct load of that name returns.
  engine::Texture2D* icon = nullptr;
};

[[maybe_unused]] void ReadAsset(JsonReader& in, GameConfig& out) {
  in.Field("carveRadius", out.carveRadius);
  in.Field("level", out.level);
  in.Field("haptics", out.haptics);
  in.Field("cutSpeed", out.cutSpeed);
  in.Field("offset", out.offset);
  in.Field("camera", out.camera);
  in.Field("tint", out.tint);
  in.Field("grid", out.grid);
  in.Field("tools", out.tools);
  // An empty list is an error for prices, whereas for the other lists it is not ruled out here.
  in.FieldNonEmpty("prices", out.prices);
  in.Field("order", out.order);
  in.Field("unlocked", out.unlocked);
  in.Field("texts", out.texts);
  in.Optional("bonus", out.bonus);
  in.Optional("icon", out.icon);
}

// The bad cases are made from this text by replacing the first match of a snippet. When editing
// it, keep those snippets present and first: "255", for example, must meet "level" before any
// other number containing it.
constexpr const char* kGoodConfig = R"({
  "carveRadius": 0.75,
  "level": 255,
  "haptics": true,
  "cutSpeed": 3,
  "offset": {"x": 1.5, "y": -2},
  "camera": {"x": 0, "y": 10, "z": -4.25},
  "tint": {"r": 1, "g": 0.5, "b": 0.25, "a": 0},
  "grid": {"x": 512, "y": -3},
  "tools": [
    {"name": "knife", "kind": "Knife", "radius": 1},
    {"name": "it's \"fine\"", "kind": "Sander", "radius": 2.5, "uses": 3}
  ],
  "prices": [100, 250, 1000],
  "order": ["Chisel", "Knife"],
  "unlocked": [true, false, true],
  "texts": {"hello": "Merhaba", "bye": "Görüşürüz"},
  "icon": "Icons/Saw"
})";

// A 3x2 picture as an image file stores it: top row first.
const std::vector<engine::Color32> kTopRow = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
// Alpha differs from pixel to pixel here, so a mistake in that channel or in the order of the
// pixels shows up.
const std::vector<engine::Color32> kBottomRow = {{10, 20, 30, 255}, {40, 50, 60, 128}, {70, 80, 90, 0}};

// Encodes the picture in memory. The writer calls back with pieces of the file, possibly more than
// one, so each is appended to the string passed as context.
std::string PngBytes() {
  std::vector<engine::Color32> rows = kTopRow;
  rows.insert(rows.end(), kBottomRow.begin(), kBottomRow.end());
  std::string bytes;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  // Width 3, height 2, four channels, and 3 * 4 = 12 bytes from one row to the next.
  stbi_write_png_to_func(append, &bytes, 3, 2, 4, rows.data(), 3 * 4);
  return bytes;
}

// The cache and the roots are the test's engine's.
class ResourcesTest : public testsupport::EngineTest {
 protected:
  // Members are constructed before this body runs, so folder already exists when root() asks for
  // its path.
  ResourcesTest() { Resources::SetRoots({root()}); }

  // A level below the temporary folder, which leaves room for files that lie outside the root but
  // still inside the folder.
  std::filesystem::path root() const { return folder.path() / "assets"; }
  // Takes a path relative to the root, extension included, and returns the full path of the
  // written file.
  std::filesystem::path Write(const std::string& relative, std::string_view bytes) const {
    return folder.Write(std::filesystem::path("assets") / relative, bytes);
  }

  testsupport::TempFolder folder;
};

TEST_F(ResourcesTest, LoadsARecordWithNestedRecordsArraysEnumsAndATexture) {
  Write("Config/Game.json", kGoodConfig);
  Write("Icons/Saw.png", PngBytes());

  const GameConfig* config = Resources::Load<GameConfig>("Config/Game");
  // Stops here on failure, since everything below reads through the pointer, and prints the
  // reason.
  ASSERT_NE(config, nullptr) << Resources::LastError();
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
  EXPECT_EQ(config->carveRadius, 0.75f);
  EXPECT_EQ(config->level, 255);
  EXPECT_TRUE(config->haptics);
  EXPECT_EQ(config->cutSpeed, 3.0);
  EXPECT_EQ(config->offset, engine::Vector2(1.5f, -2));
  EXPECT_EQ(config->camera, engine::Vector3(0, 10, -4.25f));
  EXPECT_EQ(config->tint, engine::Color(1, 0.5f, 0.25f, 0));
  EXPECT_EQ(config->grid, engine::Vector2Int(512, -3));
  ASSERT_EQ(config->tools.size(), 2u);
  EXPECT_EQ(config->tools[0].name, "knife");
  EXPECT_EQ(config->tools[0].kind, ToolKind::Knife);
  EXPECT_EQ(config->tools[0].uses, -1);  // optional, absent
  EXPECT_EQ(config->tools[1].name, "it's \"fine\"");
  EXPECT_EQ(config->tools[1].kind, ToolKind::Sander);
  EXPECT_EQ(config->tools[1].radius, 2.5f);
  EXPECT_EQ(config->tools[1].uses, 3);
  EXPECT_EQ(config->prices, (std::vector<int>{100, 250, 1000}));
  EXPECT_EQ(config->order, (std::vector<ToolKind>{ToolKind::Chisel, ToolKind::Knife}));
  EXPECT_EQ(config->unlocked, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(config->texts, (std::map<std::string, std::string>{{"hello", "Merhaba"}, {"bye", "Görüşürüz"}}));
  EXPECT_EQ(config->bonus, 42);
  ASSERT_NE(config->icon, nullptr);
  // Loading the icon by its name gives the same pointer: the nested load went through the same
  // cache.
  EXPECT_EQ(config->icon, Resources::Load<engine::Texture2D>("Icons/Saw"));
}

// One failing load. An error line has to begin with file and contain expected after it; file is
// the path on disk once a file was found, and otherwise the asset name.
struct BadInput {
  const char* what;
  std::string name;       // the asset asked for
  std::string json;       // written to <name>.json unless empty
  std::string file;       // the file the error must name (empty: the asset name)
  std::string expected;   // the rest of the line after the file
};

// Replaces only the first match. If nothing matches, the text comes back unchanged, so a case
// whose snippet went stale loads well and fails the test's null check.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST_F(ResourcesTest, EveryBadInputGivesNullptrAndOneErrorNamingFileAndField) {
  const std::string good = kGoodConfig;
  const std::string game = (root() / "Config/Game.json").string();
  // Field paths in the messages lead down to the exact value, such as tools[1].kind for the second
  // tool. The number cases sit just past a limit where they can: 256 and -1 for an 8-bit field.
  // The name cases write no file, because they must be refused before any is looked for.
  const std::vector<BadInput> cases = {
      {"missing required field", "Config/Game", Replace(good, R"("carveRadius": 0.75,)", ""), game,
       ": field 'carveRadius': missing required field"},
      {"wrong type", "Config/Game", Replace(good, "0.75", R"("big")"), game,
       ": field 'carveRadius': expected a number, got a string"},
      {"bad enum name", "Config/Game", Replace(good, R"("Sander")", R"("Hammer")"), game,
       ": field 'tools[1].kind': unknown name 'Hammer' (expected one of Knife, Chisel, Sander)"},
      {"int out of range", "Config/Game", Replace(good, "255", "256"), game,
       ": field 'level': 256 is out of range [0, 255]"},
      {"negative for unsigned", "Config/Game", Replace(good, "255", "-1"), game,
       ": field 'level': -1 is out of range [0, 255]"},
      {"int beyond 32 bits", "Config/Game", Replace(good, "[100,", "[3000000000,"), game,
       ": field 'prices[0]': 3000000000 is out of range [-2147483648, 2147483647]"},
      {"fraction for an int", "Config/Game", Replace(good, R"("uses": 3)", R"("uses": 1.5)"), game,
       ": field 'tools[1].uses': expected an integer, got 1.5"},
      {"array element of the wrong type", "Config/Game", Replace(good, "250", R"("two")"), game,
       ": field 'prices[1]': expected an integer, got a string"},
      {"empty list that must not be", "Config/Game", Replace(good, "[100, 250, 1000]", "[]"), game,
       ": field 'prices': must not be empty"},
      {"number in a list of booleans", "Config/Game", Replace(good, "[true, false, true]", "[true, 0]"), game,
       ": field 'unlocked[1]': expected a boolean, got a number"},
      {"field missing in an array element", "Config/Game", Replace(good, R"("name": "knife", )", ""), game,
       ": field 'tools[0].name': missing required field"},
      {"vector component missing", "Config/Game", Replace(good, R"(, "y": -2)", ""), game,
       ": field 'offset.y': missing required field"},
      {"object where an array belongs", "Config/Game", Replace(good, R"(["Chisel", "Knife"])", "{}"), game,
       ": field 'order': expected an array, got an object"},
      {"float out of range", "Config/Game", Replace(good, "-4.25", "1e39"), game,
       ": field 'camera.z': 1e+39 is out of range for a float"},
      {"top level not an object", "Config/Game", "[1, 2]", game, ": expected an object, got an array"},
      {"malformed text", "Config/Game", "{\n  \"carveRadius\": 1,\n  oops\n}", game,
       ": malformed JSON at line 3, column 3: syntax error while parsing object key - invalid literal; last read: "
       "'1,<U+000A>  o'; expected string literal"},
      {"truncated text", "Config/Game", "{\"carveRadius\": ", game,
       ": malformed JSON at line 1, column 17: syntax error while parsing value - unexpected end of input; "
       "expected '[', '{', or a literal"},
      {"missing texture", "Config/Game", Replace(good, "Icons/Saw", "Icons/None"), game,
       ": field 'icon': Icons/None: no asset file Icons/None.png under " + root().string()},
      {"missing file", "Config/Absent", "", "Config/Absent",
       ": no asset file Config/Absent.json under " + root().string()},
      // The size is judged before a byte is read: a large unknown field
      // would otherwise be read whole and ignored.
      {"file beyond the size cap", "Config/Huge",
       Replace(good, "{", "{\"padding\": \"" + std::string(engine::kMaxJsonAssetBytes, 'x') + "\", "),
       (root() / "Config/Huge.json").string(), " bytes, more than the limit of 8388608 bytes"},
      {"folder in the place of the file", "Config/Folder", "", "Config/Folder",
       ": no asset file Config/Folder.json under " + root().string()},
      {"escape with ..", "../escape", "", "'../escape'", ": refused asset name"},
      {"escape in the middle", "Config/../../escape", "", "'Config/../../escape'", ": refused asset name"},
      {"absolute path", (folder.path() / "escape").string(), "", '\'' + (folder.path() / "escape").string() + '\'',
       ": refused asset name"},
      {"backslash", "Config\\Game", "", "'Config\\Game'", ": refused asset name"},
      {"empty name", "", "", "''", ": refused asset name"},
  };
  // Valid assets just outside the root, which a refused name would reach.
  folder.Write("escape.json", good);
  // The good text refers to this icon, so it must exist; otherwise many cases would fail for the
  // icon and not for their own fault.
  Write("Icons/Saw.png", PngBytes());
  // A folder carrying the name of the expected file must count as no file.
  std::filesystem::create_directories(root() / "Config/Folder.json");

  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.what);
    // Many cases use the same asset name, and a cached success would hide the next one's file.
    Resources::ClearCache();
    if (!c.json.empty()) Write(c.name + ".json", c.json);
    // Clears what earlier cases logged, so the count below is of this load alone.
    log.Clear();

    EXPECT_EQ(Resources::Load<GameConfig>(c.name), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // Exactly one error, even when the fault lies in a nested asset: a missing icon is reported
    // within the line of the record that needs it.
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can only match at the start, so this is a test for a prefix.
    EXPECT_EQ(errors[0].rfind(c.file, 0), 0u) << errors[0];
    // The search starts behind the file, so text inside the path cannot satisfy it, and other
    // words may stand between the two.
    EXPECT_NE(errors[0].find(c.expected, c.file.size()), std::string::npos) << errors[0];
    EXPECT_EQ(Resources::LastError(), errors[0]);
  }
}

TEST_F(ResourcesTest, SecondLoadReturnsTheCachedAssetWithoutReadingTheFile) {
  const std::filesystem::path file = Write("Config/Game.json", kGoodConfig);
  Write("Icons/Saw.png", PngBytes());
  const GameConfig* first = Resources::Load<GameConfig>("Config/Game");
  ASSERT_NE(first, nullptr);

  // With the file gone, only the cache can answer the next load.
  std::filesystem::remove(file);
  EXPECT_EQ(Resources::Load<GameConfig>("Config/Game"), first);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);

  Resources::ClearCache();
  // The same load fails once the cache is empty, which confirms that the earlier answer did not
  // come from the disk.
  EXPECT_EQ(Resources::Load<GameConfig>("Config/Game"), nullptr);
}

TEST_F(ResourcesTest, AFailedLoadIsTriedAgain) {
  Write("Icons/Saw.png", PngBytes());
  // Only the JSON is missing at this point. No ClearCache follows, so the second load succeeds
  // only if the failure was not remembered.
  EXPECT_EQ(Resources::Load<GameConfig>("Config/Game"), nullptr);
  Write("Config/Game.json", kGoodConfig);
  EXPECT_NE(Resources::Load<GameConfig>("Config/Game"), nullptr);
}

TEST_F(ResourcesTest, RootsAreSearchedInOrder) {
  const std::filesystem::path generated = folder.path() / "generated";
  folder.Write("generated/Tools/Knife.json", R"({"name": "generated", "kind": "Knife", "radius": 1})");
  Write("Tools/Knife.json", R"({"name": "source", "kind": "Knife", "radius": 1})");
  Write("Tools/Chisel.json", R"({"name": "source only", "kind": "Chisel", "radius": 1})");
  // Knife exists under both roots and the first one wins. Chisel exists only under the second, so
  // the search must go on after a miss.
  Resources::SetRoots({generated, root()});

  const ToolConfig* knife = Resources::Load<ToolConfig>("Tools/Knife");
  const ToolConfig* chisel = Resources::Load<ToolConfig>("Tools/Chisel");
  ASSERT_NE(knife, nullptr);
  ASSERT_NE(chisel, nullptr);
  EXPECT_EQ(knife->name, "generated");
  EXPECT_EQ(chisel->name, "source only");
}

TEST_F(ResourcesTest, EnvironmentReplacesTheDefaultRoots) {
  const char* saved = std::getenv("WOODPIECE_ASSETS");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv or
  // unsetenv changes the variable.
  const std::string restore = saved ? saved : "";

  setenv("WOODPIECE_ASSETS", "/first/assets:/second/assets", 1);
  // The roots are worked out from the environment at this call, so it has to follow each change of
  // the variable. A colon separates the folders, and their order is kept.
  Resources::ResetRoots();
  EXPECT_EQ(Resources::Roots(), (std::vector<std::filesystem::path>{"/first/assets", "/second/assets"}));

  unsetenv("WOODPIECE_ASSETS");
  Resources::ResetRoots();
  // Without the variable, the folder of built assets comes before the one in the source tree.
  EXPECT_EQ(Resources::Roots(),
            (std::vector<std::filesystem::path>{WOODPIECE_BUILD_ASSETS, WOODPIECE_SOURCE_ASSETS}));

  // If the variable was not set before, the unsetenv above has already restored that state.
  if (saved) setenv("WOODPIECE_ASSETS", restore.c_str(), 1);
}

TEST_F(ResourcesTest, PngLoadsWithTheBottomRowFirst) {
  Write("Textures/Pattern.png", PngBytes());
  const engine::Texture2D* texture = Resources::Load<engine::Texture2D>("Textures/Pattern");
  ASSERT_NE(texture, nullptr) << Resources::LastError();
  // A loaded texture is named after the last part of its asset name, without folder or extension.
  EXPECT_EQ(texture->name(), "Pattern");
  EXPECT_EQ(texture->width(), 3);
  EXPECT_EQ(texture->height(), 2);
  EXPECT_EQ(texture->format(), engine::TextureFormat::RGBA32);
  const std::vector<engine::Color32> pixels = texture->GetPixels32();
  ASSERT_EQ(pixels.size(), 6u);
  for (std::size_t x = 0; x < 3; ++x) {
    SCOPED_TRACE(x);
    // The file stores the top row first, but pixel lists start at the bottom. Indices 0 to 2 must
    // therefore hold the file's second row, and 3 to 5 its first.
    EXPECT_EQ(pixels[x], kBottomRow[x]);
    EXPECT_EQ(pixels[3 + x], kTopRow[x]);
  }
}

TEST_F(ResourcesTest, BrokenPngIsReportedWithItsFile) {
  const std::string png = PngBytes();
  // Half a picture still begins like a PNG but ends too early; the other file is no image at all.
  // Both must give the same kind of error.
  const std::filesystem::path file = Write("Textures/Broken.png", png.substr(0, png.size() / 2));
  Write("Textures/NotAnImage.png", "plain text");
  for (const char* name : {"Textures/Broken", "Textures/NotAnImage"}) {
    SCOPED_TRACE(name);
    log.Clear();
    EXPECT_EQ(Resources::Load<engine::Texture2D>(name), nullptr);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // The line starts with the full path, so the broken file can be found on disk.
    EXPECT_EQ(errors[0].rfind((root() / name).string() + ".png: cannot decode the image", 0), 0u) << errors[0];
  }
}

// A picture is measured from its header: one beyond what an asset may be is
// refused before its pixels are decoded.
TEST_F(ResourcesTest, PictureBeyondTheAssetSideIsRefusedFromItsHeader) {
  // One past the limit, 4097 by 1, so only the width is at fault and the file stays small.
  const int side = engine::kMaxAssetTextureSide + 1;
  const std::vector<std::uint8_t> row(static_cast<std::size_t>(side) * 4, 200);
  std::string bytes;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  // The writer returns 0 on failure; without this check a file that was never encoded would be
  // refused for another reason.
  ASSERT_NE(stbi_write_png_to_func(append, &bytes, side, 1, 4, row.data(), side * 4), 0);
  Write("Textures/Wide.png", bytes);
  log.Clear();
  EXPECT_EQ(Resources::Load<engine::Texture2D>("Textures/Wide"), nullptr);
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Wide.png: the image is 4097 x 1, more than the limit of 4096 x 4096"), std::string::npos)
      << errors[0];
}

// Assets are kept by an engine: without one nothing loads, and the failure
// says why instead of filling a cache no engine owns.
TEST(ResourcesWithoutEngineTest, NothingLoadsAndTheErrorSaysWhy) {
  ASSERT_EQ(engine::Engine::TryGet(), nullptr);
  testsupport::TempFolder folder;
  folder.Write("Tools/Knife.json", R"({"name": "knife", "kind": "Knife", "radius": 1})");
  // Stands in for the fixture's log, which is not available here.
  engine::LogCapture log;

  Resources::SetRoots({folder.path()});
  const std::vector<std::filesystem::path> roots = Resources::Roots();
  // SetRoots must not have taken effect: the given folder is absent from the roots, although it
  // exists and holds a valid Knife.
  EXPECT_EQ(std::find(roots.begin(), roots.end(), folder.path()), roots.end());
  EXPECT_EQ(Resources::Load<ToolConfig>("Tools/Knife"), nullptr);
  std::string quiet;
  // Hands the reason to the caller through the string argument, so it can be compared with what
  // was logged.
  EXPECT_EQ(Resources::LoadQuiet<ToolConfig>("Tools/Knife", quiet), nullptr);
  EXPECT_NE(quiet.find("Tools/Knife: not loaded, no engine is running"), std::string::npos) << quiet;
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("no engine is running"), std::string::npos) << errors[0];
  // The second logged line has the very text that the quiet load returned, so both routes give the
  // same reason.
  EXPECT_EQ(errors[1], quiet);
  // The last error stays empty too: without an engine the failures are logged but not remembered.
  EXPECT_EQ(Resources::LastError(), "");
}

}  // namespace
