// The language chosen at start from the device and the tables there are,
// lookups falling back to English, language changes and their event, the
// device language read from LANG, and the shipped asset itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/text/TextFormat.h"
#include "framework/localization/Localizer.h"
#include "framework/localization/T.h"
#include "tests/support/EngineFixture.h"

namespace {

using L = SystemLanguage;

// All texts go under one category named "All", in the order given, and a repeated key is not
// filtered here. The language and the key/text pairs are the only things a caller sets; an entry
// that needs another kind than the default has to be pushed by hand afterwards.
LocaleResource Table(L language, std::vector<std::pair<std::string, std::string>> texts) {
  LocaleResource table;
  table.language = language;
  LocaleResource::Category category;
  category.name = "All";
  for (auto& [key, text] : texts) {
    LocaleEntry entry;
    entry.key = key;
    entry.data.text = text;
    category.translations.push_back(entry);
  }
  table.categories.push_back(category);
  return table;
}

// Each table holds the single key "Hello", whose text is the name of its own language. A lookup of
// "Hello" therefore tells which table answered: with English and French tables and French current,
// it gives ToString(L::French).
std::unique_ptr<Localizer> Asset(const std::vector<L>& languages) {
  auto asset = std::make_unique<Localizer>();
  for (L language : languages) asset->resources.push_back(Table(language, {{"Hello", ToString(language)}}));
  return asset;
}

// The dispatcher, the localizer and the forced device language are shared by the whole process, so
// they are put back around each test. Otherwise one test's language or listeners would leak into
// the next.
class LocalizerTest : public testsupport::EngineTest {
 protected:
  LocalizerTest() {
    EventDispatcher::ResetForTests();
    Localizer::ResetForTests();
    // The handler captures this, so it must not be called once the fixture is gone; the destructor
    // resets the dispatcher as well.
    EventDispatcher::Instance().AddListener(
        Vantle::EventType::LanguageChanged,
        EventDispatcher::Handler::FromCallable([this](Vantle::EventType, std::any) { ++changes; }));
  }
  ~LocalizerTest() override {
    // An empty optional lifts the forced language, so that DeviceLanguage::Get goes back to
    // reading the environment.
    DeviceLanguage::SetForTests(std::nullopt);
    Localizer::ResetForTests();
    EventDispatcher::ResetForTests();
  }

