// The storages nothing in the game uses: persistent records, the JSON text,
// the one-object saver and the clearing of the data folder.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "framework/storage/DataSaver.h"
#include "framework/storage/PersistentDataStorage.h"
#include "framework/storage/StorageManager.h"
#include "tests/engine/resources/TempFolder.h"
#include "tests/framework/storage/SimulatedFileSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

// A minimal record with a single value, enough to see whether a stored object comes back with its
// content.
struct LevelRecord final : AbstractPersistentData {
  explicit LevelRecord(int value) : level(value) {}
  std::string TypeName() const override { return "LevelRecord"; }
  std::string ToString() const override { return "[level=" + std::to_string(level) + "]"; }
  int level;
};

struct Upgrade final : IDataPersistent {
  std::string Key() const override { return "saw"; }
  std::shared_ptr<AbstractPersistentData> GetPersistentData() const override {
    return std::make_shared<LevelRecord>(level);
  }
  // The cast yields null for a record of another type; level then stays as it was and the caller
  // gets false.
  bool BindPersistentData(const AbstractPersistentData& data) override {
    const auto* record = dynamic_cast<const LevelRecord*>(&data);
    if (record) level = record->level;
    return record != nullptr;
  }
  int level = 3;
};

TEST(PersistentDataStorage, KeepsRecordsUnderTheirKeys) {
  testsupport::SimulatedFileSystem files;
  BinaryPersistentDataStorage storage("/data/settings.dat", files);
  const Upgrade upgrade;
  storage.Store(upgrade);
  ASSERT_TRUE(storage.HasData("saw"));
  Upgrade restored;
  // The default level is already 3, so it is set to 0 first; otherwise the check below would pass
  // even if nothing were restored.
  restored.level = 0;
  ASSERT_TRUE(restored.BindPersistentData(*storage.GetData("saw")));
  EXPECT_EQ(restored.level, 3);

  // The key exists but holds a bare integer. GetData answers null for it just as for an absent
  // key, so null alone does not prove that a key is free.
  storage.Set("plain", BoxedValue{std::int32_t{1}});
  EXPECT_EQ(storage.GetData("plain"), nullptr) << "a value that is no record";
  EXPECT_EQ(storage.GetData("absent"), nullptr);
  storage.RemoveData("saw");
  EXPECT_FALSE(storage.HasData("saw"));
}

TEST(JsonPersistentDataStorage, WritesEveryTypeName) {
  testsupport::SimulatedFileSystem files;
  JsonPersistentDataStorage storage("/data/data.json", files);
  storage.Set("__gold__", SecuredDouble::FromMasked(5, 0xFFF8000000000001ULL));
  storage.Set("name", std::string("oak"));
  storage.Set("none", BoxedValue{});
  const nlohmann::json json = nlohmann::json::parse(storage.Json());
  EXPECT_EQ(json["__gold__"]["$type"], "SecuredDouble");
  // The masked bits have their top bit set, so they are compared as a signed number, here
  // -2251799813685247. The test thus pins all 64 bits, including the lowest, which a detour
  // through a double would round away.
  EXPECT_EQ(json["__gold__"]["masked"].get<std::int64_t>(), static_cast<std::int64_t>(0xFFF8000000000001ULL));
  EXPECT_EQ(json["name"]["$type"], "String");
  // An empty value is written as a plain null, without the object and "$type" that the other two
  // get.
  EXPECT_TRUE(json["none"].is_null());
}

// JSON that is not an object is another type: empty data, no message.
TEST(JsonPersistentDataStorage, ReadsJsonOfAnotherShapeAsEmpty) {
  testsupport::SimulatedFileSystem files;
  files.Put("/data/data.json", {'[', '1', ']'});
  // The capture starts before the storage is built, so that an error logged during construction
  // would be counted as well.
  engine::LogCapture log;
  JsonPersistentDataStorage storage("/data/data.json", files);
  EXPECT_TRUE(storage.Data().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
  // The file must also stay in place, not be deleted or moved away as unusable.
  EXPECT_TRUE(files.Has("/data/data.json"));
}

struct Profile {
  std::string name;
  int wins = 0;
  // The JSON library finds these two friends by argument-dependent lookup, which is what lets
  // DataSaver handle a type it knows nothing about.
  friend void to_json(nlohmann::json& j, const Profile& p) { j = {{"name", p.name}, {"wins", p.wins}}; }
  friend void from_json(const nlohmann::json& j, Profile& p) {
    // at() throws when a key is missing, so both fields must be present in the saved text.
    j.at("name").get_to(p.name);
    j.at("wins").get_to(p.wins);
  }
};

class DataFolder : public testsupport::EngineTest {
 protected:
  // Members are built before this body runs, so the folder already exists when its path is
  // published. Savers must be created after this point, as the tests do, because their file path
  // is derived from it.
  DataFolder() { engine::Application::State().persistentDataPath = folder.path(); }
  testsupport::TempFolder folder;
};

TEST_F(DataFolder, DataSaverSavesLoadsAndRemovesOneObject) {
  const TarsinExtra::DataSaver<Profile> saver;
  EXPECT_EQ(saver.filePath, folder.path().string() + "/gameData.dat");
  // Loading before anything was saved is an ordinary case: an empty optional and an Info message,
  // not an error.
  EXPECT_FALSE(saver.LoadData());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "No file to load data"));

  saver.SaveData({"maple", 4});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Data saved at " + saver.filePath));
  const std::optional<Profile> loaded = saver.LoadData();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name, "maple");
  EXPECT_EQ(loaded->wins, 4);

  saver.RemoveData();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Removed data at " + saver.filePath));
  EXPECT_FALSE(std::filesystem::exists(saver.filePath));
}

TEST_F(DataFolder, ClearingTheDataFolderStaysInsideIt) {
  testsupport::TempFolder outside;
  const std::filesystem::path kept = outside.Write("kept/file.txt", "keep me");
  folder.Write("data.dat", "x");
  folder.Write("cache/deep/file.bin", "y");
  // The link leads to the directory that holds the kept file. A recursive delete that followed
  // links would empty that directory, and the check on kept would fail.
  std::filesystem::create_directory_symlink(outside.path() / "kept", folder.path() / "link");

  TarsinExtra::StorageManager::ClearPersistentDataPath();
  // is_empty throws for a path that does not exist, so this also requires that the data folder
  // itself survives the clearing.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_TRUE(std::filesystem::exists(kept)) << "a link is deleted, not followed";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Clear persistent: " + (folder.path() / "cache").string()));
}

TEST_F(DataFolder, ClearingRefusesAFolderItCannotTrust) {
  testsupport::TempFolder elsewhere;
  const std::filesystem::path kept = elsewhere.Write("file.txt", "keep me");
  std::filesystem::create_directory_symlink(elsewhere.path(), folder.path() / "link");
  // Three kinds of path must be refused: an empty one, a relative one, which would depend on the
  // working directory, and a data folder that is itself a link. In the test above the link was
  // only an entry inside the folder.
  for (const std::filesystem::path& path :
       {std::filesystem::path(), std::filesystem::path("relative/data"), folder.path() / "link"}) {
    engine::Application::State().persistentDataPath = path;
    TarsinExtra::StorageManager::ClearPersistentDataPath();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Clear persistent: refusing")) << path;
    // Without this, the message from one path would satisfy the check for the next.
    log.Clear();
  }
  // The file lies behind the link, so it would be lost if the third path were cleared after all.
  EXPECT_TRUE(std::filesystem::exists(kept));
}

}  // namespace
