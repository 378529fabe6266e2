// The data file on the real file system, beside what a user, another program
// or an attacker can leave in the data folder under its names: a FIFO, a
// link to a file outside, a folder. A load or a save never waits on such a
// name, never reads or writes through a link, and a failed save leaves no
// temporary file behind.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/storage/AbstractDataStorage.h"
#include "framework/storage/BinarySerializer.h"
#include "framework/storage/DataSaver.h"
#include "framework/storage/PosixStorageFileSystem.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

std::string ProgressBytes(double gold) {
  ObjectDictionary dictionary;
  dictionary.Set(std::string(AbstractDataStorage::KeyGold), SecuredDouble(gold));
  const SerializeResult bytes = BinarySerializer().Serialize(dictionary);
  return std::string(bytes.bytes.begin(), bytes.bytes.end());
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

double LoadedGold(const fs::path& path, StorageFileSystem& files = StorageFileSystem::Default()) {
  return BinaryDataStorage(path, files).Gold().Value();
}

bool SaveGold(const fs::path& path, double gold, StorageFileSystem& files = StorageFileSystem::Default()) {
  BinaryDataStorage storage(path, files);
  storage.SetGold(SecuredDouble(gold));
  return storage.Save();
}

// Runs `work` on a thread of its own and fails the test when it has not
// finished after a few seconds: it is then stuck opening or reading the FIFO
// found at `name` (if one is there), wherever the work has moved it since.
// Opening that FIFO here at both ends frees the stuck call, so the test ends
// with the failure instead of hanging.
template <class Work>
void WithoutBlocking(const fs::path& name, Work work) {
  struct stat info {};
  const bool fifo = ::lstat(name.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
  const int handle = fifo ? ::open(name.c_str(), O_PATH | O_CLOEXEC) : -1;  // neither end: blocks nothing
  std::future<void> done = std::async(std::launch::async, work);
  if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "blocked on " << name;
    // Each round frees one stuck open or read; the work may get stuck again later.
    const std::string reopen = "/proc/self/fd/" + std::to_string(handle);
    for (int round = 0; round < 5 && handle >= 0; ++round) {
      const int ends = ::open(reopen.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      const bool finished = done.wait_for(std::chrono::seconds(1)) == std::future_status::ready;
      if (ends >= 0) ::close(ends);
      if (finished) break;
    }
  }
  done.wait();
  if (handle >= 0) ::close(handle);
  done.get();
}

enum class Planted { Fifo, LinkToAFileOutside, LinkToNothing, Folder };

fs::file_type TypeOf(Planted planted) {
  switch (planted) {
    case Planted::Fifo:
      return fs::file_type::fifo;
    case Planted::LinkToAFileOutside:
    case Planted::LinkToNothing:
      return fs::file_type::symlink;
    case Planted::Folder:
      return fs::file_type::directory;
  }
  return fs::file_type::none;
}

class DataFolderOnDisk : public testing::Test {
 protected:
  fs::path Path(std::string_view suffix = "") const { return folder.path() / ("data.dat" + std::string(suffix)); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A file outside the data folder that a link may point at: a good data
  // file of its own (gold 9), so that reading through the link would show.
  fs::path Victim() const { return outside.path() / "victim.dat"; }
  fs::path Nowhere() const { return outside.path() / "nowhere.dat"; }

  void Plant(const fs::path& at, Planted planted) const {
    switch (planted) {
      case Planted::Fifo:
        ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0) << at;
        break;
      case Planted::LinkToAFileOutside:
        fs::create_symlink(Victim(), at);
        break;
      case Planted::LinkToNothing:
        fs::create_symlink(Nowhere(), at);
        break;
      case Planted::Folder:
        fs::create_directory(at);
        break;
    }
  }

  testsupport::TempFolder folder;
  testsupport::TempFolder outside;
  engine::LogCapture log;
};

// ---- something that is not a regular file under one of the data file's names

struct PlantedCase {
  const char* name;
  const char* plantedAt;  // the suffix after "data.dat"
  Planted planted;
  const char* goodAt;  // where a good file (gold 5) lies, or nullptr
  double loads;        // the gold the load gives
  std::vector<std::string> namesAfterLoad;
  const char* error;  // a part of the error logged, or nullptr for none
};

void PrintTo(const PlantedCase& c, std::ostream* out) { *out << c.name; }

class PlantedInTheDataFolder : public DataFolderOnDisk, public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedInTheDataFolder, IsNeitherWaitedOnNorFollowed) {
  const PlantedCase& c = GetParam();
  folder.Write(Victim().lexically_relative(folder.path()), ProgressBytes(9));
  if (c.goodAt) folder.Write("data.dat" + std::string(c.goodAt), ProgressBytes(5));
  Plant(Path(c.plantedAt), c.planted);

  WithoutBlocking(Path(c.plantedAt), [&] {
    BinaryDataStorage storage(Path());
    EXPECT_EQ(storage.Gold().Value(), c.loads);
    EXPECT_EQ(Names(), c.namesAfterLoad);
    if (c.error) {
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.error;
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
    storage.SetGold(SecuredDouble(6));
    EXPECT_TRUE(storage.Save());
  });

  // What the load could not read is kept as it was; everything else is gone.
  std::vector<std::string> expected = {"data.dat"};
  if (fs::exists(fs::symlink_status(Path("-corrupt")))) {
    expected.push_back("data.dat-corrupt");
    EXPECT_EQ(fs::symlink_status(Path("-corrupt")).type(), TypeOf(c.planted));
  }
  EXPECT_EQ(Names(), expected);
  ASSERT_EQ(fs::symlink_status(Path()).type(), fs::file_type::regular);
  EXPECT_EQ(LoadedGold(Path()), 6);
  EXPECT_EQ(Contents(Victim()), ProgressBytes(9)) << "a link was written through";
  EXPECT_FALSE(fs::exists(fs::symlink_status(Nowhere()))) << "a link was written through";
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlantedInTheDataFolder,
    testing::Values(
        PlantedCase{"FifoAsTheFile", "", Planted::Fifo, "-bak", 5, {"data.dat", "data.dat-corrupt"},
                    "is not a regular file"},
        PlantedCase{"FifoAsTheOnlyFile", "", Planted::Fifo, nullptr, 0, {"data.dat-corrupt"}, "is not a regular file"},
        PlantedCase{"LinkAsTheFile", "", Planted::LinkToAFileOutside, "-bak", 5, {"data.dat", "data.dat-corrupt"},
                    "is a symbolic link, which is not followed"},
        PlantedCase{"FolderAsTheFile", "", Planted::Folder, "-bak", 5, {"data.dat", "data.dat-corrupt"},
                    "is not a regular file"},
        PlantedCase{"FifoAsTheOnlyBackup", "-bak", Planted::Fifo, nullptr, 0, {"data.dat-corrupt"},
                    "is not a regular file"},
        PlantedCase{"FifoAsTheBackup", "-bak", Planted::Fifo, "", 5, {"data.dat", "data.dat-bak"}, nullptr},
        PlantedCase{"LinkAsTheBackup", "-bak", Planted::LinkToAFileOutside, "", 5, {"data.dat", "data.dat-bak"},
                    nullptr},
        PlantedCase{"FifoAsTheTemporary", "-tmp", Planted::Fifo, "", 5, {"data.dat", "data.dat-tmp"}, nullptr},
        PlantedCase{"LinkAsTheTemporary", "-tmp", Planted::LinkToAFileOutside, "", 5, {"data.dat", "data.dat-tmp"},
                    nullptr},
        PlantedCase{"BrokenLinkAsTheTemporary", "-tmp", Planted::LinkToNothing, "", 5, {"data.dat", "data.dat-tmp"},
                    nullptr}),
    [](const auto& test) { return std::string(test.param.name); });

// A link put in the file's place after the load is moved aside by the save
// and deleted with the backup; what it names is never written.
TEST_F(DataFolderOnDisk, ASaveReplacesALinkPutInTheFilesPlace) {
  folder.Write(Victim().lexically_relative(folder.path()), ProgressBytes(9));
  ASSERT_TRUE(SaveGold(Path(), 5));
  BinaryDataStorage storage(Path());
  fs::remove(Path());
  Plant(Path(), Planted::LinkToAFileOutside);
  storage.SetGold(SecuredDouble(6));
  EXPECT_TRUE(storage.Save());
  EXPECT_EQ(Names(), std::vector<std::string>{"data.dat"});
  EXPECT_EQ(fs::symlink_status(Path()).type(), fs::file_type::regular);
  EXPECT_EQ(LoadedGold(Path()), 6);
  EXPECT_EQ(Contents(Victim()), ProgressBytes(9));
}

// A folder under the temporary name cannot be replaced: the save fails and
// says why, and the last saved values are still what loads.
TEST_F(DataFolderOnDisk, AFolderUnderTheTemporaryNameFailsTheSaveWithItsReason) {
  ASSERT_TRUE(SaveGold(Path(), 5));
  fs::create_directory(Path("-tmp"));
  EXPECT_FALSE(SaveGold(Path(), 6));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot replace " + Path("-tmp").string()));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "while creating the temporary file"));
  EXPECT_EQ(LoadedGold(Path()), 5);
  EXPECT_EQ(fs::symlink_status(Path("-tmp")).type(), fs::file_type::directory) << "not ours to delete";
}

// ---- a save that fails after making the temporary file ---------------------

// The machine's file system, with one step of the temporary file's writing
// or its move over the path failing as a full disk would make it fail.
class FailingStep final : public StorageFileSystem {
 public:
  enum class Step { Write, Sync, Close, Rename };
  explicit FailingStep(Step step) : step_(step) {}

  bool Exists(const fs::path& path) override { return real_.Exists(path); }
  FileResult ReadAll(const fs::path& path, std::size_t limit, std::vector<std::uint8_t>& bytes) override {
    return real_.ReadAll(path, limit, bytes);
  }
  FileResult Create(const fs::path& path, std::unique_ptr<WritableFile>& file) override {
    std::unique_ptr<WritableFile> real;
    if (FileResult created = real_.Create(path, real); !created) return created;
    file = std::make_unique<File>(std::move(real), step_);
    return FileResult::Ok();
  }
  FileResult Rename(const fs::path& from, const fs::path& to) override {
    if (step_ == Step::Rename && from.string().ends_with("-tmp")) return FileResult::Fail("no space left on device");
    return real_.Rename(from, to);
  }
  FileResult Remove(const fs::path& path) override { return real_.Remove(path); }
  FileResult SyncDirectory(const fs::path& folder) override { return real_.SyncDirectory(folder); }

 private:
  class File final : public WritableFile {
   public:
    File(std::unique_ptr<WritableFile> real, Step step) : real_(std::move(real)), step_(step) {}
    FileResult Write(std::span<const std::uint8_t> bytes) override {
      return step_ == Step::Write ? FileResult::Fail("no space left on device") : real_->Write(bytes);
    }
    FileResult Sync() override { return step_ == Step::Sync ? FileResult::Fail("I/O error") : real_->Sync(); }
    FileResult Close() override {
      const FileResult closed = real_->Close();
      return step_ == Step::Close ? FileResult::Fail("I/O error") : closed;
    }

   private:
    std::unique_ptr<WritableFile> real_;
    Step step_;
  };

  PosixStorageFileSystem real_;
  Step step_;
};

std::string StepName(const testing::TestParamInfo<FailingStep::Step>& info) {
  switch (info.param) {
    case FailingStep::Step::Write:
      return "Write";
    case FailingStep::Step::Sync:
      return "Sync";
    case FailingStep::Step::Close:
      return "Close";
    case FailingStep::Step::Rename:
      return "Rename";
  }
  return "Unknown";
}

void PrintTo(FailingStep::Step step, std::ostream* out) { *out << StepName({step, 0}); }

class FailedSaveOnDisk : public DataFolderOnDisk, public testing::WithParamInterface<FailingStep::Step> {};

TEST_P(FailedSaveOnDisk, LeavesNoTemporaryFileAndTheLastSavedValues) {
  ASSERT_TRUE(SaveGold(Path(), 5));
  FailingStep files(GetParam());
  EXPECT_FALSE(SaveGold(Path(), 6, files));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "while "));
  const std::vector<std::string> names = Names();
  EXPECT_EQ(std::count(names.begin(), names.end(), "data.dat-tmp"), 0) << "the temporary file is left behind";
  EXPECT_EQ(LoadedGold(Path()), 5);
  // The next save, with nothing failing, leaves the file alone.
  EXPECT_TRUE(SaveGold(Path(), 7));
  EXPECT_EQ(Names(), std::vector<std::string>{"data.dat"});
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedSaveOnDisk,
                         testing::Values(FailingStep::Step::Write, FailingStep::Step::Sync, FailingStep::Step::Close,
                                         FailingStep::Step::Rename),
                         StepName);

