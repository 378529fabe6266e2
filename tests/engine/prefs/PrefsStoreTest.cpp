/*
 * Checks a store of ints, floats and strings kept in an SQLite file, mostly by writing through one
 * store and reading through a reopened or second one, so that the file is tested and not just
 * memory. The fixture supplies a temporary folder and a log capture, because failures are judged
 * by what is logged as well as by return values. Harder cases block the folder, damage the file or
 * hold its write lock from another connection. The last tests go through PlayerPrefs, which
 * forwards to the current engine's store, to one installed over it, or to nothing when no engine
 * exists.
 */
#include "engine/prefs/PrefsStore.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/resources/TempFolder.h"

namespace {

using engine::LogLevel;
using engine::PrefsStore;

// Stores are locals of the test bodies, so they are destroyed, and their files let go, before
// these members are.
class PrefsStoreTest : public ::testing::Test {
 protected:
  // The extra "data" level makes the store create a folder before it can create the file.
  std::filesystem::path File() const { return folder.path() / "data" / "prefs.db"; }

  testsupport::TempFolder folder;
  engine::LogCapture log;
};

// The type held by the variant decides which setter and getter are used, so one table covers all
// three kinds.
struct Entry {
  std::string key;
  std::variant<int, float, std::string> value;
};

// The values sit at the limits of their types. NaN is special because SQLite turns a NaN bound as
// a real number into NULL. The keys and texts with quotes would break or alter any statement built
// by pasting them in.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {"gold", 1250},
      {"lowest", std::numeric_limits<int>::min()},
      {"highest", std::numeric_limits<int>::max()},
      {"volume", 0.1f},
      {"tiny", std::numeric_limits<float>::denorm_min()},
      {"far", std::numeric_limits<float>::infinity()},
      {"undefined", std::numeric_limits<float>::quiet_NaN()},
      {"name", std::string("Gülşen ✓ 木")},
      {"empty", std::string()},
      {"it's \"quoted\"", std::string("value with 'single' and \"double\" quotes")},
      {"'; DROP TABLE prefs; --", std::string("'); DELETE FROM prefs; --")},
      {"level_3", std::string("x")},
  };
  return entries;
}

void Put(PrefsStore& store, const Entry& entry) {
  if (const int* i = std::get_if<int>(&entry.value)) store.SetInt(entry.key, *i);
  if (const float* f = std::get_if<float>(&entry.value)) store.SetFloat(entry.key, *f);
  if (const std::string* s = std::get_if<std::string>(&entry.value)) store.SetString(entry.key, *s);
}

// The fallbacks 7 and "?" match no entry in the table, so a value that was lost cannot pass as one
// that was read.
void ExpectHolds(const PrefsStore& store, const Entry& entry) {
  SCOPED_TRACE(entry.key);
  EXPECT_TRUE(store.HasKey(entry.key));
  if (const int* i = std::get_if<int>(&entry.value)) {
    EXPECT_EQ(store.GetInt(entry.key, 7), *i);
  }
  if (const float* f = std::get_if<float>(&entry.value)) {
    const float read = store.GetFloat(entry.key, 7.0f);
    // NaN is unequal to itself, so the plain comparison would fail even for a correct read.
    if (std::isnan(*f)) {
      EXPECT_TRUE(std::isnan(read));
    } else {
      // Compared without a tolerance: even 0.1f and the smallest denormal must come back bit for
      // bit.
      EXPECT_EQ(read, *f);
    }
  }
  if (const std::string* s = std::get_if<std::string>(&entry.value)) {
    EXPECT_EQ(store.GetString(entry.key, "?"), *s);
  }
}

