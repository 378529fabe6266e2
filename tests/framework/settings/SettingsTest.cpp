/*
 * Exercises the static Settings class against a temporary data folder. Currencies, level and taps
 * live in a data file that is loaded on use and written when Save is called, while launches,
 * versions, switches and typed entries go through the preferences. A test imitates a new run by
 * resetting the statics and reading again, so whatever was not saved is gone. The scrambled
 * preferences also need a key from a resource asset, and a further test drives the block cipher
 * directly. Because so much state is static, the fixture resets it on both sides of a test.
 */
#include <any>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <locale>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "foundation/events/EventDispatcher.h"
#include "framework/settings/Settings.h"
#include "framework/storage/AbstractDataStorage.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using Vantle::EventType;
using Vantle::Settings;

// Counts raised events by type in a map. The listeners are added once in the constructor and stay
// in place when a test resets Settings halfway.
class SettingsStore : public testsupport::EngineTest {
 protected:
  SettingsStore() {
    // Set before anything reads the data, so that the file is looked for in this test's own
    // folder.
    engine::Application::State().persistentDataPath = data.path();
    Settings::ResetForTests();
    EventDispatcher::ResetForTests();
    for (const EventType type :
         {EventType::GoldChanged, EventType::DiamondChanged, EventType::XpChanged, EventType::LevelChanged}) {
      // The handler captures this fixture, so the destructor must reset the dispatcher or a later
      // event would call into a destroyed object.
      EventDispatcher::Instance().AddListener(
          type, EventDispatcher::Handler::FromCallable([this](EventType raised, std::any) { ++events[raised]; }));
    }
  }
  ~SettingsStore() override {
    Settings::ResetForTests();
    EventDispatcher::ResetForTests();
    SecuredDouble::ResetForTests();
    // A derived fixture may have pointed the roots at its own folder, which is already destroyed
    // when this base destructor runs.
    engine::Resources::ResetRoots();
    engine::Resources::ClearCache();
  }

  // A new run of the app: the statics and the loaded data file are gone,
  // the preferences and the files stay.
  void Relaunch(int versionCode) {
    Settings::ResetForTests();
    // Has to be in place before Initialize, which compares it with the version saved by the
    // previous run.
    engine::Application::State().versionCode = versionCode;
    Settings::Initialize();
  }

  testsupport::TempFolder data;
  std::map<EventType, int> events;
};

// ---- currencies ------------------------------------------------------------------

struct Currency {
  // Holds one currency's accessors, so the same steps run against all of them.
  const char* name;
  EventType event;
  std::function<SecuredDouble()> read;
  std::function<void(SecuredDouble)> add;
  std::function<void(SecuredDouble)> spend;  // empty: the currency has no spend
};

// One call made from a balance of 10. Despite its name it serves all the currencies.
struct GoldStep {
  const char* call;
  bool spend;
  double amount;
  double result;  // from 10
  bool raises;
};

class SettingsCurrencies : public SettingsStore, public testing::WithParamInterface<Currency> {};

// From 10, adding 2.5 gives 12 and adding 3.5 gives 14. Whether a call counts is decided on the
// amount before rounding: 0.4 adds nothing yet raises the event, while 0, negative amounts and NaN
// raise none. Spending has no floor, so 20 out of 10 leaves -10.
TEST_P(SettingsCurrencies, RoundAmountsHalfToEvenAndIgnoreNonPositiveOnes) {
  const Currency& currency = GetParam();
  const GoldStep steps[] = {
      {"add 2.5", false, 2.5, 12, true},
      {"add 3.5", false, 3.5, 14, true},
      {"add 0.4", false, 0.4, 10, true},
      {"add 0", false, 0, 10, false},
      {"add -1", false, -1, 10, false},
      {"add NaN", false, std::numeric_limits<double>::quiet_NaN(), 10, false},
      {"spend 2.5", true, 2.5, 8, true},
      {"spend 20", true, 20, -10, true},
      {"spend -3", true, -3, 10, false},
  };
  for (const GoldStep& step : steps) {
    if (step.spend && !currency.spend) continue;
    // Nothing was saved, so this drops the previous step's balance and the next call starts again
    // from zero.
    Settings::ResetForTests();
    currency.add(10.0);
    // Adding the starting 10 raised an event of its own, which must not be counted for the step.
    events.clear();
    (step.spend ? currency.spend : currency.add)(step.amount);
    EXPECT_EQ(currency.read().Value(), step.result) << currency.name << ": " << step.call;
    // Indexing the map creates the entry when nothing was raised. The size check below relies on
    // that: it expects 1 even for the silent steps, so the two lines cannot change places.
    EXPECT_EQ(events[currency.event], step.raises ? 1 : 0) << currency.name << ": " << step.call;
    EXPECT_EQ(events.size(), 1u) << "only the currency's own event";
  }
}

