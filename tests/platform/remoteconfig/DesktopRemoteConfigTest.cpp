/*
 * Tests a config service that reads remote_config.json from a data folder, from parsing the text
 * to shutting down its workers. A fetch reads on a worker thread and leaves its values pending;
 * Activate makes them current, and lookups fall back to the defaults and then to an empty static
 * value. Completions arrive on other threads, so the tests pass them through a promise or a list
 * under a mutex before checking. The last fixture uses the mode in which fetches wait until
 * DeliverHeld is called.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "platform/remoteconfig/DesktopRemoteConfig.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

using platform::DesktopRemoteConfig;
using platform::RemoteConfigValue;
using platform::RemoteValues;

struct ParseCase {
  // Becomes part of the generated test name, so it has to be unique in the list and made of
  // letters and digits.
  const char* name;
  std::string text;
  std::optional<RemoteValues> values;  // nothing: malformed
  std::string errorHolds;              // for a malformed text
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

// The file name handed to Parse is a label for the error text; the content comes from the string
// alone. A malformed text must give no values at all and an error holding both that label and the
// detail of the case.
TEST_P(ParseTest, ReadsFlatObjectsAndNamesTheFault) {
  const ParseCase& c = GetParam();
  std::string error;
  const std::optional<RemoteValues> values = DesktopRemoteConfig::Parse(c.text, "remote_config.json", &error);
  if (c.values) {
    ASSERT_TRUE(values.has_value()) << error;
    EXPECT_EQ(*values, *c.values);
  } else {
    EXPECT_FALSE(values.has_value());
    EXPECT_NE(error.find("remote_config.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.errorHolds), std::string::npos) << error;
  }
}

// Numbers keep their digits: 18446744073709551615 is the largest unsigned 64-bit value and would
// be rounded if it passed through a double. A field that is an object, array or null spoils the
// whole text, even after a good field such as Shop in NestedObject, and the error quotes its key.
INSTANTIATE_TEST_SUITE_P(
    ConfigTexts, ParseTest,
    ::testing::Values(
        ParseCase{"TextsInFileOrder",
                  R"({"Shop": "No", "BackgroundColor": "Dark"})",
                  RemoteValues{{"Shop", "No"}, {"BackgroundColor", "Dark"}},
                  ""},
        ParseCase{"NumbersAndBoolsAsText",
                  R"({"a": 12, "b": -3, "c": 1.5, "d": true, "e": false, "f": 18446744073709551615})",
                  RemoteValues{{"a", "12"}, {"b", "-3"}, {"c", "1.5"}, {"d", "true"}, {"e", "false"},
                               {"f", "18446744073709551615"}},
                  ""},
        ParseCase{"EmptyObject", "{}", RemoteValues{}, ""},
        ParseCase{"HostileKeyKeptAsItStands",
                  R"({"a'; DROP TABLE prefs; --\"/../x": "v"})",
                  RemoteValues{{"a'; DROP TABLE prefs; --\"/../x", "v"}},
                  ""},
        ParseCase{"NotJson", R"({"Shop": "No",)", std::nullopt, "byte"},
        ParseCase{"TopLevelArray", R"(["Shop"])", std::nullopt, "top level"},
        ParseCase{"NestedObject", R"({"Shop": "No", "Floor": {"x": 1}})", std::nullopt, "\"Floor\""},
        ParseCase{"NullField", R"({"Shop": null})", std::nullopt, "\"Shop\""},
        ParseCase{"ArrayField", R"({"Shop": ["Yes"]})", std::nullopt, "\"Shop\""}),
    [](const auto& info) { return std::string(info.param.name); });

// What one fetch reported, and from which thread.
struct FetchReport {
  bool success = false;
  std::thread::id thread;
};

// Makes a fetch blocking. The completion stores its result and thread id in a promise on this
// stack frame, and get() does not return before that has happened. A promise takes one value, so
// the helper relies on a fetch completing just once.
FetchReport FetchAndWait(DesktopRemoteConfig& service) {
  std::promise<FetchReport> reported;
  std::future<FetchReport> report = reported.get_future();
  service.Fetch([&reported](bool success) { reported.set_value({success, std::this_thread::get_id()}); });
  EXPECT_EQ(report.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  return report.get();
}

class DesktopRemoteConfigTest : public testsupport::EngineTest {
 protected:
  // The service member already exists when this body runs. Setting the folder now still works
  // because the service asks the engine for it when a fetch starts, not when it is built.
  DesktopRemoteConfigTest() {
    engine::Application::State().persistentDataPath = data.path();
    service.SetDefaults({{"BackgroundColor", std::string("Real")}, {"Shop", std::string("Yes")}});
  }

  // Declared before the service, so it is destroyed after it and outlives fetches that are still
  // reading.
  testsupport::TempFolder data;
  DesktopRemoteConfig service;  // reads the engine's data folder
};

TEST_F(DesktopRemoteConfigTest, FetchReadsTheDataFolderOnAWorkerAndWaitsForActivation) {
  // BackgroundColor overrides a default, Extra has no default and arrives as a number, and Shop is
  // left out so that its default must show through.
  data.Write("remote_config.json", R"({"BackgroundColor": "Dark", "Extra": 7})");

  const FetchReport report = FetchAndWait(service);

  EXPECT_TRUE(report.success);
  EXPECT_NE(report.thread, std::this_thread::get_id());
  EXPECT_TRUE(service.Keys().empty()) << "nothing is active before Activate";
  EXPECT_EQ(service.Value("BackgroundColor").text, "Real");
  ASSERT_TRUE(service.Activate());
  EXPECT_EQ(service.Keys(), (std::vector<std::string>{"BackgroundColor", "Extra"}));
  EXPECT_EQ(service.Value("BackgroundColor").text, "Dark");
  EXPECT_EQ(service.Value("BackgroundColor").source, RemoteConfigValue::Source::Remote);
  EXPECT_EQ(service.Value("Extra").text, "7");
  EXPECT_EQ(service.Value("Shop").text, "Yes");
  EXPECT_EQ(service.Value("Shop").source, RemoteConfigValue::Source::Default);
  // The first Activate used up the pending values, so a second one has nothing to apply and says
  // so.
  EXPECT_FALSE(service.Activate()) << "no second fetch was waiting";
}

TEST_F(DesktopRemoteConfigTest, MissingFileFailsAndTheDefaultsHold) {
  const FetchReport report = FetchAndWait(service);

  EXPECT_FALSE(report.success);
  EXPECT_FALSE(service.Activate());
  EXPECT_TRUE(service.Keys().empty()) << "defaults are never listed as keys";
  EXPECT_EQ(service.Value("Shop").text, "Yes");
  // A key found neither in the active values nor in the defaults has the source Static and an
  // empty text, which sets it apart from a default that happens to be empty.
  EXPECT_EQ(service.Value("Unknown").source, RemoteConfigValue::Source::Static);
  EXPECT_EQ(service.Value("Unknown").text, "");
  // A missing file fails the fetch without an error line in the log, unlike a malformed file,
  // which logs one in the next test.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DesktopRemoteConfigTest, MalformedFileLogsOneErrorAndKeepsTheActiveValues) {
  // A first good round makes "No" the active value, so there is something for the bad file to
  // damage.
  data.Write("remote_config.json", R"({"Shop": "No"})");
  ASSERT_TRUE(FetchAndWait(service).success);
  ASSERT_TRUE(service.Activate());

  // Shop is valid here and stands before the faulty field. That it still reads "No" at the end
  // shows that no part of a malformed file is taken.
  data.Write("remote_config.json", R"({"Shop": "Yes", "BackgroundColor": [1]})");
  const FetchReport report = FetchAndWait(service);

  EXPECT_FALSE(report.success);
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("remote_config.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"BackgroundColor\""), std::string::npos) << errors[0];
  EXPECT_FALSE(service.Activate());
  EXPECT_EQ(service.Value("Shop").text, "No");
}

TEST_F(DesktopRemoteConfigTest, FolderIsTakenWhenTheFetchStarts) {
  testsupport::TempFolder other;
  other.Write("remote_config.json", R"({"Shop": "Other"})");
  data.Write("remote_config.json", R"({"Shop": "Data"})");
  // Changed after the service was built but before the fetch. Reading "Other" rather than "Data"
  // shows which of the two moments counts.
  engine::Application::State().persistentDataPath = other.path();

  ASSERT_TRUE(FetchAndWait(service).success);
  ASSERT_TRUE(service.Activate());
  EXPECT_EQ(service.Value("Shop").text, "Other");
}

// Makes a fresh folder the working directory for the life of the object.
class InFreshWorkingFolder {
 public:
  // The old folder is remembered before the switch. The destructor body runs before the members
  // are destroyed, so the process has left the temporary folder by the time folder_ goes.
  InFreshWorkingFolder() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(folder_.path()); }
  ~InFreshWorkingFolder() { std::filesystem::current_path(previous_); }
  const testsupport::TempFolder& folder() const { return folder_; }

 private:
  testsupport::TempFolder folder_;
  std::filesystem::path previous_;
};

TEST_F(DesktopRemoteConfigTest, WithoutADataFolderTheWorkingFolderIsNeverRead) {
  InFreshWorkingFolder working;
  working.folder().Write("remote_config.json", R"({"Shop": "Stray"})");
  // An empty path joined with a file name is just the file name, which would resolve to the stray
  // file in the working folder. The service has to notice the empty folder before it joins.
  engine::Application::State().persistentDataPath.clear();

  EXPECT_FALSE(FetchAndWait(service).success);
  EXPECT_FALSE(service.Activate());
  EXPECT_EQ(service.Value("Shop").text, "Yes");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "no data folder"));
}

TEST(DesktopRemoteConfigWithoutEngine, FetchFailsInsteadOfStopping) {
  // This test has no fixture, so no engine should exist. The check guards the premise: with an
  // engine left over, the fetch could fail for another reason.
  ASSERT_EQ(engine::Engine::TryGet(), nullptr);
  DesktopRemoteConfig service;
  EXPECT_FALSE(FetchAndWait(service).success);
}

TEST(DesktopRemoteConfigLifetime, EveryFetchCompletesBeforeTheObjectGoes) {
  testsupport::TempFolder data;
  data.Write("remote_config.json", R"({"Shop": "No"})");
  std::atomic<int> started{0};
  std::atomic<int> completed{0};
  {
    // Declared before the service, so it outlives the workers that call it.
    std::function<void(bool)> again;
    DesktopRemoteConfig service(data.path());
    // Each successful completion fetches again from its worker thread: the
    // chain is still running when the object is destroyed.
    again = [&](bool success) {
      completed.fetch_add(1);
      if (!success) return;
      // Counted before the call, so a fetch that the service turns down while it is being
      // destroyed is included. The file stays valid, so the chain ends with a fetch that completes
      // with false.
      started.fetch_add(1);
      service.Fetch(again);
    };
    started.fetch_add(1);
    service.Fetch(again);
    while (completed.load() < 2) std::this_thread::yield();
  }
  // Read after the block, when the workers are done. Equal counts mean that no fetch was dropped
  // and none completed twice.
  EXPECT_EQ(completed.load(), started.load());
}

// ---- fetches held until delivered ---------------------------------------------

class DesktopRemoteConfigHeldTest : public ::testing::Test {
 protected:
  // The second option, true, is what makes the service hold its fetches; the folder is given
  // directly, so no engine is needed.
  DesktopRemoteConfig::Options Held() const { return {data.path(), true}; }

  testsupport::TempFolder data;
  std::vector<FetchReport> reports;
  std::mutex mutex;
  // Completions run on a worker while the test thread reads the count, so both sides take the same
  // mutex.
  std::function<void(bool)> Record() {
    return [this](bool success) {
      std::lock_guard lock(mutex);
      reports.push_back({success, std::this_thread::get_id()});
    };
  }
  std::size_t Reported() {
    std::lock_guard lock(mutex);
    return reports.size();
  }
};

TEST_F(DesktopRemoteConfigHeldTest, AFetchCompletesOnlyInsideDeliverHeldOnAWorker) {
  data.Write("remote_config.json", R"({"Shop": "No"})");
  DesktopRemoteConfig service(Held());
  service.Fetch(Record());
  // Time enough for a worker to have read the file had one been started.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(Reported(), 0u);

  service.DeliverHeld();
  ASSERT_EQ(Reported(), 1u) << "the completion has run when the delivery returns";
  // Read without the mutex. That is fine because DeliverHeld returns only after the completion has
  // run.
  EXPECT_TRUE(reports[0].success);
  EXPECT_NE(reports[0].thread, std::this_thread::get_id());
  ASSERT_TRUE(service.Activate());
  EXPECT_EQ(service.Value("Shop").text, "No");
  service.DeliverHeld();
  EXPECT_EQ(Reported(), 1u) << "a delivery with nothing held changes nothing";
}

TEST_F(DesktopRemoteConfigHeldTest, AFetchFromACompletionWaitsForTheNextDelivery) {
  DesktopRemoteConfig service(Held());
  std::function<void(bool)> record = Record();
  // No file is written, so both fetches fail and only their number matters. The inner fetch is
  // made while the first delivery is running and must wait for the next one; otherwise a
  // completion that fetches again could keep a delivery from ending.
  service.Fetch([&](bool success) {
    record(success);
    service.Fetch(record);
  });
  service.DeliverHeld();
  EXPECT_EQ(Reported(), 1u);
  service.DeliverHeld();
  EXPECT_EQ(Reported(), 2u);
}

TEST_F(DesktopRemoteConfigHeldTest, AFetchStillHeldWhenTheObjectGoesFails) {
  // The file is valid, so the failure reported below can only come from the service being
  // destroyed with the fetch still held.
  data.Write("remote_config.json", R"({"Shop": "No"})");
  {
    DesktopRemoteConfig service(Held());
    service.Fetch(Record());
  }
  ASSERT_EQ(Reported(), 1u);
  EXPECT_FALSE(reports[0].success);
}

}  // namespace