TEST_F(PrefsStoreTest, ValuesSurviveAReopenWithTheirTypes) {
  {
    // The inner scope closes this store before the file is opened again.
    PrefsStore store;
    ASSERT_TRUE(store.Open(File()));
    EXPECT_TRUE(store.persistent());
    for (const Entry& entry : Entries()) Put(store, entry);
    store.SetInt("gold", 1300);  // an overwrite keeps one row
  }
  PrefsStore reopened;
  ASSERT_TRUE(reopened.Open(File()));
  for (const Entry& entry : Entries()) {
    // This key was overwritten after the table went in, so its table value no longer applies.
    if (entry.key == "gold") continue;
    ExpectHolds(reopened, entry);
  }
  EXPECT_EQ(reopened.GetInt("gold"), 1300);
  EXPECT_FALSE(reopened.HasKey("never set"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PrefsStoreTest, EverySetIsInTheFileBeforeClose) {
  // The writer stays open and Save is not called, so the reader's success depends on the set calls
  // alone.
  PrefsStore writer;
  ASSERT_TRUE(writer.Open(File()));
  writer.SetInt("stage", 4);
  writer.SetString("quote", "'");

  // A second connection sees only what has reached the file.
  PrefsStore reader;
  ASSERT_TRUE(reader.Open(File()));
  EXPECT_EQ(reader.GetInt("stage"), 4);
  EXPECT_EQ(reader.GetString("quote"), "'");
}

TEST_F(PrefsStoreTest, ReadWithAnotherTypeGivesTheDefault) {
  struct Case {
    const char* key;
    bool asInt, asFloat, asString;
  };
  PrefsStore store;
  ASSERT_TRUE(store.Open(File()));
  store.SetString("text", "5");
  store.SetInt("whole", 3);
  store.SetFloat("real", 2.0f);
  const Case cases[] = {
      {"text", false, false, true},
      {"whole", true, false, false},
      {"real", false, true, false},
  };
  // The second pass runs after a close and an open, which shows that the type is stored in the
  // file along with the value.
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + (pass ? " after reopen" : ""));
      // The fallback equals none of the stored values, so a result other than the fallback means
      // the value was read. Nothing is converted: the text "5" does not read as an int, nor the
      // whole number 3 as a float.
      EXPECT_EQ(store.GetInt(c.key, -9) != -9, c.asInt);
      EXPECT_EQ(store.GetFloat(c.key, -9.5f) != -9.5f, c.asFloat);
      EXPECT_EQ(store.GetString(c.key, "default") != "default", c.asString);
    }
    store.Close();
    ASSERT_TRUE(store.Open(File()));
  }
}

TEST_F(PrefsStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(File()));
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetString("'; DROP TABLE prefs; --", "c");
  store.DeleteKey("a");
  // Deleting a missing key is no error; the count at the end of the test covers this call too.
  store.DeleteKey("not there");
  store.DeleteKey("'; DROP TABLE prefs; --");
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_TRUE(store.HasKey("b"));

  store.Close();
  ASSERT_TRUE(store.Open(File()));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_FALSE(store.HasKey("'; DROP TABLE prefs; --"));
  EXPECT_EQ(store.GetInt("b"), 2);

  // Closing straight after DeleteAll, with no Save between, shows that the deletion reaches the
  // file by itself.
  store.DeleteAll();
  store.Close();
  ASSERT_TRUE(store.Open(File()));
  EXPECT_FALSE(store.HasKey("b"));
  store.SetInt("after", 1);  // the table is still there
  EXPECT_EQ(store.GetInt("after"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PrefsStoreTest, SaveFoldsTheLogIntoTheFile) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(File()));
  store.SetInt("stage", 2);
  // SQLite puts its write-ahead log beside the database under this name. New writes go there first
  // and move into the main file later.
  const std::filesystem::path wal = File().string() + "-wal";
  ASSERT_TRUE(std::filesystem::exists(wal));
  EXPECT_GT(std::filesystem::file_size(wal), 0u);
  store.Save();
  // The log is emptied but not removed; file_size would throw if it were gone.
  EXPECT_EQ(std::filesystem::file_size(wal), 0u);
  EXPECT_EQ(store.GetInt("stage"), 2);
}

