/*
 * Keeps the progress values in a keyed storage and offers one shared instance for each file
 * format. The accessors go through CommonDataStorageExtension, while the concrete classes differ
 * in their serializer and file name. Instance creates its storage on first use through InstanceOf,
 * and ResetForTests destroys it again.
 */
#include "framework/storage/AbstractDataStorage.h"

#include "engine/core/Application.h"
#include "framework/storage/BinarySerializer.h"
#include "framework/storage/CommonDataStorageExtension.h"
#include "framework/storage/JsonSerializer.h"

namespace {

using Access = CommonDataStorageExtension;

// Storage::FileName supplies the file within the persistent data folder, so each storage type gets
// its own path. Creation is not guarded by a lock.
template <class Storage>
Storage& InstanceOf(std::unique_ptr<Storage>& instance) {
  if (!instance) instance = std::make_unique<Storage>(engine::Application::persistentDataPath() / Storage::FileName);
  return *instance;
}

// The holder is a static inside a function, so it exists by the time it is first used. It holds a
// pointer rather than the storage itself, which lets ResetForTests empty it and Instance build a
// new one.
std::unique_ptr<BinaryDataStorage>& BinaryInstance() {
  static std::unique_ptr<BinaryDataStorage> instance;
  return instance;
}
std::unique_ptr<JsonDataStorage>& JsonInstance() {
  static std::unique_ptr<JsonDataStorage> instance;
  return instance;
}
std::unique_ptr<BsonDataStorage>& BsonInstance() {
  static std::unique_ptr<BsonDataStorage> instance;
  return instance;
}

}  // namespace

AbstractDataStorage::AbstractDataStorage(std::filesystem::path path,
                                         std::unique_ptr<ISerializer<ObjectDictionary>> serializer,
                                         StorageFileSystem& files)
    : PersistentDataStorage(std::move(path), std::move(serializer), files) {
  // Covers both a missing level and a stored 0. Level and SetLevel are virtual, but during
  // construction the versions of this class run.
  if (Level().Value() == 0) SetLevel(SecuredInt(1));
}

// The empty braces are the fallback for a missing key, a default masked number. The other getters
// follow the same pattern.
SecuredDouble AbstractDataStorage::Gold() const { return Access::GetSecuredDouble(*this, KeyGold, {}); }
void AbstractDataStorage::SetGold(SecuredDouble value) { Access::SetSecuredDouble(*this, KeyGold, value); }
SecuredDouble AbstractDataStorage::Diamond() const { return Access::GetSecuredDouble(*this, KeyDiamond, {}); }
void AbstractDataStorage::SetDiamond(SecuredDouble value) { Access::SetSecuredDouble(*this, KeyDiamond, value); }
SecuredInt AbstractDataStorage::Level() const { return Access::GetSecuredInt(*this, KeyLevel, {}); }
void AbstractDataStorage::SetLevel(SecuredInt value) { Access::SetSecuredInt(*this, KeyLevel, value); }
SecuredDouble AbstractDataStorage::XP() const { return Access::GetSecuredDouble(*this, KeyXp, {}); }
void AbstractDataStorage::SetXP(SecuredDouble value) { Access::SetSecuredDouble(*this, KeyXp, value); }
SecuredLong AbstractDataStorage::Taps() const { return Access::GetSecuredLong(*this, KeyTaps, {}); }
void AbstractDataStorage::SetTaps(SecuredLong value) { Access::SetSecuredLong(*this, KeyTaps, value); }

BinaryDataStorage::BinaryDataStorage(std::filesystem::path path, StorageFileSystem& files)
    : AbstractDataStorage(std::move(path), std::make_unique<BinarySerializer>(), files) {}
BinaryDataStorage& BinaryDataStorage::Instance() { return InstanceOf(BinaryInstance()); }
// Destroys the storage, so a reference obtained earlier from Instance must not be used afterwards.
void BinaryDataStorage::ResetForTests() { BinaryInstance().reset(); }

JsonDataStorage::JsonDataStorage(std::filesystem::path path, StorageFileSystem& files)
    : AbstractDataStorage(std::move(path), std::make_unique<JsonSerializer>(), files) {}
JsonDataStorage& JsonDataStorage::Instance() { return InstanceOf(JsonInstance()); }
void JsonDataStorage::ResetForTests() { JsonInstance().reset(); }

BsonDataStorage::BsonDataStorage(std::filesystem::path path, StorageFileSystem& files)
    : AbstractDataStorage(std::move(path), std::make_unique<BsonSerializer>(), files) {}
BsonDataStorage& BsonDataStorage::Instance() { return InstanceOf(BsonInstance()); }
void BsonDataStorage::ResetForTests() { BsonInstance().reset(); }
