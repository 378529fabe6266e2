#pragma once
// DataStorage<T>: one object of type T kept in memory and in one file,
// loaded when the storage is created and written back whole only when asked
// (StorageFile has the sequences that keep the last saved content safe).
//
// A save serializes first and touches no file when that fails. Nothing
// here throws: a failed save logs and returns false.

#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "foundation/logging/Logger.h"
#include "framework/storage/ISerializer.h"
#include "framework/storage/StorageFile.h"
#include "framework/storage/StorageFileSystem.h"

// The name a load failure gives for the stored type; specialise beside T.
template <class T>
struct StorageTypeName {
  static constexpr std::string_view value = "object";
};

template <class T>
class DataStorage {
 public:
  // Keeps the path and the serializer, then loads at once.
  DataStorage(std::filesystem::path path, std::unique_ptr<ISerializer<T>> serializer,
              StorageFileSystem& files = StorageFileSystem::Default())
      : path_(std::move(path)), serializer_(std::move(serializer)), files_(&files) {
    Load();
  }
  virtual ~DataStorage() = default;
  DataStorage(const DataStorage&) = delete;
  DataStorage& operator=(const DataStorage&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  const T& Data() const { return data; }

  // Saves the object to Path.
  virtual bool Save() { return Save(path_); }
  // Does nothing here; the dictionary storages empty their dictionary.
  virtual void Clear() {}

  // Saves the object to the given path, with the same steps.
  bool Save(const std::filesystem::path& path) {
    const SerializeResult bytes = serializer_->Serialize(data);
    if (!bytes.ok()) {
      Logger::Error("DataStorage", "Saving {0} error {1} {2}", path.string(), bytes.error, "while serializing");
      return false;
    }
    return StorageFile::Save(*files_, path, bytes.bytes);
  }
  // Replaces the object and saves it; null saves nothing.
  bool Save(const T* newData) {
    if (!newData) {
      Logger::Error("DataStorage", "Cannot save NULL to {0}", path_.string());
      return false;
    }
    data = *newData;
    return Save(path_);
  }

  static std::filesystem::path BackupPath(const std::filesystem::path& path) { return StorageFile::BackupPath(path); }

 protected:
  T data{};

 private:
  void Load() {
    const bool loaded =
        StorageFile::Load(*files_, path_, StorageTypeName<T>::value, [this](std::span<const std::uint8_t> bytes) {
          DeserializeResult<T> result = serializer_->Deserialize(bytes);
          using Status = typename DeserializeResult<T>::Status;
          using Outcome = StorageFile::ReadOutcome;
          if (result.status == Status::Ok) {
            data = std::move(result.value);
            return Outcome{Outcome::Status::Ok, {}, {}};
          }
          const auto status = result.status == Status::OtherType ? Outcome::Status::OtherType : Outcome::Status::Failed;
          return Outcome{status, std::move(result.error), std::move(result.where)};
        });
    if (!loaded) data = T{};
  }

  std::filesystem::path path_;
  std::unique_ptr<ISerializer<T>> serializer_;
  StorageFileSystem* files_;
};