// ---- the one-object saver keeps its file in the same folder ----------------

struct Profile {
  std::string name;
  friend void to_json(nlohmann::json& j, const Profile& p) { j = {{"name", p.name}}; }
  friend void from_json(const nlohmann::json& j, Profile& p) { j.at("name").get_to(p.name); }
};

class DataSaverOnDisk : public testsupport::EngineTest {
 protected:
  DataSaverOnDisk() { engine::Application::State().persistentDataPath = folder.path(); }
  testsupport::TempFolder folder;
  testsupport::TempFolder outside;
};

TEST_F(DataSaverOnDisk, NeitherWaitsOnAFifoNorFollowsALink) {
  const fs::path victim = outside.Write("victim.dat", R"({"name":"outside"})");
  ASSERT_EQ(::mkfifo((folder.path() / "fifo.dat").c_str(), 0644), 0);
  fs::create_symlink(victim, folder.path() / "link.dat");

  for (const char* name : {"fifo.dat", "link.dat"}) {
    const TarsinExtra::DataSaver<Profile> saver(name);
    WithoutBlocking(saver.filePath, [&] {
      EXPECT_FALSE(saver.LoadData()) << name;
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Data at " + saver.filePath + " cannot be read")) << name;
      saver.SaveData({"maple"});
      ASSERT_EQ(fs::symlink_status(saver.filePath).type(), fs::file_type::regular) << name;
      const std::optional<Profile> loaded = saver.LoadData();
      ASSERT_TRUE(loaded) << name;
      EXPECT_EQ(loaded->name, "maple");
    });
  }
  EXPECT_EQ(Contents(victim), R"({"name":"outside"})");
}

}  // namespace
