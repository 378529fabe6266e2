/*
 * Checks the colour catalogue twice over: a small one built by hand, whose contents the tests know
 * exactly, and the shipped asset loaded through Resources. Ownership and the chosen colour live in
 * PlayerPrefs, while a selection is handed out as pointers into the catalogue's own vectors, so
 * many checks compare addresses. Init has to run once the sets are in place, since it numbers the
 * colours and gives the player the first set; a load does this by itself. The last tests hold the
 * shipped data to its rules and make the loader refuse malformed files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/colors/ColorResources.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Resources;

// Red rises by 0.1 per colour, so colours within a set differ, but two sets made here begin with
// equal colours. DataIndex is not filled in; that is left to Init.
ColorSet MakeSet(const std::string& id, int colours) {
  ColorSet set;
  set.id = id;
  set.nameSet = "Set " + id;
  for (int i = 0; i < colours; ++i) {
    ColorData colour;
    colour.mainColor = {0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f};
    set.colorDatas.push_back(colour);
  }
  return set;
}

// A small catalogue: the default set "a" of three colours, then "b" of two.
class ColorCatalogueTest : public testsupport::EngineTest {
 protected:
  // Init comes after the assignment because it works on the sets the catalogue holds at that
  // moment. It also writes the ownership entry of "a", so every test here starts with one entry
  // stored.
  ColorCatalogueTest() {
    catalogue.colorSets = {MakeSet("a", 3), MakeSet("b", 2)};
    catalogue.Init();
  }

  // Both return references into the colorSets vector, so a test that adds sets or assigns the
  // vector anew must not go on using one it took earlier.
  ColorSet& a() { return catalogue.colorSets[0]; }
  ColorSet& b() { return catalogue.colorSets[1]; }

  ColorResources catalogue;
};

// A set that is not the default gets no entry at all, not a stored "0". Positions start again in
// each set: 0, 1, 2 in "a" and 0, 1 in "b".
TEST_F(ColorCatalogueTest, InitMakesTheFirstSetTheOwnedDefaultAndNumbersEverySet) {
  EXPECT_TRUE(a().IsDefault());
  EXPECT_FALSE(b().IsDefault());
  EXPECT_EQ(PlayerPrefs::GetString("ColorSet_a"), "1");
  EXPECT_FALSE(PlayerPrefs::HasKey("ColorSet_b"));
  EXPECT_TRUE(a().CanUse());
  EXPECT_FALSE(b().CanUse());
  EXPECT_EQ(catalogue.DefaultSet(), &a());
  for (const ColorSet* set : {&a(), &b()})
    for (std::size_t i = 0; i < set->colorDatas.size(); ++i) EXPECT_EQ(set->colorDatas[i].DataIndex, int(i));
}

// An empty catalogue still counts as initialized, and having no default set is answered with null,
// not with an error line.
TEST_F(ColorCatalogueTest, InitOnAnEmptyCatalogueDoesNothing) {
  ColorResources empty;
  empty.Init();
  EXPECT_TRUE(empty.initialized());
  EXPECT_EQ(empty.DefaultSet(), nullptr);
  EXPECT_FALSE(empty.SelectedColor());
  EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// Taking a set back writes "0" and keeps the entry, so an entry that exists does not by itself
// mean the set is owned.
TEST_F(ColorCatalogueTest, OwnershipIsABoolTextEntryPerSet) {
  b().SetHadBought(true);
  EXPECT_EQ(PlayerPrefs::GetString("ColorSet_b"), "1");
  EXPECT_TRUE(b().HadBought());
  EXPECT_TRUE(b().CanUse());
  b().SetHadBought(false);
  EXPECT_EQ(PlayerPrefs::GetString("ColorSet_b"), "0");
  EXPECT_FALSE(b().CanUse());
}

// One state of the two stored entries and what must be read from it. The optionals keep an entry
// that is absent apart from one that holds a value; expectedColour is not looked at when
// expectedSet is null.
struct StoredCase {
  std::optional<std::string> setText;  // absent: nothing stored
  std::optional<int> index;
  const char* expectedSet;  // null: no selection
  int expectedColour;
};

TEST_F(ColorCatalogueTest, SelectedColorReadsTheStoredSetAndClampsTheIndex) {
  // Index 7 in the two colours of "b" gives 1 whether it is clamped or wrapped (7 mod 2 = 1), so
  // the row with 6 is the one that tells them apart: clamped it is 1, wrapped it would be 0. An id
  // that no set has gives no selection, not the default set.
  const std::vector<StoredCase> cases = {
      {std::nullopt, std::nullopt, nullptr, 0},  // a fresh install
      {"b", std::nullopt, "b", 0},
      {"b", 1, "b", 1},
      {"b", 7, "b", 1},   // past the end: the last colour, not a wrapped one
      {"b", 6, "b", 1},
      {"a", 4, "a", 2},
      {"a", -3, "a", 0},  // before the start: the first
      {"a", -1, "a", 0},  // what storing a foreign colour leaves
      {"zzz", 0, nullptr, 0},
      {"", 2, nullptr, 0},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.setText.value_or("<none>") + " / " + (c.index ? std::to_string(*c.index) : "<none>"));
    // Clears what the last case stored, and with it the ownership entry Init wrote. The cases
    // still find "a" and "b", so reading the selection does not ask whether the set is owned.
    PlayerPrefs::DeleteAll();
    if (c.setText) PlayerPrefs::SetString(ColorResources::KeyCurrentSet, *c.setText);
    if (c.index) PlayerPrefs::SetInt(ColorResources::KeyCurrentIndex, *c.index);
    const ColorResources::Selection selected = catalogue.SelectedColor();
    if (!c.expectedSet) {
      EXPECT_EQ(selected.set, nullptr);
      EXPECT_EQ(selected.color, nullptr);
      continue;
    }
    ASSERT_NE(selected.set, nullptr);
    EXPECT_EQ(selected.set->id, c.expectedSet);
    // Compared by address: the selection must point at the catalogue's own colour, not at a copy
    // with the same values.
    EXPECT_EQ(selected.color, &selected.set->colorDatas[std::size_t(c.expectedColour)]);
  }
}

// SelectedColor does not fall back by itself. It stays empty until something is stored, and
// whoever needs a colour then has to ask for DefaultSet.
TEST_F(ColorCatalogueTest, AFreshInstallPaintsWithTheDefaultSet) {
  EXPECT_FALSE(catalogue.SelectedColor());
  ASSERT_NE(catalogue.DefaultSet(), nullptr);
  EXPECT_EQ(catalogue.DefaultSet()->id, "a");
  EXPECT_TRUE(catalogue.DefaultSet()->HadBought());
}

// The first colours of "a" and "b" are equal in value and in DataIndex, yet a colour of "a" stored
// with "b" must give -1. The position therefore has to be found by the colour's address within the
// given set. A null set stores index 0, whatever colour comes with it.
TEST_F(ColorCatalogueTest, SettingTheSelectionStoresTheSetIdAndTheColoursPosition) {
  struct SetCase {
    const ColorSet* set;
    const ColorData* colour;
    const char* storedSet;
    int storedIndex;
  };
  const std::vector<SetCase> cases = {
      {&b(), &b().colorDatas[1], "b", 1},
      {&b(), &b().colorDatas[0], "b", 0},
      {&b(), &a().colorDatas[0], "b", -1},  // a colour of another set
      {&b(), nullptr, "b", -1},
      {nullptr, &a().colorDatas[2], "", 0},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(std::string(c.storedSet) + " " + std::to_string(c.storedIndex));
    // Leftovers that no case expects, so a call that skips one of the two entries is noticed. The
    // fallbacks "missing" and 99 below do the same for an entry that was removed.
    PlayerPrefs::SetString(ColorResources::KeyCurrentSet, "stale");
    PlayerPrefs::SetInt(ColorResources::KeyCurrentIndex, 9);
    catalogue.SetSelectedColor(c.set, c.colour);
    EXPECT_EQ(PlayerPrefs::GetString(ColorResources::KeyCurrentSet, "missing"), c.storedSet);
    EXPECT_EQ(PlayerPrefs::GetInt(ColorResources::KeyCurrentIndex, 99), c.storedIndex);
  }
}

// The round trip through the stored id and position ends at the very same objects. Passing nulls
// is the way to clear the choice.
TEST_F(ColorCatalogueTest, ASelectionReadsBackAsTheSameColour) {
  catalogue.SetSelectedColor({&b(), &b().colorDatas[1]});
  const ColorResources::Selection selected = catalogue.SelectedColor();
  EXPECT_EQ(selected.set, &b());
  EXPECT_EQ(selected.color, &b().colorDatas[1]);
  catalogue.SetSelectedColor(nullptr, nullptr);
  EXPECT_FALSE(catalogue.SelectedColor());
}

class ShippedColorsTest : public testsupport::EngineTest {};

// TryInstance answers a failed load with null and leaves the reason in LastError, hence the ASSERT
// before any use. Instance must then return the same object and not load a second one.
TEST_F(ShippedColorsTest, LoadingTheCatalogueMakesItsFirstSetTheOwnedDefault) {
  ColorResources* catalogue = ColorResources::TryInstance();
  ASSERT_NE(catalogue, nullptr) << Resources::LastError();
  EXPECT_TRUE(catalogue->initialized());
  ASSERT_FALSE(catalogue->colorSets.empty());
  const ColorSet& first = catalogue->colorSets.front();
  EXPECT_TRUE(first.IsDefault());
  EXPECT_EQ(PlayerPrefs::GetString("ColorSet_" + first.id), "1");
  EXPECT_EQ(first.cost.Value(), 0.0);
  EXPECT_GE(first.colorDatas.size(), 6u);
  EXPECT_LE(first.colorDatas.size(), 8u);
  for (std::size_t i = 0; i < first.colorDatas.size(); ++i) {
    const ColorData& colour = first.colorDatas[i];
    EXPECT_EQ(colour.DataIndex, int(i));
    EXPECT_EQ(colour.mainColor.a, 1.0f) << "paint is opaque: colour " << i;
    // The rim must stand apart from the swatch it surrounds.
    const float difference = std::abs(colour.mainColor.r - colour.outlineColor.r) +
                             std::abs(colour.mainColor.g - colour.outlineColor.g) +
                             std::abs(colour.mainColor.b - colour.outlineColor.b);
    // The sum of the three channel differences, from 0 to 3. A rim 0.04 away in each channel comes
    // to 0.12 and fails; one 0.1 away in two channels comes to 0.2 and passes.
    EXPECT_GT(difference, 0.15f) << "colour " << i;
  }
  for (std::size_t i = 1; i < catalogue->colorSets.size(); ++i) EXPECT_FALSE(catalogue->colorSets[i].IsDefault());
  EXPECT_EQ(&ColorResources::Instance(), catalogue);
}

TEST_F(ShippedColorsTest, ThePacksForSaleHoldSixToEightOpaqueColoursAtRisingPrices) {
  ColorResources* catalogue = ColorResources::TryInstance();
  ASSERT_NE(catalogue, nullptr) << Resources::LastError();
  ASSERT_GE(catalogue->colorSets.size(), 6u) << "the default set and at least five packs";
  // Starting from 0 makes the first pack cost something, and the strict comparison below rejects
  // two packs at the same price. The loop begins at 1 to leave out the free default set.
  double previous = 0;
  for (std::size_t s = 1; s < catalogue->colorSets.size(); ++s) {
    const ColorSet& pack = catalogue->colorSets[s];
    SCOPED_TRACE(pack.id);
    EXPECT_GT(pack.cost.Value(), previous) << "prices must rise along the shop";
    previous = pack.cost.Value();
    EXPECT_FALSE(pack.HadBought()) << "a pack for sale is owned on a fresh install";
    EXPECT_FALSE(pack.nameSet.empty());
    // The key is built from the id, not from nameSet. The ownership entry uses the id as well, so
    // renaming an id in the asset loses both the translated name and the purchases already stored.
    EXPECT_EQ(pack.NameKey(), "ColorSets/" + pack.id);
    EXPECT_GE(pack.colorDatas.size(), 6u);
    EXPECT_LE(pack.colorDatas.size(), 8u);
    for (std::size_t i = 0; i < pack.colorDatas.size(); ++i) {
      const ColorData& colour = pack.colorDatas[i];
      EXPECT_EQ(colour.DataIndex, int(i));
      EXPECT_EQ(colour.mainColor.a, 1.0f) << "paint is opaque: colour " << i;
      const float difference = std::abs(colour.mainColor.r - colour.outlineColor.r) +
                               std::abs(colour.mainColor.g - colour.outlineColor.g) +
                               std::abs(colour.mainColor.b - colour.outlineColor.b);
      EXPECT_GT(difference, 0.15f) << "colour " << i;
      // Two equal swatches in one pack would be one colour shown twice.
      for (std::size_t j = 0; j < i; ++j) EXPECT_NE(colour.mainColor, pack.colorDatas[j].mainColor) << i << " " << j;
    }
  }
}

TEST_F(ShippedColorsTest, InitRunsOnceForALoadedCatalogue) {
  ColorResources* catalogue = ColorResources::TryInstance();
  ASSERT_NE(catalogue, nullptr) << Resources::LastError();
  // A later use must not hand the default set back after, say, a reset of
  // the entry: Init belongs to the load.
  catalogue->colorSets.front().SetHadBought(false);
  // The same object comes back, and its entry is still "0"; a second Init would have written "1"
  // again.
  EXPECT_EQ(ColorResources::TryInstance(), catalogue);
  EXPECT_FALSE(catalogue->colorSets.front().HadBought());
}

TEST_F(ShippedColorsTest, AnInstalledCatalogueReplacesTheAsset) {
  ColorResources mine;
  mine.colorSets = {MakeSet("mine", 1)};
  ColorResources::SetInstanceForTests(&mine);
  EXPECT_EQ(ColorResources::TryInstance(), &mine);
  // The catalogue installed above is a local of this test, so it has to be taken out before the
  // test ends, or later tests would reach a destroyed object.
  ColorResources::SetInstanceForTests(nullptr);
  EXPECT_NE(ColorResources::TryInstance(), &mine);
}

TEST_F(ShippedColorsTest, MalformedCataloguesNameFileAndField) {
  const std::string colour =
      R"({"mainColor": {"r": 1, "g": 0, "b": 0, "a": 1}, "outlineColor": {"r": 0.5, "g": 0, "b": 0, "a": 1}})";
  // A set that is valid apart from the id passed in, so a case built from it can fail only for its
  // id.
  const auto set = [&](const std::string& id) {
    return R"({"nameSet": "S", "id": ")" + id + R"(", "cost": 0, "colorDatas": [)" + colour + "]}";
  };
  // Each text breaks one rule and is paired with the path the error must name. A missing list and
  // an empty one are both reported as colorSets, and a repeated id is blamed on the second set,
  // index 1.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"colorSets": []})", "colorSets"},
      {R"({})", "colorSets"},
      {R"({"colorSets": [{"nameSet": "S", "cost": 0, "colorDatas": [)" + colour + "]}]}", "colorSets[0].id"},
      {"{\"colorSets\": [" + set("") + "]}", "colorSets[0].id"},
      {"{\"colorSets\": [" + set("x") + ", " + set("x") + "]}", "colorSets[1].id"},
      {R"({"colorSets": [{"nameSet": "S", "id": "x", "cost": 0, "colorDatas": []}]})", "colorSets[0].colorDatas"},
      {R"({"colorSets": [{"nameSet": "S", "id": "x", "cost": -5, "colorDatas": [)" + colour + "]}]}",
       "colorSets[0].cost"},
      {R"({"colorSets": [{"nameSet": "S", "id": "x", "cost": 0, "colorDatas": [{"mainColor": {"r": 1.5, "g": 0, "b": 0, "a": 1}, "outlineColor": {"r": 0, "g": 0, "b": 0, "a": 1}}]}]})",
       "colorSets[0].colorDatas[0].mainColor"},
  };
  testsupport::TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  // The roots are shared by everything that loads, so they are reset at the end of the test;
  // otherwise later tests would look for the shipped assets in this temporary folder.
  Resources::SetRoots({folder.path()});
  int n = 0;
  for (const auto& [json, field] : cases) {
    SCOPED_TRACE(json);
    // A new name for every case, so that no earlier load can answer for it and the file named in
    // the error must be this one.
    const std::string name = "BadColors" + std::to_string(++n);
    folder.Write(name + ".json", json);
    log.Clear();
    EXPECT_EQ(Resources::Load<ColorResources>(name), nullptr);
    const std::string error = Resources::LastError();
    EXPECT_NE(error.find(name + ".json"), std::string::npos) << error;
    // The quotes are part of the search: without them "colorSets" would also be found inside
    // "colorSets[0].id", and an error about the wrong field would pass.
    EXPECT_NE(error.find("'" + field + "'"), std::string::npos) << error;
  }
  // The counterpart that must load, built from the same pieces, shows that the refusals above come
  // from the broken fields. It has one colour per set and two sets at cost 0, so the six to eight
  // colours and the rising prices are rules for the shipped data, not for the loader.
  folder.Write("GoodColors.json", "{\"colorSets\": [" + set("x") + ", " + set("y") + "]}");
  EXPECT_NE(Resources::Load<ColorResources>("GoodColors"), nullptr) << Resources::LastError();
  Resources::ResetRoots();
}

}  // namespace
