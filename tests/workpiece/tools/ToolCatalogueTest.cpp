// The tool catalogue: which tool each kind selects (stored choice, first
// unlocked tool, none), when the choice is written, unlock flags and their
// event, the kind a model class stands for, and the shipped asset.

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/ToolResources.h"
#include "workpiece/tools/ToolIcons.h"
#include "workpiece/tools/ToolModels.h"

namespace {

using engine::PlayerPrefs;

// The model must be the name of a shipped one, because the lookup result is dereferenced
// unchecked. Fields not set here, such as the icon, keep their defaults.
ScriptTool MakeTool(std::string guid, bool preUnlocked, std::string_view model = "Carve/Pen") {
  ScriptTool tool;
  tool.guid = std::move(guid);
  tool.isPreUnlocked = preUnlocked;
  tool.modelTool = ModelToolTemplateOf(*FindShippedModelTool(model));
  return tool;
}

// Tool state such as the unlock event is static and outlives a test, so it is reset on both sides
// of each one. Catalogues are locals of the test body and are gone before this destructor runs;
// clearing the instance keeps the next test from reaching a dead one.
class ToolCatalogueTest : public testsupport::EngineTest {
 protected:
  ToolCatalogueTest() { ScriptTool::ResetForTests(); }
  ~ToolCatalogueTest() override {
    ToolResources::SetInstanceForTests(nullptr);
    ScriptTool::ResetForTests();
  }