  // Installing an asset raises the event once by itself, so a test that counts later changes
  // zeroes this after the installation.
  int changes = 0;
};

TEST_F(LocalizerTest, StartUpFollowsTheDeviceAndTheTablesThereAre) {
  struct Case {
    const char* name;
    L device;
    std::vector<L> tables;
    L chosen;
  };
  // The fallback runs one way: traditional Chinese tries its own table, then simplified, then
  // English, while simplified goes straight to English.
  const std::vector<Case> cases = {
      {"device language has a table", L::French, {L::English, L::French}, L::French},
      {"traditional falls back to simplified", L::ChineseTraditional, {L::English, L::ChineseSimplified},
       L::ChineseSimplified},
      {"traditional table preferred when there", L::ChineseTraditional,
       {L::English, L::ChineseSimplified, L::ChineseTraditional}, L::ChineseTraditional},
      {"no Chinese table: English", L::ChineseTraditional, {L::English, L::French}, L::English},
      {"simplified does not fall back further", L::ChineseSimplified, {L::English, L::ChineseTraditional},
       L::English},
      {"no table for the device: English", L::German, {L::English, L::ChineseSimplified}, L::English},
      {"unknown language: English", L::Unknown, {L::English, L::French}, L::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The player's last language is stored, but each launch follows the device.
    engine::PlayerPrefs::SetInt(Localizer::LanguagePrefKey, static_cast<int>(L::French));
    // The fixture lives through all the rows, so without this the second row would count 2 events
    // instead of 1.
    changes = 0;
    // This must come before the asset is installed, because the language is chosen during the
    // installation and the forced value would otherwise come too late.
    DeviceLanguage::SetForTests(c.device);
    Localizer* localizer = Localizer::SetInstanceForTests(Asset(c.tables));
    EXPECT_EQ(localizer->Language(), c.chosen);
    EXPECT_EQ(localizer->Current()->language, c.chosen);
    EXPECT_EQ(localizer->Default()->language, L::English);
    EXPECT_EQ(T::_("Hello"), ToString(c.chosen));
    EXPECT_EQ(changes, 1);
    // The choice is written back over the stored French: after the German row, which has no German
    // table, the preference reads English.
    EXPECT_EQ(Localizer::PrefLanguage(), c.chosen);
  }
}

TEST_F(LocalizerTest, KeysMissingFromTheCurrentTableFallBackToEnglish) {
  auto asset = std::make_unique<Localizer>();
  asset->resources.push_back(Table(L::English, {{"Close", "Close"}, {"Only/English", "Just here"}}));
  asset->resources.push_back(Table(L::French, {{"Close", "Fermer"}}));
  // Added by hand because Table sets only key and text, while this entry has the kind Int. It
  // stands only in the English table, so reading it below needs both the fallback and the
  // conversion of "3" to a number.
  asset->resources[0].categories[0].translations.push_back(LocaleEntry{"Count", {BindingData::Kind::Int, "3", {}}});
  DeviceLanguage::SetForTests(L::French);
  Localizer::SetInstanceForTests(std::move(asset));

  EXPECT_EQ(T::_("Close"), "Fermer");
  EXPECT_EQ(T::_("Only/English"), "Just here");
  EXPECT_EQ(T::_("Nowhere"), std::nullopt);
  // The D form reads the default table even while French is current, hence "Close" here and
  // "Fermer" above.
  EXPECT_EQ(T::_D("Close"), "Close");
  EXPECT_EQ(T::_D("Nowhere"), std::nullopt);
  // An ASSERT, because the next line dereferences the same pointer.
  ASSERT_NE(T::D("Count").Get<std::int32_t>(), nullptr);
  EXPECT_EQ(*T::D("Count").Get<std::int32_t>(), 3);
  EXPECT_TRUE(T::D("Nowhere").IsNone());
}

TEST_F(LocalizerTest, ChangesRaiseTheEventEvenToTheSameLanguageAndRefuseUnknownOnes) {
  DeviceLanguage::SetForTests(L::English);
  Localizer* localizer = Localizer::SetInstanceForTests(Asset({L::English, L::French}));
  changes = 0;
  localizer->SetLanguage(L::French);
  localizer->SetLanguage(L::French);
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[Localizer] Set language French"));

  // There is no German table, so the call is refused: an error is logged, no event is raised and
  // French stays current.
  localizer->SetLanguage(L::German);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(localizer->Language(), L::French);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "[Localizer] Language German not supported"));
  EXPECT_EQ(localizer->SupportedLanguages(), (std::vector<L>{L::English, L::French}));
}

TEST_F(LocalizerTest, EachChangeSetsTheLanguagesNumberCultureBeforeTheEvent) {
  std::vector<std::string> seenByListeners;
  // Added before the asset is installed, so the change made at start-up is heard too and gives the
  // first of the three recorded texts.
  EventDispatcher::Instance().AddListener(
      Vantle::EventType::LanguageChanged, EventDispatcher::Handler::FromCallable([&](Vantle::EventType, std::any) {
        // Formatting inside the handler records the culture in force at the moment of the event.
        // Formatting after SetLanguage returns could not tell whether the culture was set before
        // or after the listeners ran.
        seenByListeners.push_back(TarsinExtra::TextFormat::FormatShown("{0:N1}", 1250.5));
      }));
  DeviceLanguage::SetForTests(L::French);
  Localizer* localizer = Localizer::SetInstanceForTests(Asset({L::English, L::French, L::ChineseSimplified}));
  localizer->SetLanguage(L::ChineseSimplified);
  localizer->SetLanguage(L::English);
  localizer->SetLanguage(L::German);  // not supported: the culture stays
  // French groups with a narrow no-break space (U+202F) and has a decimal comma; Chinese and
  // English share "1,250.5". The refused German change adds no fourth entry.
  EXPECT_EQ(seenByListeners, (std::vector<std::string>{"1\u202F250,5", "1,250.5", "1,250.5"}));
  EXPECT_EQ(TarsinExtra::TextFormat::FormatShown("{0:N0}", 1250), "1,250");

  struct Case {
    L language;
    std::string locale;
  };
  const std::vector<Case> names = {{L::English, "en"},           {L::French, "fr"},
                                   {L::German, "de"},            {L::Russian, "ru"},
                                   {L::ChineseSimplified, "zh_Hans"}, {L::ChineseTraditional, "zh_Hant"},
                                   {L::Hebrew, "he"},            {L::Unknown, ""}};
  for (const Case& c : names) EXPECT_EQ(LocaleName(c.language), c.locale) << ToString(c.language);
}

