#pragma once
// PersistentDataStorage: a dictionary storage from text keys to boxed values
// that also keeps the records of IDataPersistent objects, with its binary,
// JSON and BSON variants and the settings file. Only the game storage
// (AbstractDataStorage.h) is used by the game.

#include <memory>
#include <string>
#include <string_view>

#include "framework/storage/BoxedValue.h"
#include "framework/storage/DataPersistent.h"
#include "framework/storage/DictionaryDataStorage.h"

class PersistentDataStorage : public DictionaryDataStorage<std::string, BoxedValue>, public IPersistentDataStorage {
  using Base = DictionaryDataStorage<std::string, BoxedValue>;

 public:
  using Base::Base;
  using Base::Save;

  void Store(const IDataPersistent& persistent) override;
  bool HasData(std::string_view key) const override { return ContainsKey(key); }
  void RemoveData(std::string_view key) override { Remove(key); }
  std::shared_ptr<AbstractPersistentData> GetData(std::string_view key) const override;
  void Clear() override { Base::Clear(); }
  bool Save() override { return Base::Save(); }
};

class BinaryPersistentDataStorage : public PersistentDataStorage {
 public:
  explicit BinaryPersistentDataStorage(std::filesystem::path path,
                                       StorageFileSystem& files = StorageFileSystem::Default());
};

class JsonPersistentDataStorage : public PersistentDataStorage {
 public:
  explicit JsonPersistentDataStorage(std::filesystem::path path,
                                     StorageFileSystem& files = StorageFileSystem::Default());
  // The dictionary as indented JSON text with every value's type name.
  std::string Json() const;
};

class BsonPersistentDataStorage : public PersistentDataStorage {
 public:
  explicit BsonPersistentDataStorage(std::filesystem::path path,
                                     StorageFileSystem& files = StorageFileSystem::Default());
  std::string Json() const;
};

// "settings.dat" in the app's data folder, made on first use. Nothing in the
// game uses it.
class SettingsDataStorage final : public BinaryPersistentDataStorage {
 public:
  using BinaryPersistentDataStorage::BinaryPersistentDataStorage;
  static SettingsDataStorage& Instance();
  static void ResetForTests();
};
