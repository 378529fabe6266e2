#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "framework/storage/AbstractDataStorage.h"
#include "framework/storage/BinarySerializer.h"
#include "framework/storage/PosixStorageFileSystem.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/framework/storage/SimulatedFileSystem.h"
#include "tests/platform/serializer/NrbfStreamBuilder.h"

namespace {

using testsupport::SimulatedFileSystem;

// The five progress values as stored: masked numbers compared bit for bit.
struct Progress {
  SecuredDouble gold;
  SecuredDouble diamond;
  SecuredDouble xp;
  SecuredInt level;
  SecuredLong taps;
};

bool Same(const Progress& a, const Progress& b) {
  return a.gold.key == b.gold.key && a.gold.masked == b.gold.masked && a.diamond.key == b.diamond.key &&
         a.diamond.masked == b.diamond.masked && a.xp.key == b.xp.key && a.xp.masked == b.xp.masked &&
         a.level.key == b.level.key && a.level.masked == b.level.masked && a.taps.key == b.taps.key &&
         a.taps.masked == b.taps.masked;
}

// Distinct progress for each n. Masked bits that read as a signalling NaN,
// a negative NaN and an infinity are among them: they must survive as bits.
Progress Saved(int n) {
  return {SecuredDouble::FromMasked(0x1234 + n, 0x7FF0000000000001ULL + static_cast<std::uint64_t>(n)),
          SecuredDouble::FromMasked(-n, 0xFFF8000000000000ULL | static_cast<std::uint64_t>(n)),
          SecuredDouble(1000.0 * n + 0.5),
          SecuredInt(n + 2),
          SecuredLong::FromMasked(n, std::numeric_limits<std::int64_t>::min() + n)};
}

// A storage just made, with nothing stored: gold 0 and level 1.
bool IsFresh(const AbstractDataStorage& storage) {
  return storage.Gold().Value() == 0 && storage.Level().Value() == 1 && storage.Taps().Value() == 0 &&
         storage.Data().Count() == 1;
}

void Store(AbstractDataStorage& storage, const Progress& p) {
  storage.SetGold(p.gold);
  storage.SetDiamond(p.diamond);
  storage.SetXP(p.xp);
  storage.SetLevel(p.level);
  storage.SetTaps(p.taps);
}

Progress Read(const AbstractDataStorage& storage) {
  return {storage.Gold(), storage.Diamond(), storage.XP(), storage.Level(), storage.Taps()};
}

std::string Describe(const Progress& p) {
  return "gold " + std::to_string(p.gold.masked) + ", level " + std::to_string(p.level.Value());
}

// ---- round trips ---------------------------------------------------------------

struct StorageKind {
  const char* name;
  const char* file;
  std::function<std::unique_ptr<AbstractDataStorage>(const std::filesystem::path&)> make;
};

class GameStorageRoundTrip : public testing::TestWithParam<StorageKind> {
 protected:
  testsupport::TempFolder folder;
};

TEST_P(GameStorageRoundTrip, KeepsAllFiveValuesBitForBit) {
  const std::filesystem::path path = folder.path() / GetParam().file;
  {
    const auto storage = GetParam().make(path);
    EXPECT_TRUE(IsFresh(*storage));
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is on disk before the first save";
    Store(*storage, Saved(7));
    ASSERT_TRUE(storage->Save());
  }
  const auto loaded = GetParam().make(path);
  const Progress read = Read(*loaded);
  EXPECT_TRUE(Same(read, Saved(7))) << Describe(read);
  EXPECT_EQ(std::set<std::filesystem::path>(std::filesystem::directory_iterator(folder.path()), {}),
            std::set<std::filesystem::path>{path})
      << "after a save only the file is left";
}

INSTANTIATE_TEST_SUITE_P(
    Storages, GameStorageRoundTrip,
    testing::Values(StorageKind{"Binary", "data.dat",
                                [](const std::filesystem::path& p) { return std::make_unique<BinaryDataStorage>(p); }},
                    StorageKind{"Json", "data.json",
                                [](const std::filesystem::path& p) { return std::make_unique<JsonDataStorage>(p); }},
                    StorageKind{"Bson", "data.bson",
                                [](const std::filesystem::path& p) { return std::make_unique<BsonDataStorage>(p); }}),
    [](const auto& test) { return std::string(test.param.name); });

// The file holds the masked bits, never a plain amount.
TEST(BinaryDataStorage, WritesMaskedBitsOnly) {
  testsupport::TempFolder folder;
  const std::filesystem::path path = folder.path() / "data.dat";
  BinaryDataStorage storage(path);
  const double amount = 123456789.0;
  storage.SetGold(SecuredDouble(amount));
  ASSERT_TRUE(storage.Save());
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(StorageFileSystem::Default().ReadAll(path, 1 << 20, bytes));
  const auto plain = std::bit_cast<std::array<std::uint8_t, 8>>(amount);
  EXPECT_EQ(std::search(bytes.begin(), bytes.end(), plain.begin(), plain.end()), bytes.end());
}

// The format's runtime shares an object written twice and may write an
// ordinal comparer: a file of that shape loads its values, not fresh progress.
TEST(BinaryDataStorage, ReadsSharedRecordsAndAnOrdinalComparer) {
  using BT = testsupport::NrbfStreamBuilder::BinaryType;
  constexpr std::uint8_t kBoolean = 1, kInt32 = 8, kInt64 = 9, kDouble = 6;
  testsupport::NrbfStreamBuilder b;
  b.Header(1).Dictionary(0, 3, "System.OrdinalComparer");
  b.Class(2, "System.OrdinalComparer", {{"_ignoreCase", BT::Primitive, kBoolean}}).Byte(0);
  b.PairArray(3, 3);
  b.FirstPair(-4).String(5, "__gold__").Reference(6);
  b.ClassWithId(-7, -4).String(8, "__xp__").Reference(6);  // the same record
  b.ClassWithId(-9, -4).String(10, "__level__").Reference(11);
  b.Library(12, BinarySerializer::kLibraryName);
  b.Class(6, "SecuredDouble", {{"key", BT::Primitive, kInt64}, {"masked", BT::Primitive, kDouble}}, 12)
      .Raw(0x1234, 8)
      .Raw(0x7FF0000000000001ULL, 8);
  b.Class(11, "SecuredInt", {{"key", BT::Primitive, kInt32}, {"masked", BT::Primitive, kInt32}}, 12).Int32(7).Int32(12);
  b.End();

  testsupport::TempFolder folder;
  engine::LogCapture log;
  const std::filesystem::path path = folder.Write("data.dat", std::string(b.bytes.begin(), b.bytes.end()));
  const BinaryDataStorage storage(path);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  for (const SecuredDouble& value : {storage.Gold(), storage.XP()}) {
    EXPECT_EQ(value.key, 0x1234);
    EXPECT_EQ(value.masked, 0x7FF0000000000001ULL);
  }
  EXPECT_EQ(storage.Level().Value(), 11);
  EXPECT_TRUE(std::filesystem::exists(path));
}

// ---- the files a load finds ------------------------------------------------------

enum class Content { Progress1, Progress2, Damaged, Empty, OtherType };

std::vector<std::uint8_t> BytesOf(Content content) {
  const auto serialize = [](const Progress& p) {
    ObjectDictionary dictionary;
    dictionary.Set("__gold__", p.gold);
    dictionary.Set("__diamond__", p.diamond);
    dictionary.Set("__xp__", p.xp);
    dictionary.Set("__level__", p.level);
    dictionary.Set("__taps__", p.taps);
    return BinarySerializer().Serialize(dictionary).bytes;
  };
  switch (content) {
    case Content::Progress1:
      return serialize(Saved(1));
    case Content::Progress2:
      return serialize(Saved(2));
    case Content::Damaged: {
      std::vector<std::uint8_t> bytes = serialize(Saved(1));
      bytes.resize(bytes.size() / 2);  // a write cut short
      return bytes;
    }
    case Content::Empty:
      return {};
    case Content::OtherType: {
      // A well-formed stream whose root is a text, not the dictionary.
      const std::vector<std::uint8_t> text = {0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,
                                              6, 1, 0, 0, 0, 2, 'h', 'i', 11};
      return text;
    }
  }
  return {};
}

struct FilesCase {
  const char* name;
  std::vector<std::pair<const char*, Content>> files;  // suffix after "data.dat", content
  int loads;                                           // the Saved(n) it loads, 0 for fresh progress
  std::vector<std::string> namesAfterLoad;
  std::vector<const char*> errors;  // parts of the error lines logged
};

class DataFileRecovery : public testing::TestWithParam<FilesCase> {
 protected:
  testsupport::TempFolder folder;
  engine::LogCapture log;

