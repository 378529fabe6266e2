/*
 * Checks how typed game preferences are stored as entries of PlayerPrefs and read back. Switches
 * are kept as the text 1 or 0, while counts and progress values use integer and float entries. A
 * parameter table covers the reading of switch texts, and a list of closures covers the accessors,
 * checking each value both in the raw store and through its getter. The tests reuse keys and some
 * expect absent entries, so each has to start with an empty store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/EngineFixture.h"
#include "workpiece/GamePrefs.h"

namespace {

using engine::PlayerPrefs;

class GamePrefsTest : public testsupport::EngineTest {};

// Stored whole numbers count as true above zero: 2 gives true and -1 gives false. In those rows
// the default is the opposite of the expected result, so falling back to it would fail. The text
// 1x with default false shows that a leading digit is not enough.
struct BoolCase {
  const char* label;
  std::optional<std::string> stored;  // none: the entry was never written
  bool defaultValue;
  bool expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const BoolCase& c, std::ostream* os) { *os << c.label; }

// The fixture already derives from the GoogleTest base class, so only the parameter interface is
// mixed in. TestWithParam would bring in that base a second time.
class PrefsGetBoolTest : public GamePrefsTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(PrefsGetBoolTest, ReadsTheStoredText) {
  const BoolCase& c = GetParam();
  // With nullopt nothing is written, so the key stays absent and the default has to come back.
  if (c.stored) PlayerPrefs::SetString("flag", *c.stored);
  EXPECT_EQ(GamePrefs::PrefsGetBool("flag", c.defaultValue), c.expected);
}

// The last argument turns each label into part of the test name, so labels must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PrefsGetBoolTest,
                         ::testing::Values(BoolCase{"MissingDefaultFalse", std::nullopt, false, false},
                                           BoolCase{"MissingDefaultTrue", std::nullopt, true, true},
                                           BoolCase{"One", "1", false, true}, BoolCase{"Zero", "0", true, false},
                                           BoolCase{"Two", "2", false, true}, BoolCase{"MinusOne", "-1", true, false},
                                           // Never written by the game: the default wins.
                                           BoolCase{"NotANumberDefaultTrue", "yes", true, true},
                                           BoolCase{"NotANumberDefaultFalse", "1x", false, false},
                                           BoolCase{"Empty", "", true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(GamePrefsTest, SetBoolStoresOneOrZeroAndReadsBack) {
  GamePrefs::PrefsSetBool("flag", true);
  EXPECT_EQ(PlayerPrefs::GetString("flag"), "1");
  EXPECT_TRUE(GamePrefs::PrefsGetBool("flag"));
  GamePrefs::PrefsSetBool("flag", false);
  EXPECT_EQ(PlayerPrefs::GetString("flag"), "0");
  // Passing true as the default proves that the false comes from the stored 0 and not from the
  // fallback.
  EXPECT_FALSE(GamePrefs::PrefsGetBool("flag", true));
}

// Writes nothing first, so these are the values a player starts with. A changed default shows up
// here.
TEST_F(GamePrefsTest, FreshInstallReadsTheDefaults) {
  EXPECT_EQ(GamePrefs::GDPRStatus(), GamePrefs::GDPRStatuses::Unknown);
  EXPECT_EQ(GamePrefs::WorkshopUpgradeProgress(), 0.0f);
  EXPECT_EQ(GamePrefs::SpecialLevelProgress(), 0.0f);
  EXPECT_EQ(GamePrefs::WorkshopLevel(), 0);
  EXPECT_FALSE(GamePrefs::ToolShopAutoShown());
  EXPECT_FALSE(GamePrefs::ColorShopAutoShown());
  EXPECT_FALSE(GamePrefs::UserRated());
}

// Each accessor writes its own key in its own type, so other code (and a
// later run) reading the key by its text sees the value.
struct AccessorCase {
  // Only labels a failure. The closures capture nothing and repeat the key as a literal, so both
  // places must be kept alike.
  const char* key;
  std::function<void()> set;
  // Reads the raw entry by its literal key, past the accessors. If setter and getter agreed on a
  // wrong key, readBack would still pass and only this check would fail.
  std::function<bool()> storedAsExpected;
  std::function<bool()> readBack;
};

// The numbers are the storage format: Accepted must stay 2 in the store, or saves already written
// would read as another status. Floats are compared exactly, so 0.4f has to come back unchanged.
TEST_F(GamePrefsTest, AccessorsWriteTheirKeysInTheirTypes) {
  const std::vector<AccessorCase> cases = {
      {"USER_RATED", [] { GamePrefs::SetUserRated(true); }, [] { return PlayerPrefs::GetString("USER_RATED") == "1"; },
       [] { return GamePrefs::UserRated(); }},
      {"GDPR_STATUS", [] { GamePrefs::SetGDPRStatus(GamePrefs::GDPRStatuses::Accepted); },
       [] { return PlayerPrefs::GetInt("GDPR_STATUS") == 2; },
       [] { return GamePrefs::GDPRStatus() == GamePrefs::GDPRStatuses::Accepted; }},
      {"PROGRESS_CHEST_KEYS", [] { GamePrefs::SetChestKeys(3); },
       [] { return PlayerPrefs::GetInt("PROGRESS_CHEST_KEYS") == 3; }, [] { return GamePrefs::ChestKeys() == 3; }},
      {"PROGRESS_SPECIAL_LEVEL", [] { GamePrefs::SetSpecialLevelProgress(0.4f); },
       [] { return PlayerPrefs::GetFloat("PROGRESS_SPECIAL_LEVEL") == 0.4f; },
       [] { return GamePrefs::SpecialLevelProgress() == 0.4f; }},
      {"SPECIAL_LEVEL_SKIPPED", [] { GamePrefs::SetSpecialLevelSkipped(2); },
       [] { return PlayerPrefs::GetInt("SPECIAL_LEVEL_SKIPPED") == 2; },
       [] { return GamePrefs::SpecialLevelSkipped() == 2; }},
      {"TOOL_SHOP_AUTO_SHOWN", [] { GamePrefs::SetToolShopAutoShown(true); },
       [] { return PlayerPrefs::GetString("TOOL_SHOP_AUTO_SHOWN") == "1"; },
       [] { return GamePrefs::ToolShopAutoShown(); }},
      {"COLOR_SHOP_AUTO_SHOWN", [] { GamePrefs::SetColorShopAutoShown(true); },
       [] { return PlayerPrefs::GetString("COLOR_SHOP_AUTO_SHOWN") == "1"; },
       [] { return GamePrefs::ColorShopAutoShown(); }},
      {"WORKSHOP_LEVEL", [] { GamePrefs::SetWorkshopLevel(4); },
       [] { return PlayerPrefs::GetInt("WORKSHOP_LEVEL") == 4; }, [] { return GamePrefs::WorkshopLevel() == 4; }},
      {"WORKSHOP_UPGRADE_PROGRESS", [] { GamePrefs::SetWorkshopUpgradeProgress(0.75f); },
       [] { return PlayerPrefs::GetFloat("WORKSHOP_UPGRADE_PROGRESS") == 0.75f; },
       [] { return GamePrefs::WorkshopUpgradeProgress() == 0.75f; }},
  };
  for (const AccessorCase& c : cases) {
    SCOPED_TRACE(c.key);
    // Has to run before both checks, which only read what it stored.
    c.set();
    EXPECT_TRUE(c.storedAsExpected());
    EXPECT_TRUE(c.readBack());
  }
}

// If coins were kept, adding 5 and spending 2 would leave 3. The balance reads 0 instead.
TEST_F(GamePrefsTest, CoinsAreNotKept) {
  GamePrefs::AddCoin(5);
  GamePrefs::SpendCoin(2);
  EXPECT_EQ(GamePrefs::Coin(), 0);
}

}  // namespace