  // A selection without a tool gets a text of its own, so it can't be mistaken for a tool with an
  // empty guid.
  static std::string Guid(const ScriptToolSelection& selection) {
    return selection.value() ? selection.value()->guid : "<none>";
  }
};

// stored separates a key that is absent (nullopt) from one that is present but empty (""). Both
// fall back to the first unlocked tool, but only the second leaves a key in the store.
struct SelectionCase {
  const char* name;
  std::optional<std::string> stored;   // "_mtool_carve_" before the first use
  std::vector<bool> preUnlocked;       // tools "a", "b", "c"...
  std::vector<std::string> unlockedByPrefs;
  std::string expected;                // a guid or "<none>"
};

class ToolSelectionTest : public ToolCatalogueTest, public ::testing::WithParamInterface<SelectionCase> {};

// The preferences are filled before CurrentCarve is called, because the first call reads them and
// later changes are not seen.
TEST_P(ToolSelectionTest, ResolvesTheSelectionWithoutWritingIt) {
  const SelectionCase& c = GetParam();
  ToolResources catalogue;
  // Guids follow the position, so index 2 becomes "c".
  for (std::size_t i = 0; i < c.preUnlocked.size(); ++i)
    catalogue.carveTools.push_back(MakeTool(std::string(1, static_cast<char>('a' + i)), c.preUnlocked[i]));
  if (c.stored) PlayerPrefs::SetString(ToolResources::CarveKey, *c.stored);
  for (const std::string& guid : c.unlockedByPrefs) PlayerPrefs::SetString("_mtool_" + guid + "_unlocked", "1");

  EXPECT_EQ(Guid(catalogue.CurrentCarve()), c.expected);
  // A fallback is not written back: after "gone" resolves to another tool the key is still there,
  // and on a fresh install there is still none.
  EXPECT_EQ(PlayerPrefs::HasKey(ToolResources::CarveKey), c.stored.has_value());
}

// In RemovedToolFallsBackToFirstUnlocked, "gone" matches none of a, b and c. None is pre-unlocked,
// but the entry "_mtool_c_unlocked" is "1", so c is the first unlocked tool. The names become part
// of the test names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolSelectionTest,
    ::testing::Values(
        SelectionCase{"FreshInstallTakesThePreUnlockedTool", std::nullopt, {false, true, false}, {}, "b"},
        SelectionCase{"StoredGuidWinsEvenWhenLocked", "c", {true, false, false}, {}, "c"},
        SelectionCase{"RemovedToolFallsBackToFirstUnlocked", "gone", {false, false, false}, {"c"}, "c"},
        SelectionCase{"EmptyStoredTextFallsBack", "", {false, true, true}, {}, "b"},
        SelectionCase{"AllLockedGivesNoTool", std::nullopt, {false, false}, {}, "<none>"},
        SelectionCase{"AllLockedAndUnknownGuidGivesNoTool", "gone", {false, false}, {}, "<none>"},
        SelectionCase{"EmptyListGivesNoTool", std::nullopt, {}, {}, "<none>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolCatalogueTest, EveryAssignmentRewritesTheKindsKey) {
  ToolResources catalogue;
  catalogue.paintTools.push_back(MakeTool("spray", true, "Paint/Spray"));
  catalogue.paintTools.push_back(MakeTool("brush", false, "Paint/Brush"));
  // The lists are filled before this point because a selection is given pointers to their
  // elements, and a later push_back could move those elements.
  ScriptToolSelection& paint = catalogue.CurrentPaint();
  EXPECT_FALSE(PlayerPrefs::HasKey(ToolResources::PaintKey));

  paint = &catalogue.paintTools[1];
  EXPECT_EQ(PlayerPrefs::GetString(ToolResources::PaintKey), "brush");
  // With the key gone, only a real write can bring it back, so assigning the tool that is already
  // selected must not be skipped as no change.
  PlayerPrefs::DeleteKey(ToolResources::PaintKey);
  paint = &catalogue.paintTools[1];  // the same tool again
  EXPECT_EQ(PlayerPrefs::GetString(ToolResources::PaintKey), "brush");
  // The other kinds' keys are left alone.
  EXPECT_FALSE(PlayerPrefs::HasKey(ToolResources::CarveKey));
  EXPECT_FALSE(PlayerPrefs::HasKey(ToolResources::CutKey));
}

TEST_F(ToolCatalogueTest, AssigningNoToolStoresAnEmptyChoice) {
  ToolResources catalogue;
  catalogue.cutTools.push_back(MakeTool("drill", true, "Cut/Drill"));
  ScriptToolSelection& cut = catalogue.CurrentCut();
  cut = &catalogue.cutTools[0];
  cut = nullptr;
  EXPECT_TRUE(PlayerPrefs::HasKey(ToolResources::CutKey));
  // The default "unset" would come back for a missing key, so "" proves that the empty choice was
  // stored.
  EXPECT_EQ(PlayerPrefs::GetString(ToolResources::CutKey, "unset"), "");
}

TEST_F(ToolCatalogueTest, SelectionIsReadOncePerRunAndSurvivesARestart) {
  {
    ToolResources catalogue;
    catalogue.carveTools.push_back(MakeTool("pen", true));
    catalogue.carveTools.push_back(MakeTool("grinder", false, "Carve/Grinder"));
    // The unlock goes to the preference store under the guid, which is how the second catalogue
    // below learns of it although its own grinder is built locked.
    catalogue.carveTools[1].SetIsUnlocked(true);
    catalogue.CurrentCarve() = &catalogue.carveTools[1];
    // Later changes of the store do not reach a selection already made.
    PlayerPrefs::SetString(ToolResources::CarveKey, "pen");
    EXPECT_EQ(Guid(catalogue.CurrentCarve()), "grinder");
    // The store says "pen" by now. Assigning the grinder again rewrites the key; without this line
    // the next run would select the pen.
    catalogue.CurrentCarve() = &catalogue.carveTools[1];
  }
  // The next run: a fresh catalogue over the same preference store.
  ToolResources next;
  next.carveTools.push_back(MakeTool("pen", true));
  next.carveTools.push_back(MakeTool("grinder", false, "Carve/Grinder"));
  EXPECT_EQ(Guid(next.CurrentCarve()), "grinder");
  EXPECT_TRUE(next.carveTools[1].IsUnlocked());
}

TEST_F(ToolCatalogueTest, UnlockWritesTheEntryAndRaisesTheEventOnce) {
  ScriptTool locked = MakeTool("grinder", false);
  ScriptTool free = MakeTool("pen", true);
  int raised = 0;
  // The event is static and the handler refers to a local counter, so it must not be raised after
  // this test; the fixture resets the tools when the test ends.
  ScriptTool::OnAnyUnlockChanged.Add(engine::Event<>::Handler::FromCallable([&] { ++raised; }));

  EXPECT_FALSE(locked.IsUnlocked());
  locked.SetIsUnlocked(true);
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(locked.IsUnlocked());
  EXPECT_EQ(PlayerPrefs::GetString("_mtool_grinder_unlocked"), "1");

  // A pre-unlocked tool writes its entry too and stays unlocked.
  free.SetIsUnlocked(false);
  // The event follows the write and not a change of the answer: the pen's entry is now "0", but
  // being pre-unlocked still outweighs it.
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(PlayerPrefs::GetString("_mtool_pen_unlocked"), "0");
  EXPECT_TRUE(free.IsUnlocked());
}

// The calls return the address of the catalogue's own selection or list, so identity is compared.
// The base class stands for carving, and a class that is no tool model gives null.
TEST_F(ToolCatalogueTest, ModelClassesPickTheirKind) {
  ToolResources catalogue;
  EXPECT_EQ(catalogue.GetCurrentScriptTool<ModelToolBase>(), &catalogue.CurrentCarve());
  EXPECT_EQ(catalogue.GetCurrentScriptTool<ModelToolCarve>(), &catalogue.CurrentCarve());
  EXPECT_EQ(catalogue.GetCurrentScriptTool<ModelToolCut>(), &catalogue.CurrentCut());
  EXPECT_EQ(catalogue.GetCurrentScriptTool<ModelToolPaint>(), &catalogue.CurrentPaint());
  EXPECT_EQ(catalogue.GetCurrentScriptTool<engine::MeshRenderer>(), nullptr);
  EXPECT_EQ(catalogue.GetScriptToolList<ModelToolBase>(), &catalogue.carveTools);
  EXPECT_EQ(catalogue.GetScriptToolList<ModelToolPaint>(), &catalogue.paintTools);
  EXPECT_EQ(catalogue.GetScriptToolList<engine::MeshRenderer>(), nullptr);
}

TEST_F(ToolCatalogueTest, ToolsSelectThroughTheInstanceOfTheirKind) {
  ToolResources catalogue;
  catalogue.carveTools.push_back(MakeTool("pen", true));
  catalogue.cutTools.push_back(MakeTool("drill", true, "Cut/Drill"));
  catalogue.cutTools.push_back(MakeTool("saw", false, "Cut/Jigsaw"));
  // Current, IsSelected and Select take no catalogue and look it up through this instance, so it
  // must be installed first.
  ToolResources::SetInstanceForTests(&catalogue);

  ScriptTool& saw = catalogue.cutTools[1];
  EXPECT_EQ(saw.Current(), &catalogue.CurrentCut());
  // The drill is the first unlocked cut tool and therefore the resolved selection.
  EXPECT_FALSE(saw.IsSelected());
  // The saw is still locked: Select does not ask for an unlock, so a caller that cares must check
  // it beforehand.
  saw.Select();
  EXPECT_TRUE(saw.IsSelected());
  EXPECT_FALSE(catalogue.cutTools[0].IsSelected());
  EXPECT_EQ(Guid(catalogue.CurrentCarve()), "pen");

  // Tools come list by list, carving before cutting, each in list order: pen, drill, saw.
  const std::vector<ScriptTool*> all = catalogue.AllTools();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->guid, "pen");
  EXPECT_EQ(all[2]->guid, "saw");
}

// The shipped catalogue: three tools or more per kind, each of its list's
// kind, unique guids, a selection per kind on a fresh install, an icon each,
// and models that build.
TEST_F(ToolCatalogueTest, ShippedCatalogueLoadsWhole) {
  ToolResources* catalogue = ToolResources::TryInstance();
  ASSERT_NE(catalogue, nullptr) << engine::Resources::LastError();
  // One set for all kinds, because the unlock entry is named by the guid alone: two tools with the
  // same guid would be unlocked together, even in different lists.
  std::set<std::string> guids;
  const struct {
    ToolKind kind;
    std::vector<ScriptTool>* list;
  } kinds[] = {{ToolKind::Carve, &catalogue->carveTools},
               {ToolKind::Cut, &catalogue->cutTools},
               {ToolKind::Paint, &catalogue->paintTools}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(std::string(ToolKindName(k.kind)));
    EXPECT_GE(k.list->size(), 3u);
    for (ScriptTool& tool : *k.list) {
      EXPECT_EQ(tool.modelTool.kind(), k.kind);
      EXPECT_TRUE(guids.insert(tool.guid).second) << tool.guid;
      ASSERT_NE(tool.icon, nullptr);
      EXPECT_EQ(tool.icon->width(), ToolIconCanvas::Size);
    }
    // Nothing is stored here, so a tool is found only if the list has one that is unlocked from
    // the start.
    EXPECT_NE(catalogue->GetCurrentScriptTool(k.kind).value(), nullptr);
  }
  EXPECT_EQ(ToolResources::TryInstance(), catalogue);  // kept
}

// A catalogue installed for a test belongs to the engine it was installed
// in: a new engine loads the asset, and the installing engine keeps it.
TEST_F(ToolCatalogueTest, CatalogueForTestsStaysWithItsEngine) {
  ToolResources catalogue;
  catalogue.carveTools.push_back(MakeTool("pen", true));
  ToolResources::SetInstanceForTests(&catalogue);
  ASSERT_EQ(ToolResources::TryInstance(), &catalogue);
  {
    // While this engine lives it is the current one. Its end at the brace makes the outer engine
    // current again, and with it the catalogue installed there.
    engine::Engine next;
    ToolResources* shipped = ToolResources::TryInstance();
    ASSERT_NE(shipped, nullptr) << engine::Resources::LastError();
    EXPECT_NE(shipped, &catalogue);
    EXPECT_GE(shipped->carveTools.size(), 3u);
  }
  EXPECT_EQ(ToolResources::TryInstance(), &catalogue);
  ToolResources::SetInstanceForTests(nullptr);
  EXPECT_NE(ToolResources::TryInstance(), &catalogue);
}

// Points the resource roots at a folder of its own, so the catalogue is read from the file a test
// writes and not from the shipped asset. The process id in the name keeps test processes running
// side by side out of each other's files.
class ToolAssetTest : public ToolCatalogueTest {
 protected:
  ToolAssetTest() {
    dir_ = std::filesystem::temp_directory_path() / ("tool-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    engine::Resources::SetRoots({dir_});
  }
  ~ToolAssetTest() override { std::filesystem::remove_all(dir_); }
  // The stream is a temporary that closes at the end of the statement, so the text is complete in
  // the file before anything loads it.
  void Write(const std::string& text) { std::ofstream(dir_ / "ToolResources.json") << text; }

  std::filesystem::path dir_;
};

// One valid tool of each kind after the carve list, so each case below fails
// on its own field.
constexpr const char* kOtherTools =
    R"("cutTools": [{"guid": "c", "isPreUnlocked": true, "buyCost": 0, "modelTool": "Cut/Drill"}],
       "paintTools": [{"guid": "p", "isPreUnlocked": true, "buyCost": 0, "modelTool": "Paint/Spray"}])";

TEST_F(ToolAssetTest, MalformedCatalogueNamesTheField) {
  // Both texts go into the JSON unescaped, so they must not contain quotes or backslashes.
  const auto tool = [](const std::string& guid, const std::string& model) {
    return R"({"guid": ")" + guid + R"(", "isPreUnlocked": true, "buyCost": 0, "modelTool": ")" + model + R"("})";
  };
  const auto catalogue = [](const std::string& carve, const std::string& others = kOtherTools) {
    return R"({"carveTools": [)" + carve + "], " + others + "}";
  };
  // Each field is the one the error has to name. In the third case the carve tool takes the guid
  // "c" that the cut list also uses, and the duplicate is reported where it is met second, at
  // cutTools[0].guid.
  const struct {
    std::string json;
    const char* field;
  } cases[] = {
      {catalogue(tool("x", "Cut/Drill")), "carveTools[0].modelTool"},
      {catalogue(tool("x", "Carve/Spoon")), "carveTools[0].modelTool"},
      {catalogue(tool("c", "Carve/Pen")), "cutTools[0].guid"},
      {catalogue(tool("", "Carve/Pen")), "carveTools[0].guid"},
      {catalogue(tool("x", "Carve/Pen"), R"("cutTools": [)" + tool("c", "Cut/Drill") + "]"), "paintTools"},
      // A list without a tool leaves its stage unplayable.
      {catalogue(""), "carveTools"},
      {catalogue(tool("x", "Carve/Pen"), R"("cutTools": [], "paintTools": [])"), "cutTools"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    engine::Resources::ClearCache();
    Write(c.json);
    // Drops the errors of the case before, so the count of one below belongs to this case alone.
    log.Clear();
    EXPECT_EQ(ToolResources::TryInstance(), nullptr);
    const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
    // Has to stop the test on failure, since errors[0] is read next. It also demands a single
    // message per bad catalogue.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("ToolResources.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.field), std::string::npos) << errors[0];
  }
}

// The catalogue and its selections are the cache's: once the cache is
// cleared, the next use reads the asset again instead of handing out the
// freed one, and the selection is made afresh from the preferences.
TEST_F(ToolAssetTest, AClearedCacheLoadsTheCatalogueAgain) {
  const std::string tool = R"({"guid": "GUID", "isPreUnlocked": true, "buyCost": 0, "modelTool": "Carve/Pen"})";
  const auto catalogueWith = [&](const std::string& guid) {
    std::string entry = tool;
    // The search is for capitals, so it finds the placeholder value and passes over the lower-case
    // key "guid". The 4 is the placeholder's length.
    entry.replace(entry.find("GUID"), 4, guid);
    return R"({"carveTools": [)" + entry + "], " + kOtherTools + "}";
  };
  Write(catalogueWith("first"));
  ToolResources* first = ToolResources::TryInstance();
  ASSERT_NE(first, nullptr) << engine::Resources::LastError();
  EXPECT_EQ(Guid(first->CurrentCarve()), "first");

  Write(catalogueWith("second"));
  // Frees the catalogue that first points to, so first must not be used from here on. The new one
  // may even land at the same address, which is why contents are compared below and not pointers.
  engine::Resources::ClearCache();
  ToolResources* second = ToolResources::TryInstance();
  ASSERT_NE(second, nullptr) << engine::Resources::LastError();
  EXPECT_EQ(second->carveTools[0].guid, "second");
  // Reading the first selection stored nothing, so no old guid is in the way and the only carve
  // tool, unlocked from the start, is chosen.
  EXPECT_EQ(Guid(second->CurrentCarve()), "second");
}

}  // namespace