// XP passes an empty function for spend, which makes the test skip those steps instead of calling
// it.
INSTANTIATE_TEST_SUITE_P(
    All, SettingsCurrencies,
    testing::Values(Currency{"Gold", EventType::GoldChanged, &Settings::Gold, &Settings::AddGold, &Settings::SpendGold},
                    Currency{"Diamond", EventType::DiamondChanged, &Settings::Diamond, &Settings::AddDiamond,
                             &Settings::SpendDiamond},
                    Currency{"XP", EventType::XpChanged, &Settings::XP, &Settings::AddXp, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsStore, AFreshInstallHasNoGoldAndLevelOneAndNothingOnDisk) {
  EXPECT_EQ(Settings::Gold().Value(), 0);
  EXPECT_EQ(Settings::Level().Value(), 1);
  EXPECT_EQ(Settings::Taps(), 0);
  // The reads above must not create the file as a side effect.
  EXPECT_FALSE(std::filesystem::exists(data.path() / "data.dat"));
}

TEST_F(SettingsStore, GoldIsStoredMasked) {
  Settings::AddGold(100.0);
  const SecuredDouble gold = Settings::Gold();
  EXPECT_NE(gold.masked, std::bit_cast<std::uint64_t>(100.0));
  EXPECT_EQ(gold.Value(), 100);
}

TEST_F(SettingsStore, LevelResetAndTaps) {
  Settings::LevelUp();
  EXPECT_EQ(Settings::Level().Value(), 2);
  EXPECT_EQ(events[EventType::LevelChanged], 1);
  Settings::AddXp(5.0);
  Settings::Reset();
  EXPECT_EQ(Settings::XP().Value(), 0);
  // One event comes from AddXp and the second from Reset, which announces the cleared value too.
  EXPECT_EQ(events[EventType::XpChanged], 2);
  Settings::SetTaps(41);
  EXPECT_EQ(Settings::Taps(), 41);
  // The same count is kept in the data storage as a masked number, and that is what gets saved.
  EXPECT_EQ(Settings::DataStorage().Taps().Value(), 41);
}

// Changes stay in memory until the lifecycle saves; then the next run reads them.
TEST_F(SettingsStore, ProgressSurvivesASaveAndARelaunch) {
  Settings::AddGold(150.0);
  Settings::AddDiamond(3.0);
  Settings::AddXp(7.0);
  Settings::LevelUp();
  Settings::SetTaps(12345);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "data.dat"));
  ASSERT_TRUE(Settings::DataStorage().Save());

  // Throws the loaded data away, so the reads below can get their values only from the file.
  Settings::ResetForTests();
  EXPECT_EQ(Settings::Gold().Value(), 150);
  EXPECT_EQ(Settings::Diamond().Value(), 3);
  EXPECT_EQ(Settings::XP().Value(), 7);
  EXPECT_EQ(Settings::Level().Value(), 2);
  EXPECT_EQ(Settings::Taps(), 12345);
}

// ---- start-up ----------------------------------------------------------------------

TEST_F(SettingsStore, CountsLaunchesAndSeesUpdates) {
  // The previous version has three kinds of answer: 0 before Initialize, -1 when no earlier run
  // left one, and otherwise the saved code. The first launch does not count as an update although
  // -1 differs from 27. The same code again gives launch 2 and no update, and 28 after 27 gives an
  // update.
  EXPECT_EQ(Settings::PreviousVersion(), 0) << "before Initialize";

  Relaunch(27);
  EXPECT_EQ(Settings::PreviousVersion(), -1);
  EXPECT_TRUE(Settings::GameFirstLaunch());
  EXPECT_FALSE(Settings::GameUpdated());
  EXPECT_EQ(Settings::CurrentVersion(), 27);
  EXPECT_EQ(Settings::LaunchCount(), 1);

  Relaunch(27);
  EXPECT_EQ(Settings::PreviousVersion(), 27);
  EXPECT_FALSE(Settings::GameFirstLaunch());
  EXPECT_FALSE(Settings::GameUpdated());
  EXPECT_EQ(Settings::LaunchCount(), 2);

  Relaunch(28);
  EXPECT_EQ(Settings::PreviousVersion(), 27);
  EXPECT_TRUE(Settings::GameUpdated());
  EXPECT_EQ(Settings::CurrentVersion(), 28);
  EXPECT_EQ(Settings::LaunchCount(), 3);
}

