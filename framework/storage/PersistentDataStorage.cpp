/*
 * Keeps the records of persistent objects in a dictionary of boxed values and binds each storage
 * variant to its serializer. The base constructor loads at once, so a new storage already holds
 * its file's content or an empty dictionary. Changes stay in memory until Save.
 */
#include "framework/storage/PersistentDataStorage.h"

#include "engine/core/Application.h"
#include "framework/storage/JsonSerializer.h"

void PersistentDataStorage::Store(const IDataPersistent& persistent) {
  Set(persistent.Key(), BoxedValue{persistent.GetPersistentData()});
}

std::shared_ptr<AbstractPersistentData> PersistentDataStorage::GetData(std::string_view key) const {
  const BoxedValue* value = Find(key);
  if (!value) return nullptr;
  const auto* record = std::get_if<std::shared_ptr<AbstractPersistentData>>(value);
  // Null means an absent key or a value of another kind; HasData is true for the latter.
  return record ? *record : nullptr;
}

BinaryPersistentDataStorage::BinaryPersistentDataStorage(std::filesystem::path path, StorageFileSystem& files)
    : PersistentDataStorage(std::move(path), std::make_unique<BinarySerializer>(), files) {}

JsonPersistentDataStorage::JsonPersistentDataStorage(std::filesystem::path path, StorageFileSystem& files)
    : PersistentDataStorage(std::move(path), std::make_unique<JsonSerializer>(), files) {}

std::string JsonPersistentDataStorage::Json() const { return JsonSerializer::Json(Data()); }

BsonPersistentDataStorage::BsonPersistentDataStorage(std::filesystem::path path, StorageFileSystem& files)
    : PersistentDataStorage(std::move(path), std::make_unique<BsonSerializer>(), files) {}

std::string BsonPersistentDataStorage::Json() const { return JsonSerializer::Json(Data()); }

namespace {
std::unique_ptr<SettingsDataStorage>& SettingsInstance() {
  static std::unique_ptr<SettingsDataStorage> instance;
  return instance;
}
}  // namespace

SettingsDataStorage& SettingsDataStorage::Instance() {
  auto& instance = SettingsInstance();
  if (!instance) {
    instance = std::make_unique<SettingsDataStorage>(engine::Application::persistentDataPath() / "settings.dat");
  }
  return *instance;
}

// Unsaved changes are dropped and earlier references from Instance dangle; the next Instance call
// loads the file again.
void SettingsDataStorage::ResetForTests() { SettingsInstance().reset(); }