TEST_F(PrefsStoreTest, UnusableFileIsReportedAndTheStoreRunsInMemory) {
  struct Case {
    const char* what;
    std::filesystem::path file;
    // A plain file under the name the folder needs makes creating that folder fail.
    std::string blockerContent;  // written where the blocker path points
    std::filesystem::path blocker;
    const char* cause;
  };
  const Case cases[] = {
      {"a file where the folder should be", folder.path() / "blocker" / "prefs.db", "x", folder.path() / "blocker",
       "cannot create the folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the file name is passed, since the helper is given names within the temporary folder.
    folder.Write(c.blocker.filename(), c.blockerContent);
    log.Clear();
    PrefsStore store;
    // A failed open still leaves a working store. The result and persistent() tell the caller that
    // nothing will be kept.
    EXPECT_FALSE(store.Open(c.file));
    EXPECT_FALSE(store.persistent());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    const std::string line = log.Texts(LogLevel::Error).front();
    EXPECT_NE(line.find(c.file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(c.cause), std::string::npos) << line;

    store.SetInt("gold", 10);
    store.SetString("name", "in memory");
    EXPECT_EQ(store.GetInt("gold"), 10);
    EXPECT_EQ(store.GetString("name"), "in memory");
    store.Save();
    // Saving in memory is silent: the one error from opening is still the only one.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
}

// A real file of a few values, folded into the main file and let go.
void WriteRealFile(const std::filesystem::path& file) {
  PrefsStore store;
  ASSERT_TRUE(store.Open(file));
  // Fifty values of 60 characters are meant to fill more than one page, since one kind of damage
  // needs a second page and asserts that it is there.
  for (int i = 0; i < 50; ++i) store.SetString("key " + std::to_string(i), std::string(60, 'v'));
  // Save comes before Close so that the data sits in the main file. Pages left in the log could
  // otherwise hide the damage done to the main file.
  store.Save();
  store.Close();
}

// Binary mode keeps the bytes as they are, which the comparison with the kept copy relies on. A
// file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Overwrite(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
  // Opening for both reading and writing keeps the existing content; output mode alone would empty
  // the file first.
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST_F(PrefsStoreTest, DamagedFileIsKeptAsideAndAFreshOneStarts) {
  struct Case {
    const char* what;
    void (*damage)(const std::filesystem::path& file);
  };
  const Case cases[] = {
      {"garbage over its second page",
       [](const std::filesystem::path& file) {
         // The page size is the big-endian number at offset 16 of the header.
         const std::string header = ReadAll(file).substr(0, 100);
         // The casts keep a byte above 127 from turning negative before the shift. The bytes 0x10
         // and 0x00 give 16 * 256 + 0 = 4096.
         const std::size_t page =
             (static_cast<std::size_t>(static_cast<unsigned char>(header[16])) << 8) |
             static_cast<unsigned char>(header[17]);
         ASSERT_GE(std::filesystem::file_size(file), 2 * page);
         // Writing starts one page in, so the header stays valid. The damage shows only to a store
         // that looks beyond the first page.
         Overwrite(file, page, std::string(page, '\x5a'));
       }},
      {"no database at all",
       [](const std::filesystem::path& file) {
         std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(4096, 'g');
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = folder.path() / c.what / "prefs.db";
    const std::filesystem::path kept = file.string() + "-corrupt";
    WriteRealFile(file);
    c.damage(file);
    // Taken before the store touches the file, as the reference for the copy set aside.
    const std::string damaged = ReadAll(file);
    log.Clear();
    {
      PrefsStore store;
      // Opening succeeds although the old data is lost, because the store now runs on a fresh
      // file. The single error is what tells the user.
      EXPECT_TRUE(store.Open(file));
      EXPECT_TRUE(store.persistent());
      EXPECT_FALSE(store.HasKey("key 1"));
      ASSERT_EQ(log.Count(LogLevel::Error), 1u);
      const std::string line = log.Texts(LogLevel::Error).front();
      EXPECT_NE(line.find(file.string()), std::string::npos) << line;
      EXPECT_NE(line.find("damaged"), std::string::npos) << line;
      ASSERT_TRUE(std::filesystem::exists(kept));
      EXPECT_EQ(ReadAll(kept), damaged);
      store.SetInt("gold", 42);
    }
    // The second open must find a healthy file: the new value is there, the copy is untouched, and
    // no further error is logged.
    PrefsStore reopened;
    EXPECT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("gold"), 42);
    EXPECT_EQ(ReadAll(kept), damaged);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
}

// Another process holding the file's write lock refuses every write.
class HeldFile {
 public:
  explicit HeldFile(const std::filesystem::path& file) {
    sqlite3_open(file.c_str(), &db_);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. If the lock
    // is not obtained, held() stays false and the test stops there.
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~HeldFile() {
    Release();
    sqlite3_close(db_);
  }
  // A copy would close the same connection a second time.
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool held() const { return held_; }
  // May be called more than once: the flag makes the destructor's call do nothing after an early
  // release.
  void Release() {
    if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    held_ = false;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

TEST_F(PrefsStoreTest, RefusedWritesWaitAndReachTheFileLater) {
  struct Case {
    const char* what;
    void (*retry)(PrefsStore& store);  // what gives the pending writes their next try
  };
  const Case cases[] = {
      {"at the next save", [](PrefsStore& store) { store.Save(); }},
      {"before the next write", [](PrefsStore& store) { store.SetInt("later", 3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path file = folder.path() / c.what / "prefs.db";
    log.Clear();
    {
      PrefsStore store;
      ASSERT_TRUE(store.Open(file));
      // Both values are in the file before the lock is taken, so the refused calls cover an
      // insert, an overwrite and a delete.
      store.SetString("gone", "x");
      store.SetString("kept", "old");
      HeldFile other(file);
      ASSERT_TRUE(other.held());
      const auto before = std::chrono::steady_clock::now();
      store.SetInt("gold", 7);
      store.SetString("kept", "new");
      store.DeleteKey("gone");
      // A held file costs a short wait per write, not a second.
      EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
      EXPECT_GE(log.Count(LogLevel::Error), 1u);
      EXPECT_TRUE(log.Contains(LogLevel::Error, "database is locked"));
      // One waiting write for each refused call. Reads already give the new value, so the caller
      // does not notice that the file lags behind.
      EXPECT_EQ(store.pendingWrites(), 3u);
      EXPECT_EQ(store.GetInt("gold"), 7);
      store.Save();
      // A save under the lock gets no further, and it must not drop what is waiting.
      EXPECT_EQ(store.pendingWrites(), 3u);

      other.Release();
      // Either call sends the waiting writes first. In the second case its own write goes through
      // too, so nothing is left over.
      c.retry(store);
      EXPECT_EQ(store.pendingWrites(), 0u);
      // Read back through a connection of its own while the store still runs.
      PrefsStore reader;
      ASSERT_TRUE(reader.Open(file));
      EXPECT_EQ(reader.GetInt("gold"), 7);
      EXPECT_EQ(reader.GetString("kept"), "new");
      EXPECT_FALSE(reader.HasKey("gone"));
    }
  }
}

// PlayerPrefs over the store of the current engine.
class PlayerPrefsTest : public PrefsStoreTest {
 protected:
  // Creating the engine makes it the current one. As a member of the derived fixture it is
  // destroyed before the log and the folder of the base.
  engine::Engine run;
};

TEST_F(PlayerPrefsTest, ForwardsToTheEngineStoreOrAnInstalledOne) {
  using engine::PlayerPrefs;
  ASSERT_EQ(PlayerPrefs::Store(), &run.prefs());
  PlayerPrefs::SetInt("engine only", 5);
  EXPECT_EQ(run.prefs().GetInt("engine only"), 5);

  PrefsStore mine;
  ASSERT_TRUE(mine.Open(File()));
  // The installed store replaces the engine's own for all calls and is not merged with it: keys
  // set earlier disappear from view, and new ones do not reach the engine's store.
  PlayerPrefs::SetStore(&mine);
  EXPECT_EQ(PlayerPrefs::Store(), &mine);
  EXPECT_FALSE(PlayerPrefs::HasKey("engine only"));
  PlayerPrefs::SetFloat("volume", 0.25f);
  PlayerPrefs::SetString("name", "it's");
  EXPECT_EQ(mine.GetFloat("volume"), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "it's");
  // The key holds a string, so asking for an int gives the fallback here as well.
  EXPECT_EQ(PlayerPrefs::GetInt("name", 3), 3);
  PlayerPrefs::DeleteKey("name");
  EXPECT_FALSE(mine.HasKey("name"));
  EXPECT_FALSE(run.prefs().HasKey("volume"));

  // Null goes back to the engine's own store, whose content was left alone in the meantime.
  PlayerPrefs::SetStore(nullptr);
  EXPECT_EQ(PlayerPrefs::Store(), &run.prefs());
  EXPECT_EQ(PlayerPrefs::GetInt("engine only"), 5);
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("engine only"));
}

// An installed store is the installing engine's: an engine made after it
// uses its own, and the first one keeps the installed store.
TEST_F(PlayerPrefsTest, AnInstalledStoreStaysWithItsEngine) {
  using engine::PlayerPrefs;
  PrefsStore mine;
  PlayerPrefs::SetStore(&mine);
  {
    // The newer engine becomes current while it lives, and the first one takes over again when the
    // scope ends. The installed store is kept per engine and not in one global slot.
    engine::Engine next;
    EXPECT_EQ(PlayerPrefs::Store(), &next.prefs());
    PlayerPrefs::SetInt("next", 1);
    EXPECT_FALSE(mine.HasKey("next"));
  }
  EXPECT_EQ(PlayerPrefs::Store(), &mine);
}

// Without an engine nothing is kept and nothing fails.
TEST_F(PrefsStoreTest, PlayerPrefsWithoutAnEngineGiveDefaultsAndDropWrites) {
  using engine::PlayerPrefs;
  // An engine left over from another test would make every check below meaningless, so the test
  // stops here in that case.
  ASSERT_EQ(engine::Engine::TryGet(), nullptr);
  EXPECT_EQ(PlayerPrefs::Store(), nullptr);
  PlayerPrefs::SetInt("gold", 10);
  PlayerPrefs::SetString("name", "x");
  EXPECT_EQ(PlayerPrefs::GetInt("gold", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume", 0.5f), 0.5f);
  EXPECT_FALSE(PlayerPrefs::HasKey("gold"));
  PlayerPrefs::Save();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SetInt('gold') is dropped"));
  // One warning for each of the two dropped sets; the reads, HasKey and Save stay silent.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

  PrefsStore mine;
  PlayerPrefs::SetStore(&mine);
  // There is no engine to install the store in, so the call logs an error and changes nothing.
  EXPECT_EQ(PlayerPrefs::Store(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
