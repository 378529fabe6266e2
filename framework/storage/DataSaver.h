#pragma once
// TarsinExtra::DataSaver<T>: saves one object as compact JSON in the app's
// data folder ("gameData.dat" unless named) and reads it back. Only types
// with a JSON form (nlohmann to_json / from_json) can be saved, which the
// compiler checks. Nothing in the game uses it.
//
// The file goes through the storages' file operations, so like the data
// file it is never waited on (a FIFO under its name) nor read or written
// through a link, and a save replaces it whole or not at all.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "framework/storage/StorageFile.h"
#include "framework/storage/StorageFileSystem.h"

namespace TarsinExtra {

template <class T>
concept JsonSerializable = requires(const T& value, const nlohmann::json& node) {
  nlohmann::json(value);
  node.get<T>();
};

template <JsonSerializable T>
class DataSaver {
 public:
  static constexpr const char* kDefaultFileName = "gameData.dat";

  explicit DataSaver(const std::string& fileName = kDefaultFileName)
      : filePath(engine::Application::persistentDataPath().string() + "/" +
                 (fileName.empty() ? std::string(kDefaultFileName) : fileName)),
        // The app's data folder and its persistent folder are one here.
        debugFilePath(filePath) {}

  // Writes only when the object has a JSON text.
  void SaveData(const T& data) const {
    std::string text;
    try {
      text = nlohmann::json(data).dump();
    } catch (const nlohmann::json::exception& e) {
      engine::Debug::LogError(std::string("Data not saved: ") + e.what());
      return;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!StorageFile::Save(StorageFileSystem::Default(), filePath, std::span(bytes, text.size()))) {
      engine::Debug::LogError("Data not saved at " + filePath);
      return;
    }
    engine::Debug::Log("Data saved at " + filePath);
  }

  std::optional<T> LoadData() const {
    StorageFileSystem& files = StorageFileSystem::Default();
    if (!files.Exists(filePath)) {
      engine::Debug::Log("No file to load data");
      return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (const FileResult read = files.ReadAll(filePath, StorageFile::kMaxFileBytes, bytes); !read) {
      engine::Debug::LogError("Data at " + filePath + " cannot be read: " + read.error);
      return std::nullopt;
    }
    const nlohmann::json node = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    if (node.is_discarded()) {
      engine::Debug::LogError("Data at " + filePath + " is not JSON");
      return std::nullopt;
    }
    try {
      T data = node.get<T>();
      engine::Debug::Log("Data loaded from " + filePath);
      return data;
    } catch (const nlohmann::json::exception& e) {
      engine::Debug::LogError("Data at " + filePath + " does not fit: " + e.what());
      return std::nullopt;
    }
  }

  void RemoveData() const {
    std::error_code error;
    if (std::filesystem::remove(filePath, error)) engine::Debug::Log("Removed data at " + filePath);
  }

  const std::string filePath;
  const std::string debugFilePath;
};

}  // namespace TarsinExtra