TEST_F(SettingsStore, NamesTheVersion) {
  engine::Application::State().version = "1.4.0";
  engine::Application::State().versionCode = 27;
  EXPECT_EQ(Settings::VersionString(), "1.4.0-27");
}

// ---- switches and typed preference entries ------------------------------------------

TEST_F(SettingsStore, SwitchesAreOnUntilWritten) {
  EXPECT_TRUE(Settings::MusicEnabled());
  EXPECT_TRUE(Settings::SfxEnabled());
  EXPECT_TRUE(Settings::VibrateEnabled());
  EXPECT_EQ(Settings::MusicVolume(), 1.0f);
  Settings::SetVibrateEnabled(false);
  Settings::SetMusicEnabled(false);
  Settings::SetSfxVolume(0.25f);
  EXPECT_FALSE(Settings::VibrateEnabled());
  EXPECT_FALSE(Settings::MusicEnabled());
  // Checks the stored text itself, since installed preferences already hold this form and must
  // stay readable.
  EXPECT_EQ(engine::PlayerPrefs::GetString(Settings::KeyVibrateEnabled), "0");
  EXPECT_EQ(Settings::SfxVolume(), 0.25f);
}

// A C++ global locale with a comma as decimal mark, and the C library's
// numeric locale switched too when the machine has such a locale.
class CommaDecimalLocale {
 public:
  // The locale takes ownership of the new facet and frees it with its last copy. A locale combined
  // this way has no name, so the C library's locale is switched separately below.
  CommaDecimalLocale() : previous_(std::locale::global(std::locale(std::locale::classic(), new Comma))) {
    // A null name only asks for the current setting. The text is copied because a later setlocale
    // call may overwrite the buffer it points to.
    previousC_ = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "nl_NL.UTF-8"}) {
      if (std::setlocale(LC_NUMERIC, name)) {
        cLocale = name;
        break;
      }
    }
  }
  // Setting a named C++ locale also sets the C library's, so the numeric category is put back
  // last.
  ~CommaDecimalLocale() {
    std::locale::global(previous_);
    std::setlocale(LC_NUMERIC, previousC_.c_str());
  }
  // A copy would restore the old locales a second time, possibly while the original is still in
  // use.
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  std::string cLocale;  // empty when the machine has none

 private:
  // Groups digits by three with dots as well, so a number written through a stream would come out
  // as 1.234,5.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  std::locale previous_;
  std::string previousC_;
};

TEST_F(SettingsStore, DoublesRoundTripBitForBitUnderACommaDecimalLocale) {
  const CommaDecimalLocale comma;
  std::ostringstream probe;
  probe << 0.5;
  // Without this check the test could pass with no comma locale active at all.
  ASSERT_EQ(probe.str(), "0,5") << "the comma locale is in force";
  if (!comma.cLocale.empty()) {
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    ASSERT_STREQ(text, "0,5");
  }

  // Picked for what a text form can lose: the sign of zero, the smallest subnormal, the digits of
  // the largest double, exponents, infinity and NaN.
  const double values[] = {0.1,
                           -0.0,
                           5e-324,
                           std::numeric_limits<double>::max(),
                           1e21,
                           -123456.789,
                           std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (const double value : values) {
    Settings::PrefsSetDouble("d", value);
    // The default 42 is not among the values, so an entry that fails to parse shows up as a
    // mismatch. Bits are compared because NaN is unequal to itself and -0.0 equals 0.0.
    const double read = Settings::PrefsGetDouble("d", 42.0);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(value))
        << engine::PlayerPrefs::GetString("d");
    EXPECT_EQ(engine::PlayerPrefs::GetString("d").find(','), std::string::npos);
  }
  Settings::PrefsSetDouble("d", 0.1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("d"), "0.1");
  // Written as a difference because 9223372036854775808 does not fit a signed 64-bit literal.
  Settings::PrefsSetLong("l", -9223372036854775807 - 1);
  EXPECT_EQ(engine::PlayerPrefs::GetString("l"), "-9223372036854775808");
  EXPECT_EQ(Settings::PrefsGetLong("l", 0), -9223372036854775807 - 1);
}

struct EntryCase {
  const char* text;  // the stored text
  std::function<bool()> check;
};

