/*
 * Tests how remote values are taken over, kept and reported. LoadFetched stores the first value
 * seen for a key in the preferences, and from then on that pinned text wins over later fetches and
 * over the built-in default. Pinning also sends one analytics event per key, so a key is reported
 * once per install. NextRun drops the RemoteConfiguration instance but leaves the preferences,
 * which lets a test play several runs of the same install.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "platform/analytics/FakeGameAnalyticsSdk.h"
#include "platform/remoteconfig/FakeRemoteConfig.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/GAAnalytics.h"
#include "services/remoteconfig/RemoteConfiguration.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::FakeRemoteConfig;
using platform::RemoteValues;
using DesignEvent = platform::FakeGameAnalyticsSdk::DesignEvent;

constexpr const char* kAlreadyCached = "Key BackgroundColor already cached. Fetched value will not have any impact.";

// The remote values on the in-memory preferences of a headless engine, with
// the game-analytics client reporting to a recording SDK. A "later run" is
// a new RemoteConfiguration over the same preferences.
class RemoteConfigurationTest : public testsupport::EngineTest {
 protected:
  RemoteConfigurationTest() {
    RemoteConfiguration::ResetForTests();
    Analytics::ResetForTests();
    // The game-analytics client is the only one registered, and it is set after the reset so that
    // the reset does not remove it.
    Analytics::SetClientsForTests({{Analytics::ClientFlags::GameAnalytics, std::make_shared<Vantle::GAAnalytics>()}});
    platform::GameAnalyticsSdk::Install(&gameAnalytics);
  }
  ~RemoteConfigurationTest() override {
    RemoteConfiguration::ResetForTests();
    Analytics::ResetForTests();
    // The SDK is installed by address, so it is taken out before the member it points to is
    // destroyed.
    platform::GameAnalyticsSdk::Install(nullptr);
  }

  // One run's load: the service fetched values (or failed) and was activated.
  void LoadRun(RemoteValues values, FakeRemoteConfig::Outcome outcome = FakeRemoteConfig::Outcome::Succeed) {
    // The service lives only for this call. Whatever a test reads afterwards comes from the
    // configuration itself or from the preferences.
    FakeRemoteConfig service(std::move(values));
    service.SetOutcome(outcome);
    service.Fetch({});
    service.Activate();
    RemoteConfiguration::Instance().LoadFetched(service);
  }
  static void NextRun() { RemoteConfiguration::ResetForTests(); }
  // Looks the instance up on every call, so no test holds a reference across NextRun.
  static RemoteConfiguration& Config() { return RemoteConfiguration::Instance(); }

  platform::FakeGameAnalyticsSdk gameAnalytics;
};

// With nothing fetched or pinned, the defaults "Real" and "Yes" turn both switches on.
TEST_F(RemoteConfigurationTest, FreshInstallReadsTheDefaults) {
  EXPECT_TRUE(Config().BackgroundColorB());
  EXPECT_TRUE(Config().ShopIsOn());
  EXPECT_EQ(Config().BackgroundColor(), "Real");
  EXPECT_EQ(Config().Shop(), "Yes");
  EXPECT_FALSE(Config().fetchedLoaded());
  EXPECT_FALSE(Config().IsKeyCached("BackgroundColor"));
  ASSERT_EQ(Config().defaultValues().size(), 2u);
  EXPECT_EQ(Config().defaultValues()[0].first, "BackgroundColor");
  EXPECT_EQ(Config().defaultValues()[1].first, "Shop");
}

TEST_F(RemoteConfigurationTest, FirstValueSeenIsPinnedAndReportedOnceForGood) {
  LoadRun({{"BackgroundColor", "Dark"}});

  // "Dark" is not "Real", so the switch is off.
  EXPECT_FALSE(Config().BackgroundColorB());
  EXPECT_EQ(engine::PlayerPrefs::GetString("_REMOTECONFIGKEY_BackgroundColor"), "Dark");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Fetched BackgroundColor: Dark"));
  // The event name joins key and value with a colon and carries no number.
  EXPECT_EQ(gameAnalytics.designEvents, (std::vector<DesignEvent>{{"BackgroundColor:Dark", std::nullopt}}));
  EXPECT_EQ(gameAnalytics.dimension02, (std::vector<std::string>{"Dark"}));

  // Two later runs, so that the second would also notice if the first had replaced the pin.
  for (int run = 0; run < 2; ++run) {
    NextRun();
    // Cleared so that the message found below belongs to this run.
    log.Clear();
    LoadRun({{"BackgroundColor", "Real"}});
    EXPECT_FALSE(Config().BackgroundColorB()) << "run " << run;
    EXPECT_EQ(Config().BackgroundColor(), "Dark");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, kAlreadyCached));
    // The new value is still kept among the fetched ones; it just no longer decides what is read.
    EXPECT_NE(Config().fetchedValues().Find(std::string("BackgroundColor")), nullptr);
  }
  EXPECT_EQ(gameAnalytics.designEvents.size(), 1u) << "a pinned key is never reported again";
  EXPECT_EQ(engine::PlayerPrefs::GetString("_REMOTECONFIGKEY_BackgroundColor"), "Dark");
}

TEST_F(RemoteConfigurationTest, SwitchesCompareExactly) {
  struct Case {
    std::string shop;
    bool on;
  };
  const std::vector<Case> cases{{"Yes", true}, {"yes", false}, {"YES", false}, {"Yes ", false}, {"", false}};
  for (const Case& c : cases) {
    // The first case pins "Yes". Unless the pins are deleted, every later case would read that
    // text instead of its own.
    engine::PlayerPrefs::DeleteAll();
    NextRun();
    // The colour is exact only when the shop text is, so one expected value serves both switches.
    LoadRun({{"Shop", c.shop}, {"BackgroundColor", c.shop == "Yes" ? "Real" : "real"}});
    EXPECT_EQ(Config().ShopIsOn(), c.on) << '"' << c.shop << '"';
    EXPECT_EQ(Config().BackgroundColorB(), c.on) << '"' << c.shop << '"';
  }
}

TEST_F(RemoteConfigurationTest, NoKeysPinsAndReportsNothing) {
  struct Case {
    const char* name;
    RemoteValues values;
    FakeRemoteConfig::Outcome outcome;
  };
  // The failed fetch carries values that would turn both switches off, so a leak from it would be
  // seen.
  const std::vector<Case> cases{
      {"empty fetch", {}, FakeRemoteConfig::Outcome::Succeed},
      {"failed fetch", {{"BackgroundColor", "Dark"}, {"Shop", "No"}}, FakeRemoteConfig::Outcome::Fail},
  };
  for (const Case& c : cases) {
    NextRun();
    LoadRun(c.values, c.outcome);
    // The flag says that a load took place, not that it brought values; it is true after a failed
    // fetch as well.
    EXPECT_TRUE(Config().fetchedLoaded()) << c.name;
    EXPECT_FALSE(Config().IsKeyCached("BackgroundColor")) << c.name;
    EXPECT_FALSE(Config().IsKeyCached("Shop")) << c.name;
    EXPECT_TRUE(Config().BackgroundColorB()) << c.name;
    EXPECT_TRUE(Config().ShopIsOn()) << c.name;
  }
  EXPECT_TRUE(gameAnalytics.designEvents.empty());
}

TEST_F(RemoteConfigurationTest, PinnedKeyMissingFromALaterLoadKeepsItsText) {
  LoadRun({{"Shop", "No"}, {"BackgroundColor", "Dark"}});
  NextRun();
  LoadRun({{"BackgroundColor", "Real"}});
  // The load lacks the key, and the pinned "No" is read rather than the default "Yes".
  EXPECT_FALSE(Config().ShopIsOn());
  EXPECT_EQ(Config().Shop(), "No");
  // Counts this load's values only; the pinned shop text is not added to them.
  EXPECT_EQ(Config().fetchedValues().Count(), 1u);
}

TEST_F(RemoteConfigurationTest, UnknownKeysArePinnedAndReportedInTheServicesOrder) {
  // The names are deliberately out of alphabetical order, so sorting the keys on the way would
  // change the events. Two of them have no default, and they are pinned all the same.
  LoadRun({{"Zebra", "1"}, {"BackgroundColor", "Real"}, {"Alpha", "true"}});
  EXPECT_EQ(gameAnalytics.designEvents,
            (std::vector<DesignEvent>{{"Zebra:1", std::nullopt},
                                      {"BackgroundColor:Real", std::nullopt},
                                      {"Alpha:true", std::nullopt}}));
  EXPECT_EQ(gameAnalytics.dimension02, (std::vector<std::string>{"Real"})) << "only the floor key sets the dimension";
  EXPECT_EQ(Config().GetKeyCached("Zebra"), "1");
  EXPECT_EQ(Config().Value("Alpha"), "true");
}

TEST_F(RemoteConfigurationTest, DefaultsThatAreNotTextsReadAsEmpty) {
  // Values of other types are not converted to text: the number 1 does not become "1", and the
  // shop switch stays off.
  Config().SetDefaultValues({{"BackgroundColor", true}, {"Shop", std::int64_t{1}}});
  EXPECT_EQ(Config().BackgroundColor(), "");
  EXPECT_EQ(Config().Shop(), "");
  EXPECT_FALSE(Config().ShopIsOn());
  EXPECT_EQ(Config().Value("NotAKey"), "");
}

// Outside keys reach SQLite only as bound parameters and are never part of
// a path: hostile ones round-trip through the preference file unchanged.
TEST_F(RemoteConfigurationTest, HostileKeysRoundTripThroughThePreferenceFile) {
  // Declared before the stores, so the folder is removed only after they have been destroyed.
  testsupport::TempFolder folder;
  const std::filesystem::path file = folder.path() / "prefs.sqlite";
  // A quote that would end an SQL string, embedded double quotes, a path that climbs out of the
  // folder, and a key of 10 * 1024 + 4 = 10244 characters.
  const std::vector<std::string> keys{
      "Shop'); DELETE FROM prefs; --",
      "\"quoted\" key",
      "../../etc/passwd",
      std::string(10 * 1024, 'k') + "/end",
  };
  RemoteValues values;
  for (std::size_t i = 0; i < keys.size(); ++i) values.emplace_back(keys[i], "value " + std::to_string(i));
  {
    // The first store is destroyed at the end of this block, so the values checked later come from
    // the file and not from its memory.
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    engine::PlayerPrefs::SetStore(&store);
    LoadRun(values);
    // PlayerPrefs keeps a pointer to the store, so it is detached before the store goes out of
    // scope.
    engine::PlayerPrefs::SetStore(nullptr);
  }
  engine::PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(file));
  engine::PlayerPrefs::SetStore(&reopened);
  // Drops the instance that loaded the values, so the next one has to read the pins through the
  // reopened store.
  NextRun();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_TRUE(Config().IsKeyCached(keys[i])) << i;
    EXPECT_EQ(Config().Value(keys[i]), "value " + std::to_string(i)) << i;
  }
  EXPECT_EQ(Config().Shop(), "Yes") << "the injected text did not reach the real key";
  engine::PlayerPrefs::SetStore(nullptr);
  std::vector<std::string> created;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    // Names that merely begin with "prefs.sqlite" are accepted, because SQLite may put a journal
    // or log file beside the database.
    if (name.rfind("prefs.sqlite", 0) != 0) created.push_back(name);
  }
  // The front element is read only when the check fails, and then the list is not empty.
  EXPECT_TRUE(created.empty()) << created.front();
}

}  // namespace