TEST_F(LocalizerTest, ARepeatedKeyIsLoggedAndTheFirstEntryKept) {
  LocaleResource table = Table(L::English, {{"Twice", "first"}, {"Other", "fine"}});
  // The second "Twice" stands in another category, which shows that a key must be unique in the
  // whole table and not just within its category.
  table.categories.push_back(LocaleResource::Category{"More", {LocaleEntry{"Twice", {BindingData::Kind::Text, "second", {}}}}});
  EXPECT_EQ(table.Get("Twice")->data.text, "first");
  EXPECT_EQ(table.Get("Other")->data.text, "fine");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Key Twice stands twice in the English table"));
}

TEST_F(LocalizerTest, DeviceLanguageComesFromTheLocaleName) {
  struct Case {
    const char* locale;
    L language;
  };
  // The part after "." or "@" does not count, and "-" separates as well as "_". For Chinese the
  // region or script decides: TW, HK and Hant are traditional, CN and SG simplified, and a bare
  // "zh" stays plain Chinese. "C", "POSIX" and an empty name mean English, but an unlisted code
  // such as "xx" gives Unknown.
  const std::vector<Case> cases = {
      {"en_US.UTF-8", L::English},        {"fr_FR.UTF-8", L::French},          {"pt_BR", L::Portuguese},
      {"zh_TW.UTF-8", L::ChineseTraditional}, {"zh_HK", L::ChineseTraditional}, {"zh-Hant", L::ChineseTraditional},
      {"zh_CN.UTF-8", L::ChineseSimplified},  {"zh_SG", L::ChineseSimplified},  {"zh", L::Chinese},
      {"C", L::English},                  {"C.UTF-8", L::English},            {"POSIX", L::English},
      {"", L::English},                   {"xx_YY", L::Unknown},               {"de_DE@euro", L::German},
  };
  for (const Case& c : cases) EXPECT_EQ(SystemLanguageFromLocale(c.locale), c.language) << c.locale;

  const char* saved = std::getenv("LANG");
  // The text is copied because the pointer from getenv may no longer hold the old value once
  // setenv has run.
  const std::optional<std::string> before = saved ? std::optional<std::string>(saved) : std::nullopt;
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(DeviceLanguage::Get(), L::German);
  unsetenv("LANG");
  EXPECT_EQ(DeviceLanguage::Get(), L::English);
  // If LANG was not set before, the unsetenv above has already restored that state.
  if (before) setenv("LANG", before->c_str(), 1);
}

TEST_F(LocalizerTest, TheShippedAssetLoadsAndEveryTableHasEveryEnglishKey) {
  DeviceLanguage::SetForTests(L::French);
  // No asset was installed by this test, so Instance has to load the shipped one; the forced
  // French must be in place before this first call.
  Localizer* localizer = Localizer::Instance();
  ASSERT_NE(localizer, nullptr) << engine::Resources::LastError();
  ASSERT_GE(localizer->SupportedLanguages().size(), 2u);
  EXPECT_EQ(localizer->Language(), L::French);
  EXPECT_EQ(T::_("Time/Hour"), " heure ");

  std::set<std::string> english;
  for (const auto& category : localizer->Default()->Categories())
    for (const auto& entry : category.translations) english.insert(entry.key);
  // Guards the comparison below, which would also pass if all the tables were empty.
  for (const std::string key : {"Time/Minute", "Time/Hour", "Time/Hours"}) EXPECT_TRUE(english.count(key)) << key;
  for (const LocaleResource& table : localizer->resources) {
    std::set<std::string> keys;
    for (const auto& category : table.Categories())
      for (const auto& entry : category.translations) keys.insert(entry.key);
    // Comparing whole sets fails on a key that a table lacks and also on one that English does not
    // have.
    EXPECT_EQ(keys, english) << ToString(table.language);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