// A bool is true for a positive number and false for zero or less; "yes" is no number, so it is
// tried with both defaults. A long or double must use up the whole text: "1.5" does not read as 1,
// nor "1,5" as 1. 9223372036854775808 is one past the largest long and gives the default 7, not a
// clamped value.
TEST_F(SettingsStore, ReadsEntryTextsByTheirRules) {
  const EntryCase cases[] = {
      {"2", [] { return Settings::PrefsGetBool("e", false); }},
      {"1", [] { return Settings::PrefsGetBool("e", false); }},
      {"-1", [] { return !Settings::PrefsGetBool("e", true); }},
      {"0", [] { return !Settings::PrefsGetBool("e", true); }},
      {"yes", [] { return Settings::PrefsGetBool("e", true) && !Settings::PrefsGetBool("e", false); }},
      {"abc", [] { return Settings::PrefsGetLong("e", 7) == 7; }},
      {"1.5", [] { return Settings::PrefsGetLong("e", 7) == 7; }},
      {"9223372036854775808", [] { return Settings::PrefsGetLong("e", 7) == 7; }},
      {"-42", [] { return Settings::PrefsGetLong("e", 7) == -42; }},
      {"1,5", [] { return Settings::PrefsGetDouble("e", 2.0) == 2.0; }},
      {"1.5e3", [] { return Settings::PrefsGetDouble("e", 2.0) == 1500.0; }},
      {"", [] { return Settings::PrefsGetDouble("e", 2.0) == 2.0; }},
  };
  for (const EntryCase& c : cases) {
    // Stores the raw text past the typed setters, which could not write most of these forms. Each
    // case overwrites the same entry.
    engine::PlayerPrefs::SetString("e", c.text);
    EXPECT_TRUE(c.check()) << "\"" << c.text << "\"";
  }
  // Missing entries give the defaults.
  EXPECT_EQ(Settings::PrefsGetDouble("missing", 2.5), 2.5);
  EXPECT_EQ(Settings::PrefsGetLong("missing", -3), -3);
  EXPECT_TRUE(Settings::PrefsGetBool("missing", true));
  Settings::PrefsSetBool("b", false);
  EXPECT_FALSE(Settings::PrefsGetBool("b", true));
  // The parts are joined with a bar and written with a decimal point. 0.1f keeps its short text
  // and still reads back to the same float.
  Settings::PrefsSetVector3("v", engine::Vector3(1.5f, -2, 0.1f));
  EXPECT_EQ(engine::PlayerPrefs::GetString("v"), "1.5|-2|0.1");
  EXPECT_EQ(Settings::PrefsGetVector3("v").z, 0.1f);
}

// ---- the scrambled form ------------------------------------------------------------------

class ScrambledPrefs : public SettingsStore {
 protected:
  // Sixteen characters long; a test below shows that fifteen turn the scrambled form off.
  static constexpr const char* kKey = "0123456789abcdef";

  // The cache is cleared so that the next load reads the file just written and not an asset loaded
  // earlier.
  void UseKeys(const std::string& key) {
    assets.Write("CryptorSettings.json", "{\"key\": \"" + key + "\", \"performanceTestKey\": \"fedcba9876543210\"}");
    engine::Resources::SetRoots({assets.path()});
    engine::Resources::ClearCache();
  }

  testsupport::TempFolder assets;
};

TEST_F(ScrambledPrefs, HidesNameAndValue) {
  UseKeys(kKey);
  Settings::SecuredPrefsSetInt("coins", 5);
  // The stored name is the encrypted one, so encrypting the same name must give the same text each
  // time or the entry could not be found again.
  const std::string name = Settings::Cryptor()->Encrypt("coins");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("coins"));
  EXPECT_NE(name, "coins");
  const std::string value = engine::PlayerPrefs::GetString(name);
  // Eight Base64 characters ending in two padding signs hold four bytes, so the integer is stored
  // as its raw 32 bits and not as the digit "5".
  EXPECT_EQ(value.size(), 8u);
  EXPECT_TRUE(value.ends_with("==")) << value;
  EXPECT_EQ(Settings::SecuredPrefsGetInt("coins", 0), 5);
  // 'A' XOR '0' is 0x71, which is "cQ==" in Base64.
  EXPECT_EQ(Settings::Cryptor()->Encrypt("A"), "cQ==");
}

