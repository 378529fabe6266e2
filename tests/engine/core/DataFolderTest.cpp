/*
 * Covers who may hold a data folder and what happens to those who may not. Opening a folder makes
 * it if needed and gives back a holder; while that holder lives, another Open on the same path
 * fails as Held, and a path that cannot be used fails as Unusable, both with a reason. The engine
 * tests then hand a holder to an engine, or keep it from one, and look at where preferences go.
 * The order of scopes matters here: a folder is free again only once its holder, or the engine
 * that took it over, is gone.
 */
#include "engine/core/DataFolder.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/resources/TempFolder.h"

namespace {

using engine::DataFolder;

class DataFolderTest : public ::testing::Test {
 protected:
  testsupport::TempFolder folder;
  engine::LogCapture log;
};

TEST_F(DataFolderTest, OneHolderAtATime) {
  const std::filesystem::path path = folder.path() / "new" / "data";
  {
    DataFolder::Opened first = DataFolder::Open(path, "game.lock");
    ASSERT_TRUE(first.folder) << first.reason;
    EXPECT_EQ(first.failure, DataFolder::Failure::None);
    EXPECT_TRUE(std::filesystem::is_regular_file(path / "game.lock"));

    // The first holder is still in scope in the same process, so the hold has to count between two
    // opens of one process too.
    const DataFolder::Opened second = DataFolder::Open(path, "game.lock");
    EXPECT_FALSE(second.folder);
    EXPECT_EQ(second.failure, DataFolder::Failure::Held);
    EXPECT_FALSE(second.reason.empty());
  }
  // Let go with its holder: the next run has it.
  EXPECT_TRUE(DataFolder::Open(path, "game.lock").folder);
}

void ExpectUnusable(const std::filesystem::path& path) {
  const DataFolder::Opened opened = DataFolder::Open(path);
  EXPECT_FALSE(opened.folder);
  EXPECT_EQ(opened.failure, DataFolder::Failure::Unusable);
  EXPECT_FALSE(opened.reason.empty());
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsRefused) {
  folder.Write("a file", "x");
  struct Case {
    const char* what;
    std::filesystem::path path;
  };
  const Case cases[] = {
      {"a file", folder.path() / "a file"},
      {"a folder whose parent is a file", folder.path() / "a file" / "data"},
      {"a folder nobody may create", "/proc/woodpiece-no-such-folder/data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectUnusable(c.path);
  }
}

TEST_F(DataFolderTest, AReadOnlyFolderIsRefused) {
  // Root passes over permission bits, so Open would succeed and the checks would fail for no fault
  // in the code.
  if (::geteuid() == 0) GTEST_SKIP() << "running as root, where a read-only folder still takes writes";
  const std::filesystem::path readOnly = folder.path() / "read-only";
  std::filesystem::create_directories(readOnly);
  // Read and execute still let the owner list and enter the folder; only making a file in it is
  // refused.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  ExpectUnusable(readOnly);
  // Reached even when the checks above fail, since they use EXPECT and not ASSERT.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

TEST_F(DataFolderTest, TheEngineHoldsItsFolderForItsLife) {
  const std::filesystem::path path = folder.path() / "data";
  {
    engine::EngineOptions options;
    DataFolder::Opened opened = DataFolder::Open(path);
    ASSERT_TRUE(opened.folder);
    // The holder moves into the options and on into the engine, so the end of the block, where the
    // engine dies, is what frees the folder.
    options.dataFolder = std::move(opened.folder);
    engine::Engine run(std::move(options));
    ASSERT_NE(run.dataFolder(), nullptr);
    EXPECT_EQ(run.application().persistentDataPath, path);
    EXPECT_TRUE(run.prefs().persistent());
    EXPECT_EQ(DataFolder::Open(path).failure, DataFolder::Failure::Held);
  }
  EXPECT_TRUE(DataFolder::Open(path).folder);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(DataFolderTest, AnEngineRefusedItsFolderKeepsPreferencesInMemory) {
  const std::filesystem::path path = folder.path() / "data";
  // Keeps the folder held until the test ends; being declared before the engine, it also outlives
  // it.
  const DataFolder::Opened other = DataFolder::Open(path);
  ASSERT_TRUE(other.folder);
  engine::EngineOptions options;
  // Only a path is given, no holder, so the engine must open the folder itself and is turned down.
  options.dataPath = path;
  engine::Engine run(std::move(options));
  EXPECT_EQ(run.dataFolder(), nullptr);
  EXPECT_FALSE(run.prefs().persistent());
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_NE(log.Texts(engine::LogLevel::Error).front().find(path.string()), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path / "prefs.db"));
}

}  // namespace