  std::filesystem::path Path(const char* suffix = "") const { return folder.path() / (std::string("data.dat") + suffix); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_P(DataFileRecovery, LoadsTheLastGoodValuesAndKeepsWhatItCannotRead) {
  const FilesCase& c = GetParam();
  for (const auto& [suffix, content] : c.files) folder.Write(std::string("data.dat") + suffix, [&] {
    const std::vector<std::uint8_t> bytes = BytesOf(content);
    return std::string(bytes.begin(), bytes.end());
  }());

  {
    BinaryDataStorage storage(Path());
    if (c.loads == 0) {
      EXPECT_TRUE(IsFresh(storage));
    } else {
      EXPECT_TRUE(Same(Read(storage), Saved(c.loads))) << Describe(Read(storage));
    }
    EXPECT_EQ(Names(), c.namesAfterLoad);
    for (const char* error : c.errors) EXPECT_TRUE(log.Contains(engine::LogLevel::Error, error)) << error;
    if (c.errors.empty()) {
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }

    Store(storage, Saved(3));
    ASSERT_TRUE(storage.Save());
  }
  // The next save leaves the file and every kept unreadable copy, nothing else.
  std::vector<std::string> expected = {"data.dat"};
  for (const std::string& name : c.namesAfterLoad) {
    if (name.find("-corrupt") != std::string::npos) expected.push_back(name);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
  EXPECT_TRUE(Same(Read(BinaryDataStorage(Path())), Saved(3)));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DataFileRecovery,
    testing::Values(
        FilesCase{"FirstRun", {}, 0, {}, {}},
        FilesCase{"OnlyTheBackup",
                  {{"-bak", Content::Progress1}},
                  1,
                  {"data.dat"},
                  {"[DataStorage] Recover ", "data.dat from ", "data.dat-bak"}},
        FilesCase{"FileAndBackup",
                  {{"", Content::Progress2}, {"-bak", Content::Progress1}},
                  2,
                  {"data.dat", "data.dat-bak"},
                  {}},
        FilesCase{"StaleTemporary",
                  {{"", Content::Progress2}, {"-tmp", Content::Damaged}},
                  2,
                  {"data.dat", "data.dat-tmp"},
                  {}},
        FilesCase{"DamagedWithGoodBackup",
                  {{"", Content::Damaged}, {"-bak", Content::Progress1}},
                  1,
                  {"data.dat", "data.dat-corrupt"},
                  {"[DataStorage] Exception deserialize ", "kept as "}},
        FilesCase{"DamagedAlone",
                  {{"", Content::Damaged}},
                  0,
                  {"data.dat-corrupt"},
                  {"[DataStorage] Exception deserialize ", "Nothing could read"}},
        FilesCase{"EmptyFile", {{"", Content::Empty}}, 0, {"data.dat-corrupt"}, {"Nothing could read"}},
        FilesCase{"AnotherType", {{"", Content::OtherType}}, 0, {"data.dat-corrupt"}, {"has the wrong kind"}},
        FilesCase{"BothDamaged",
                  {{"", Content::Damaged}, {"-bak", Content::Damaged}},
                  0,
                  {"data.dat-corrupt", "data.dat-corrupt-2"},
                  {"could not be read either", "Nothing could read"}},
        FilesCase{"OnlyADamagedBackup",
                  {{"-bak", Content::Damaged}},
                  0,
                  {"data.dat-corrupt"},
                  {"Recover ", "Nothing could read"}},
        FilesCase{"EarlierCorruptCopyKept",
                  {{"", Content::Damaged}, {"-corrupt", Content::Damaged}},
                  0,
                  {"data.dat-corrupt", "data.dat-corrupt-2"},
                  {"Nothing could read"}}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- saves that fail -----------------------------------------------------------

TEST(DataStorageSave, RefusesNullAndLeavesTheFile) {
  SimulatedFileSystem files;
  engine::LogCapture log;
  BinaryDataStorage storage("/data/data.dat", files);
  EXPECT_FALSE(storage.Save(static_cast<const ObjectDictionary*>(nullptr)));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot save NULL to /data/data.dat"));
  EXPECT_EQ(files.Operations(), 0);
}

// A value without a binary form fails before any file is touched.
TEST(DataStorageSave, TouchesNoFileWhenTheDataCannotBeWritten) {
  struct Record final : AbstractPersistentData {
    std::string TypeName() const override { return "Record"; }
    std::string ToString() const override { return "[record]"; }
  };
  SimulatedFileSystem files;
  files.Put("/data/data.dat", BytesOf(Content::Progress1));
  engine::LogCapture log;
  BinaryDataStorage storage("/data/data.dat", files);
  storage.Set("record", std::shared_ptr<AbstractPersistentData>(std::make_shared<Record>()));
  EXPECT_FALSE(storage.Save());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no binary form"));
  EXPECT_EQ(files.Operations(), 0);
  EXPECT_EQ(files.Bytes("/data/data.dat"), BytesOf(Content::Progress1));
}

// ---- durability: a failure, a kill or a power cut at every step -----------------

constexpr const char* kPath = "/data/data.dat";

class SaveDurability : public testing::Test {
 protected:
  SaveDurability() {
    // Two earlier saves, so the file and the pending deletion of its backup
    // are there when the save under test starts.
    BinaryDataStorage storage(kPath, base);
    Store(storage, Saved(1));
    EXPECT_TRUE(storage.Save());
    Store(storage, Saved(2));
    EXPECT_TRUE(storage.Save());
    // And a backup left by a save that was cut short before its last step.
    base.Put(std::string(kPath) + "-bak", BytesOf(Content::Progress1));
    first = base.Operations();
    // One clean run of the save under test tells how many steps it has.
    SimulatedFileSystem probe = base;
    EXPECT_TRUE(SaveThird(probe));
    steps = probe.Operations() - first;
    const std::vector<std::string>& journal = probe.Journal();
    for (int i = first; i < probe.Operations(); ++i) {
      if (journal[i] == "rename data.dat-tmp to data.dat") replaced = i - first;
      if (journal[i] == "sync the folder") folderSynced = i - first;
    }
  }

  // Loads the storage, stores Saved(3) and saves; the load itself changes nothing.
  static bool SaveThird(SimulatedFileSystem& files) {
    BinaryDataStorage storage(kPath, files);
    Store(storage, Saved(3));
    return storage.Save();
  }

  static Progress LoadedFrom(SimulatedFileSystem files) { return Read(BinaryDataStorage(kPath, files)); }

  SimulatedFileSystem base;
  engine::LogCapture log;
  int first = 0;
  int steps = 0;
  int replaced = -1;      // the step that moves the new file over the old one
  int folderSynced = -1;  // the step after which the new name is on disk
};

TEST_F(SaveDurability, KnowsItsSteps) {
  // Deleting the old backup, moving the file to the backup, create, write,
  // sync, close, the move over the path, the folder sync, deleting the backup.
  EXPECT_EQ(steps, 9);
  EXPECT_EQ(replaced, 6);
  EXPECT_EQ(folderSynced, 7);
}

TEST_F(SaveDurability, AFailedStepNeverLosesTheLastSavedValues) {
  for (int step = 0; step < steps; ++step) {
    SimulatedFileSystem files = base;
    files.FailOperation(first + step);
    const std::string what = "failing step " + std::to_string(step);
    EXPECT_FALSE(SaveThird(files)) << what;
    const Progress loaded = LoadedFrom(files.Restarted());
    // Up to a failed move over the path the old values are the saved ones;
    // after it the new ones are in place although the save reported failure.
    EXPECT_TRUE(Same(loaded, step <= replaced ? Saved(2) : Saved(3))) << what << ": " << Describe(loaded);
  }
}

// The same run keeps working after a failed save: the next save succeeds and
// leaves only the file.
TEST_F(SaveDurability, ASaveAfterAFailedOneSucceeds) {
  for (int step = 0; step < steps; ++step) {
    SimulatedFileSystem files = base;
    files.FailOperation(first + step);
    BinaryDataStorage storage(kPath, files);
    Store(storage, Saved(3));
    EXPECT_FALSE(storage.Save());
    EXPECT_TRUE(storage.Save()) << "step " << step;
    EXPECT_EQ(files.Names(), std::vector<std::string>{"data.dat"}) << "step " << step;
    EXPECT_TRUE(Same(LoadedFrom(files.Restarted()), Saved(3))) << "step " << step;
  }
}

TEST_F(SaveDurability, AKillAfterAnyStepLoadsTheLastSavedValues) {
  for (int step = -1; step < steps; ++step) {
    SimulatedFileSystem files = base;
    files.KillAfter(first + step);
    SaveThird(files);
    const Progress loaded = LoadedFrom(files.Restarted());
    EXPECT_TRUE(Same(loaded, step < replaced ? Saved(2) : Saved(3)))
        << "killed after step " << step << ": " << Describe(loaded);
  }
}

TEST_F(SaveDurability, APowerCutAfterAnyStepLoadsTheLastSavedValues) {
  int outcomes = 0;
  for (int step = -1; step < steps; ++step) {
    SimulatedFileSystem files = base;
    files.KillAfter(first + step);
    const bool saved = SaveThird(files);
    for (SimulatedFileSystem& after : files.PowerCutOutcomes()) {
      ++outcomes;
      const Progress loaded = LoadedFrom(after);
      const bool old = Same(loaded, Saved(2));
      const bool fresh = Same(loaded, Saved(3));
      EXPECT_TRUE(old || fresh) << "power cut after step " << step << ": " << Describe(loaded);
      if (step >= folderSynced || saved) {
        EXPECT_TRUE(fresh) << "power cut after step " << step;
      }
    }
  }
  // Each step leaves several possible disks; all of them were loaded.
  EXPECT_GT(outcomes, steps + 1);
}

}  // namespace