TEST_F(ScrambledPrefs, RoundTripsEveryType) {
  UseKeys(kKey);
  Settings::SecuredPrefsSetInt("i", std::numeric_limits<std::int32_t>::min());
  Settings::SecuredPrefsSetLong("l", std::numeric_limits<std::int64_t>::min());
  Settings::SecuredPrefsSetFloat("f", -3.4028235e38f);
  Settings::SecuredPrefsSetDouble("d", -0.0);
  Settings::SecuredPrefsSetBool("b", true);
  EXPECT_EQ(Settings::SecuredPrefsGetInt("i"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(Settings::SecuredPrefsGetLong("l"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(Settings::SecuredPrefsGetFloat("f"), -3.4028235e38f);
  // -0.0 equals 0.0, so the sign bit is tested. The default 1 is positive and would fail here if
  // the entry were missing.
  EXPECT_TRUE(std::signbit(Settings::SecuredPrefsGetDouble("d", 1)));
  EXPECT_TRUE(Settings::SecuredPrefsGetBool("b"));
}

TEST_F(ScrambledPrefs, AnUnreadableEntryGivesTheDefault) {
  UseKeys(kKey);
  const std::string name = Settings::Cryptor()->Encrypt("coins");
  // Three ways to be unreadable: characters outside Base64, a single byte where an int needs four,
  // and a length that is no multiple of four.
  for (const char* stored : {"not base64!", "AA==", "AAA"}) {
    engine::PlayerPrefs::SetString(name, stored);
    EXPECT_EQ(Settings::SecuredPrefsGetInt("coins", 9), 9) << stored;
  }
  EXPECT_EQ(Settings::SecuredPrefsGetDouble("never", 1.5), 1.5);
}

TEST_F(ScrambledPrefs, IsOffWithoutAProperKeyAndNeverLogsIt) {
  UseKeys("0123456789abcde");  // 15 characters
  // With the form off, setting stores nothing that the getter can find, so 9 comes back and not 5.
  Settings::SecuredPrefsSetInt("coins", 5);
  EXPECT_EQ(Settings::SecuredPrefsGetInt("coins", 9), 9);
  EXPECT_EQ(Settings::Cryptor(), nullptr);
  // Three calls above needed the cryptor, yet the problem is logged a single time.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "reported once";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The scrambled preference form is off"));
  for (const auto& entry : log.Entries()) EXPECT_EQ(entry.text.find("0123456789abcde"), std::string::npos);
}

TEST_F(ScrambledPrefs, IsOffWithoutTheAsset) {
  engine::Resources::SetRoots({assets.path()});
  // Writing true and reading with the default false tells a stored value from a fallback.
  Settings::SecuredPrefsSetBool("flag", true);
  EXPECT_FALSE(Settings::SecuredPrefsGetBool("flag", false));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the asset CryptorSettings is missing"));
}

TEST_F(ScrambledPrefs, SelfTestsRunClean) {
  UseKeys(kKey);
  Settings::TestSecuredPrefs();
  // The self-test reports failures through the log, so a clean run means no errors. The finishing
  // line proves that it got to its end.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Finish Testing"));
  Settings::PerformanceTests();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Standard: "));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Simple: "));
}

// Two cryptors share one key. The output is exactly the padded length with no room for the
// starting vector, so that vector stays inside the cryptor and a sealed buffer must go back to the
// one that made it.
TEST(StandardCryptor, DecryptsWhatItEncrypted) {
  Settings::StandardCryptor cryptor("t8qm2wke7xj5bz0h");
  Settings::StandardCryptor other("t8qm2wke7xj5bz0h");
  // Sizes around the 16-byte block: 15 bytes seal to 16, but 16 seal to 32 because a full block of
  // padding is added, and 100 seal to 112.
  for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 100u}) {
    std::vector<std::uint8_t> plain(size);
    for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<std::uint8_t>(i * 37);
    const std::vector<std::uint8_t> sealed = cryptor.Encrypt(plain);
    EXPECT_EQ(sealed.size(), (size / 16 + 1) * 16) << "PKCS#7 always pads";
    EXPECT_EQ(cryptor.Decrypt(sealed), plain);
    EXPECT_NE(other.Encrypt(plain), sealed) << "each cryptor draws its own vector";
  }
  // 15 bytes are no whole block, and an empty buffer lacks the padding block that even an empty
  // message gets. Both give an empty result.
  EXPECT_FALSE(cryptor.Decrypt(std::vector<std::uint8_t>(15)));
  EXPECT_FALSE(cryptor.Decrypt(std::vector<std::uint8_t>{}));
}

}  // namespace
