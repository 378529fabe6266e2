#pragma once
// AbstractDataStorage: the game's five progress values over a persistent
// storage, each a masked number under a fixed key. A missing entry reads as
// the all-zero masked number (the value 0); a level of 0 is raised to 1 when
// the storage is created (in memory; it reaches the file with the next save).
//
// BinaryDataStorage is the one the game uses: "data.dat" in the app's data
// folder, in the binary record format, made on the first use of Instance and
// kept for the run. The JSON and BSON variants keep "data.json" and
// "data.bson"; nothing uses them.

#include <filesystem>
#include <memory>
#include <string_view>

#include "framework/storage/PersistentDataStorage.h"

class AbstractDataStorage : public PersistentDataStorage, public IGameSettings {
 public:
  static constexpr std::string_view KeyGold = "__gold__";
  static constexpr std::string_view KeyDiamond = "__diamond__";
  static constexpr std::string_view KeyXp = "__xp__";
  static constexpr std::string_view KeyLevel = "__level__";
  static constexpr std::string_view KeyTaps = "__taps__";

  AbstractDataStorage(std::filesystem::path path, std::unique_ptr<ISerializer<ObjectDictionary>> serializer,
                      StorageFileSystem& files);

  using PersistentDataStorage::Save;
  void Store(const IDataPersistent& persistent) override { PersistentDataStorage::Store(persistent); }
  bool HasData(std::string_view key) const override { return PersistentDataStorage::HasData(key); }
  void RemoveData(std::string_view key) override { PersistentDataStorage::RemoveData(key); }
  std::shared_ptr<AbstractPersistentData> GetData(std::string_view key) const override {
    return PersistentDataStorage::GetData(key);
  }
  void Clear() override { PersistentDataStorage::Clear(); }
  bool Save() override { return PersistentDataStorage::Save(); }

  SecuredDouble Gold() const override;
  void SetGold(SecuredDouble value) override;
  SecuredDouble Diamond() const override;
  void SetDiamond(SecuredDouble value) override;
  SecuredInt Level() const override;
  void SetLevel(SecuredInt value) override;
  SecuredDouble XP() const override;
  void SetXP(SecuredDouble value) override;
  SecuredLong Taps() const override;
  void SetTaps(SecuredLong value) override;
};

class BinaryDataStorage final : public AbstractDataStorage {
 public:
  static constexpr std::string_view FileName = "data.dat";

  explicit BinaryDataStorage(std::filesystem::path path, StorageFileSystem& files = StorageFileSystem::Default());
  static BinaryDataStorage& Instance();
  // Forgets the instance (unsaved changes included); the next use loads again.
  static void ResetForTests();
};

class JsonDataStorage final : public AbstractDataStorage {
 public:
  static constexpr std::string_view FileName = "data.json";

  explicit JsonDataStorage(std::filesystem::path path, StorageFileSystem& files = StorageFileSystem::Default());
  static JsonDataStorage& Instance();
  static void ResetForTests();
};

class BsonDataStorage final : public AbstractDataStorage {
 public:
  static constexpr std::string_view FileName = "data.bson";

  explicit BsonDataStorage(std::filesystem::path path, StorageFileSystem& files = StorageFileSystem::Default());
  static BsonDataStorage& Instance();
  static void ResetForTests();
};
